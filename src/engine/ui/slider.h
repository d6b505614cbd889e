#pragma once

#include <string>

#include "engine/ui/image.h"
#include "engine/ui/ui_event.h"
#include "engine/ui/widget.h"

namespace engine {

// A horizontal value bar: a background, a fill image whose fill amount is the normalised value,
// and an optional handle that sits at the value. Not interactive by default (a progress display);
// when interactive, pressing or dragging on it sets the value from the pointer's x.
class Slider : public Widget {
public:
    // Builds the "Background" and "Fill" images, both filling the slider.
    explicit Slider(std::string name = "Slider");

    UIEvent<float> onValueChanged;

    float value() const { return m_value; }
    // Clamped to the range (and rounded with whole numbers); listeners hear only real changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float minValue() const { return m_min; }
    float maxValue() const { return m_max; }
    // The value is clamped into the new range.
    void SetRange(float minValue, float maxValue);
    bool wholeNumbers() const { return m_wholeNumbers; }
    void SetWholeNumbers(bool whole);
    // 0 at minValue, 1 at maxValue (0 when the range is empty).
    float normalizedValue() const;
    void SetNormalizedValue(float normalized) { SetValue(Lerp(m_min, m_max, Clamp01(normalized))); }

    Image* background() const { return m_background.GetAs<Image>(); }
    Image* fill() const { return m_fill.GetAs<Image>(); }
    // Another image to fill, or null for none.
    void SetFill(Image* fill);
    Widget* handle() const { return m_handle.GetAs<Widget>(); }
    // A widget whose x anchors follow the value; null for none.
    void SetHandle(Widget* handle);

    bool interactable() const { return m_interactable; }
    void SetInteractable(bool interactable) { m_interactable = interactable; }
    bool IsInteractable() const override { return m_interactable && GroupsAllowInteraction(); }

    bool HandlesPress() const override { return m_interactable; }
    bool HandlesDrag() const override { return m_interactable; }
    void OnPointerDown(const PointerEvent& event) override { SetFromPointer(event); }
    void OnDrag(const PointerEvent& event) override { SetFromPointer(event); }

private:
    float Constrain(float value) const;
    void SetFromPointer(const PointerEvent& event);
    void UpdateVisuals();

    float m_value = 0;
    float m_min = 0;
    float m_max = 1;
    bool m_wholeNumbers = false;
    bool m_interactable = false;
    Node::Handle m_background;
    Node::Handle m_fill;
    Node::Handle m_handle;
};

}  // namespace engine
