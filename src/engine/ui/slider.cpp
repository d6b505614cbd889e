/*
 * Keeps a value inside a range and shows it through a fill image and a handle, either of which may
 * be absent. SetValue and the range setters go through SetValueWithoutNotify, which constrains the
 * value and updates the visuals; SetValue then notifies listeners if the stored value changed.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

namespace engine {

Slider::Slider(std::string name) : Widget(std::move(name)) {
    auto* background = AddChild<Image>("Background");
    background->SetLayout(RectLayout::Stretch());
    auto* fill = AddChild<Image>("Fill");
    fill->SetLayout(RectLayout::Stretch());
    m_background = background->handle();
    m_fill = fill->handle();
    UpdateVisuals();
}

float Slider::Constrain(float value) const {
    // The range may be reversed: from 10 to 0, a value of 8 is kept and normalizedValue gives 0.2.
    float lo = std::min(m_min, m_max), hi = std::max(m_min, m_max);
    value = Clamp(value, lo, hi);
    return m_wholeNumbers ? std::round(value) : value;
}

void Slider::SetValue(float value) {
    float old = m_value;
    SetValueWithoutNotify(value);
    // Compared after constraining, so with whole numbers a change from 3 to 3.4 notifies nobody.
    if (m_value != old)
        onValueChanged.Invoke(m_value);
}

void Slider::SetValueWithoutNotify(float value) {
    m_value = Constrain(value);
    UpdateVisuals();
}

void Slider::SetRange(float minValue, float maxValue) {
    m_min = minValue;
    m_max = maxValue;
    // Fits the value to the new range: 8 becomes 5 under a maximum of 5, and listeners hear of it.
    SetValue(m_value);
}

void Slider::SetWholeNumbers(bool whole) {
    m_wholeNumbers = whole;
    SetValue(m_value);
}

float Slider::normalizedValue() const {
    return m_max == m_min ? 0.0f : Clamp01((m_value - m_min) / (m_max - m_min));
}

void Slider::SetFill(Image* fill) {
    m_fill = Node::Handle(fill);
    UpdateVisuals();
}

void Slider::SetHandle(Widget* handle) {
    m_handle = Node::Handle(handle);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    if (Image* f = fill())
        f->SetFillAmount(t);
    // Only the horizontal anchors follow the value.
    if (Widget* h = handle())
        h->SetAnchors({t, h->anchorMin().y}, {t, h->anchorMax().y});
}

void Slider::SetFromPointer(const PointerEvent& event) {
    if (!IsInteractable())
        return;
    auto toScreen = LocalToScreen();
    Rect r = localRect();
    if (!toScreen || r.w <= 0)
        return;
    Vec2 local = toScreen->Inverse().Apply(event.screen);
    SetNormalizedValue((local.x - r.x) / r.w);
}

}  // namespace engine
