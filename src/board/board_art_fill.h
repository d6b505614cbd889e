#pragma once

#include <span>
#include <vector>

#include "engine/geometry.h"
#include "engine/math.h"
#include "engine/render.h"
#include "engine/shapes.h"

namespace decant::art {

// Collects the glass's and the liquid's shapes of one bottle into one batch, with soft edges
// where the renderer would otherwise show steps; Submit draws it with one call.
class ShapeFiller {
public:
    void Begin() {
        m_vertices.clear();
        m_indices.clear();
    }
    // `polygon` in the local space of `local` (the gradient runs along its local y, as in
    // engine::Fill). Edges are feathered over a pixel and a half, except with `hardCuts` the
    // horizontal edges on the shape's lowest and highest local y: the cuts between stacked bands.
    // Without `feathered` every edge is hard (a shape whose outline something else covers).
    void Add(const engine::DrawContext& context, const engine::Affine2& local,
             std::span<const engine::Vec2> polygon, const engine::Fill& fill, bool hardCuts,
             bool feathered = true);
    // A line of quads `width` local units wide, without feathered edges: the glass rim, which the
    // liquid and the body meet under.
    void AddStrip(const engine::DrawContext& context, const engine::Affine2& local,
                  std::span<const engine::Vec2> line, float width, engine::Color color);
    void Submit(const engine::DrawContext& context);
    bool empty() const { return m_indices.empty(); }

private:
    std::vector<engine::Vertex> m_vertices;
    std::vector<int> m_indices;
    engine::Polygon m_screen;
    std::vector<int> m_triangles;
};

}  // namespace decant::art
