/*
 * Fades a graphic's colour towards a pale grey by writing a blended colour into the parent node.
 * The base colour is captured once, when the effect is attached, and each new factor is blended
 * from it, so repeated calls do not add up.
 */
#include "ui/challenge/ui_effect.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace decant {

namespace {

constexpr const char* kName = "uiEffect";
// How far the grey is lifted towards white and how much of the colour's opacity it keeps.
constexpr float kLift = 0.35f;
constexpr float kAlphaKept = 0.8f;

}  // namespace

UIEffect* UIEffect::AttachTo(engine::Node& graphic) {
    if (auto* image = dynamic_cast<engine::Image*>(&graphic))
        return graphic.AddChild<UIEffect>(image->color());
    if (auto* text = dynamic_cast<engine::Text*>(&graphic))
        return graphic.AddChild<UIEffect>(text->color());
    engine::Log::Warning("UIEffect: " + graphic.name() + " is neither an image nor a text");
    return graphic.AddChild<UIEffect>(engine::Color::White());
}

UIEffect::UIEffect(engine::Color baseColor) : engine::Node(kName), m_base(baseColor) {}

engine::Color UIEffect::Greyed(engine::Color color) {
    const float luma = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
    // Pure red has a luma of 0.299 and lifts to 0.299 + 0.701 * 0.35, about 0.54; white stays 1.
    // An opaque colour ends at alpha 0.8.
    const float grey = luma + (1 - luma) * kLift;
    return {grey, grey, grey, color.a * kAlphaKept};
}

void UIEffect::SetEffectFactor(float factor) {
    m_factor = std::clamp(factor, 0.0f, 1.0f);
    const engine::Color shown = engine::Lerp(m_base, Greyed(m_base), m_factor);
    // The colour goes to the parent, so nothing is drawn differently under a parent that is
    // neither image nor text.
    if (auto* image = dynamic_cast<engine::Image*>(parent()))
        image->SetColor(shown);
    else if (auto* text = dynamic_cast<engine::Text*>(parent()))
        text->SetColor(shown);
}

}  // namespace decant
