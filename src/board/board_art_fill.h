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
//
// Triangulating is the costly step, and most shapes come back unchanged frame after frame (the
// glass in its own space, the liquid of a bottle at rest). So the filler keeps the triangles of
// the shapes of the last frame by the order they were added in: a shape equal to the one added
// in its place last time reuses them, whatever its transform now (an affine map keeps a
// triangulation valid); any change of its points (another skin, a moving surface) triangulates it
// anew.
class ShapeFiller {
public:
    // Room for a bottle's frame at its busiest (a pour's waves, stream and shades) reserved at
    // once, so the frames of a pour do not each grow a buffer to a new size.
    ShapeFiller();
    // Starts a frame: the first Add is compared with the first shape of the last frame.
    void Begin() {
        m_vertices.clear();
        m_indices.clear();
        m_slot = 0;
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
    // Draws what was added and empties the batch; the frame goes on (the shape order with it).
    void Submit(const engine::DrawContext& context);
    bool empty() const { return m_indices.empty(); }

    // Shapes triangulated since the filler was made (tests read it to see the cache work).
    int triangulations() const { return m_triangulations; }

private:
    // The triangles of `polygon`, from the cache when its slot held the same points.
    const std::vector<int>& TrianglesOf(std::span<const engine::Vec2> polygon);

    struct CachedShape {
        engine::Polygon polygon;  // in the space it was added in
        std::vector<int> triangles;
    };
    std::vector<engine::Vertex> m_vertices;
    std::vector<int> m_indices;
    engine::Polygon m_screen;
    std::vector<CachedShape> m_cache;
    size_t m_slot = 0;
    int m_triangulations = 0;
};

}  // namespace decant::art
