/*
 * Turns pointer callbacks into a press flag, a click or a refusal, and swaps the fill that Image
 * draws with to match that state.
 */
#include "engine/ui/button.h"

namespace engine {

namespace {

Color Shade(Color c, float factor) {
    return {c.r * factor, c.g * factor, c.b * factor, c.a};
}

}  // namespace

Button::Button(std::string name) : Image(std::move(name)) {}

void Button::SetInteractable(bool interactable) {
    m_interactable = interactable;
    // A press in progress is dropped as well, so switching the button back on does not by itself
    // restore the dark look.
    if (!interactable)
        m_pressed = false;
}

void Button::OnPointerDown(const PointerEvent&) {
    m_pressed = IsInteractable();
}

void Button::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) {
        onClick.Invoke();
    } else if (!m_interactable && GroupsAllowInteraction()) {
        if (auto& refusal = engineState().buttonRefusal)
            refusal(*this);
        onRefused.Invoke();
    }
}

Fill Button::CurrentFill() const {
    Fill fill = Image::CurrentFill();
    // Tested before m_pressed, so a button whose group is switched off in mid-press shows grey,
    // not the pressed shade.
    if (!IsInteractable()) {
        // Flat grey whatever the normal look; the image's own alpha still fades it.
        return kDisabledColor.WithAlpha(kDisabledColor.a * fill.low.a);
    }
    if (m_pressed) {
        fill.low = Shade(fill.low, kPressedShade);
        fill.high = Shade(fill.high, kPressedShade);
    }
    return fill;
}

}  // namespace engine
