#pragma once

#include <vector>

#include "board/bottle_view_liquid.h"
#include "engine/color.h"
#include "engine/geometry.h"
#include "engine/node.h"

namespace decant {

// A glass flask with stacked layers of liquid whose surfaces stay level in the world however the
// flask is turned: each band's height is found by area, not by the flask's own axis.
class DemoBottle : public engine::Node {
public:
    struct Layer {
        float units;  // of 4 when full
        engine::Color color;
    };

    DemoBottle(std::string name, std::vector<Layer> layers);

protected:
    void DrawSelf(engine::DrawContext& context) override;

private:
    std::vector<Layer> m_layers;
    engine::FlaskShape m_shape;
    engine::Polygon m_outline;  // local
    engine::Polygon m_inner;    // local, the liquid's room
    float m_fullArea = 0;       // inner area up to the full line
    // Scratch space reused every frame.
    engine::Polygon m_worldInner, m_band;
    liquid::Scratch m_levels;  // the board's own search for a level by area
};

}  // namespace decant
