#pragma once

#include <functional>
#include <string>

#include "engine/engine_state.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_event.h"

namespace engine {

// A clickable image. While pressed it draws darker; while not interactable (itself or through a
// canvas group) it draws in the disabled grey and ignores clicks, but still takes the press, so a
// disabled button never lets a tap through to what lies below.
class Button : public Image {
public:
    static constexpr Color kDisabledColor = Color::Hex("#B8BDC7");
    // Multiplies the colour while pressed.
    static constexpr float kPressedShade = 0.82f;

    explicit Button(std::string name = "Button");

    UIEvent<> onClick;
    // A refused click (see below), for a page that says why besides the feedback.
    UIEvent<> onRefused;

    // A click on a button that is switched off itself (locked, not available yet) while its
    // page takes input: the game answers it with its refusal feedback, so the tap is not lost
    // without a reaction. A page that is fading or blocked by a canvas group refuses silently.
    using RefusalHandler = std::function<void(Button&)>;
    static void SetRefusalHandler(RefusalHandler handler) {
        EngineState::Get().buttonRefusal = std::move(handler);
    }

    bool interactable() const { return m_interactable; }
    void SetInteractable(bool interactable);
    bool IsInteractable() const override { return m_interactable && GroupsAllowInteraction(); }
    // Held down with the pointer still over it.
    bool pressed() const { return m_pressed; }

    bool HandlesPress() const override { return true; }
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override { m_pressed = false; }
    void OnPointerHover(bool inside) override { m_pressed = inside && IsInteractable(); }
    void OnPointerClick(const PointerEvent&) override;
    void OnDisable() override { m_pressed = false; }

protected:
    Fill CurrentFill() const override;

private:
    bool m_interactable = true;
    bool m_pressed = false;
};

}  // namespace engine
