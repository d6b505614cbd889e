/*
 * Draws a flask of stacked liquid whose surfaces stay horizontal while the node turns. The
 * constructor computes the outlines and the full area once in local space. Each draw takes the
 * inner outline to the world and finds every layer's top by the area beneath it, so turning
 * changes the levels but not the amounts.
 */
#include "app/demo_bottle.h"

#include "board/bottle_view_liquid.h"
#include "engine/shapes.h"

namespace decant {

namespace {
// The liquid stops this fraction of the height below the mouth when the flask is full.
constexpr float kTopSpace = 0.2f;
}  // namespace

DemoBottle::DemoBottle(std::string name, std::vector<Layer> layers)
    : Node(std::move(name)), m_layers(std::move(layers)) {
    m_outline = engine::FlaskPath(m_shape);
    m_inner = engine::FlaskPath(m_shape, 0.05f);
    float fullLine = m_shape.height * (1 - kTopSpace);
    m_fullArea = engine::PolygonArea(engine::ClipPolygonToBand(m_inner, -1e6f, fullLine));
}

void DemoBottle::DrawSelf(engine::DrawContext& context) {
    engine::Affine2 toWorld = LocalToWorld();
    engine::DrawGlassBack(context, toWorld, m_outline);

    m_worldInner.clear();
    for (engine::Vec2 p : m_inner)
        m_worldInner.push_back(toWorld.Apply(p));
    // The determinant's size is the factor by which the transform scales areas; it brings the
    // local m_fullArea into world units, and abs covers a mirrored node.
    float areaScale = std::abs(toWorld.a * toWorld.d - toWorld.b * toWorld.c);
    float filled = 0;
    float lower = engine::PolygonBounds(m_worldInner).y - 1;
    for (const Layer& layer : m_layers) {
        // A running total: layers of 1, 2 and 1 units reach 1/4, 3/4 and 4/4 of the full area.
        filled += layer.units / 4.0f * m_fullArea * areaScale;
        float upper = liquid::LevelForArea(m_worldInner, filled, m_levels);
        engine::ClipPolygonToBand(m_worldInner, lower, upper, m_band, m_levels.work);
        if (m_band.size() >= 3) {
            // Hard cuts between layers, so stacked bands show no seam.
            engine::FillPolygon(
                context, engine::Affine2{}, m_band,
                engine::Fill::Vertical(layer.color * engine::Color(0.85f, 0.85f, 0.85f, 1),
                                       layer.color),
                engine::Edge::SoftSides);
        }
        lower = upper;
    }
    engine::DrawGlassFront(context, toWorld, m_outline);
}

}  // namespace decant
