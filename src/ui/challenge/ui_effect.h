#pragma once

#include "engine/color.h"
#include "engine/node.h"

namespace decant {

// A grey-out on one graphic (the image or text it is attached to): at strength 0 the graphic
// keeps the colour it had when the effect was attached; at 1 it is drawn in a pale grey of the
// same lightness, so a claimed calendar day reads as done. Strengths in between blend.
class UIEffect : public engine::Node {
public:
    // Attaches a new effect as a child of `graphic` (an engine::Image or engine::Text).
    static UIEffect* AttachTo(engine::Node& graphic);

    explicit UIEffect(engine::Color baseColor);

    float effectFactor() const { return m_factor; }
    void SetEffectFactor(float factor);

    // The grey `color` fades to at full strength.
    static engine::Color Greyed(engine::Color color);

private:
    engine::Color m_base;
    float m_factor = 0;
};

}  // namespace decant
