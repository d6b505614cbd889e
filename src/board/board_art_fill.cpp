/*
 * Turns polygons and polylines into screen-space vertices and indices that gather in one batch
 * until Submit sends them in a single draw call. Add maps a polygon to the screen, colours each
 * point by its local height, takes the inner triangles from TrianglesOf and then adds a fading
 * fringe; AddStrip appends plain quads and leaves the cache alone. Both write to m_vertices and
 * m_indices, offsetting their indices by the vertex count at that moment. The cache is matched by
 * order, so Begin must run before each frame's shapes.
 */
#include "board/board_art_fill.h"

#include <algorithm>
#include <cmath>

#include "engine/quality_settings.h"

namespace decant::art {

namespace {

constexpr float kFeatherPixels = 1.5f;
constexpr size_t kShapesReserved = 24;
constexpr size_t kPointsReserved = 128;

}  // namespace

ShapeFiller::ShapeFiller() {
    m_cache.resize(kShapesReserved);
    for (CachedShape& shape : m_cache) {
        shape.polygon.reserve(kPointsReserved);
        shape.triangles.reserve(3 * kPointsReserved);
    }
    m_screen.reserve(kPointsReserved);
    m_vertices.reserve(kShapesReserved * kPointsReserved);
    m_indices.reserve(3 * kShapesReserved * kPointsReserved);
}

void ShapeFiller::Add(const engine::DrawContext& context, const engine::Affine2& local,
                      std::span<const engine::Vec2> polygon, const engine::Fill& fill,
                      bool hardCuts, bool feathered) {
    const size_t n = polygon.size();
    // A shape returned here takes no cache slot, so the shapes after it move up one place and are
    // compared with other points than last time.
    if (n < 3)
        return;
    engine::Affine2 toScreen = context.toScreen * local;
    engine::Affine2 toLocal = toScreen.Inverse();
    float lowY = polygon[0].y, highY = polygon[0].y;
    for (engine::Vec2 p : polygon) {
        lowY = std::min(lowY, p.y);
        highY = std::max(highY, p.y);
    }
    const float span = highY - lowY;
    auto colorAt = [&](engine::Vec2 screen) {
        engine::Color c = fill.low;
        if (!fill.IsFlat() && span > 0) {
            float t = engine::Clamp01((toLocal.Apply(screen).y - lowY) / span);
            c = engine::Lerp(fill.low, fill.high, t);
        }
        return c.WithAlpha(c.a * context.alpha);
    };
    m_screen.resize(n);
    // Triangle indices count from the polygon's own first point, so the batch's size before its
    // points go in is the offset.
    int base = int(m_vertices.size());
    for (size_t i = 0; i < n; ++i) {
        m_screen[i] = toScreen.Apply(polygon[i]);
        m_vertices.push_back({m_screen[i], colorAt(m_screen[i]), {}});
    }
    // Needs m_screen filled by the loop above: on a cache miss the triangles are cut from it, not
    // from `polygon`.
    for (int k : TrianglesOf(polygon))
        m_indices.push_back(base + k);
    // The lowest quality levels draw every outline hard: no fringe triangles to blend.
    if (!feathered || !engine::QualitySettings::softEdges())
        return;

    // Feathered edges, outward.
    float orientation = engine::SignedPolygonArea(m_screen) >= 0 ? 1.0f : -1.0f;
    const float eps = 1e-5f * std::max(1.0f, span);
    for (size_t i = 0; i < n; ++i) {
        size_t j = (i + 1) % n;
        if (hardCuts && polygon[i].y == polygon[j].y &&
            (std::abs(polygon[i].y - lowY) <= eps || std::abs(polygon[i].y - highY) <= eps))
            continue;
        engine::Vec2 p = m_screen[i], q = m_screen[j];
        engine::Vec2 d = q - p;
        float length = d.Length();
        if (length < 1e-3f)
            continue;
        // An edge d = (10, 0) with orientation 1 gives (0, -1.5): outward for a positive area, and
        // flipped by the sign for a negative one. The outer points have alpha 0, so the colour
        // fades across that width.
        engine::Vec2 normal = engine::Vec2(d.y, -d.x) * (orientation / length) * kFeatherPixels;
        engine::Color cp = colorAt(p), cq = colorAt(q);
        base = int(m_vertices.size());
        m_vertices.push_back({p, cp, {}});
        m_vertices.push_back({q, cq, {}});
        m_vertices.push_back({q + normal, cq.WithAlpha(0), {}});
        m_vertices.push_back({p + normal, cp.WithAlpha(0), {}});
        m_indices.insert(m_indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
}

const std::vector<int>& ShapeFiller::TrianglesOf(std::span<const engine::Vec2> polygon) {
    // Growing the cache can move its entries, so the returned reference is good only until the
    // next call.
    if (m_slot == m_cache.size())
        m_cache.emplace_back();
    CachedShape& cached = m_cache[m_slot++];
    if (!std::equal(polygon.begin(), polygon.end(), cached.polygon.begin(), cached.polygon.end())) {
        cached.polygon.assign(polygon.begin(), polygon.end());
        cached.triangles.clear();
        // Triangulated on the screen, as the shape is drawn now: ear clipping picks its ears by
        // their size there.
        engine::Triangulate(m_screen, cached.triangles);
        ++m_triangulations;
    }
    return cached.triangles;
}

void ShapeFiller::AddStrip(const engine::DrawContext& context, const engine::Affine2& local,
                           std::span<const engine::Vec2> line, float width, engine::Color color) {
    if (line.size() < 2)
        return;
    engine::Affine2 toScreen = context.toScreen * local;
    engine::Color c = color.WithAlpha(color.a * context.alpha);
    float half = width / 2;
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        engine::Vec2 a = line[i], b = line[i + 1];
        engine::Vec2 d = b - a;
        float length = d.Length();
        // A repeated point has no direction, and the division by length below would fail.
        if (length <= 0)
            continue;
        // Each piece runs a half width past its ends, so the joins have no notches.
        engine::Vec2 along = d * (half / length), across(-along.y, along.x);
        // From (0, 0) to (4, 0) at width 1, along is (0.5, 0) and the quad spans x -0.5 to 4.5, y
        // -0.5 to 0.5.
        engine::Vec2 p0 = a - along, p1 = b + along;
        int base = int(m_vertices.size());
        m_vertices.push_back({toScreen.Apply(p0 - across), c, {}});
        m_vertices.push_back({toScreen.Apply(p1 - across), c, {}});
        m_vertices.push_back({toScreen.Apply(p1 + across), c, {}});
        m_vertices.push_back({toScreen.Apply(p0 + across), c, {}});
        m_indices.insert(m_indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
}

void ShapeFiller::Submit(const engine::DrawContext& context) {
    if (!m_indices.empty())
        context.renderer.DrawGeometry(m_vertices, m_indices, nullptr);
    m_vertices.clear();
    m_indices.clear();
}

}  // namespace decant::art
