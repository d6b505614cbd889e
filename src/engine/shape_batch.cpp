#include "engine/shape_batch.h"

#include <algorithm>
#include <cmath>

#include "engine/quality_settings.h"

namespace engine::detail {

// Of kFeather, the part outside a filled shape's outline: shapes fade mostly inside it and so
// never spill more than half a pixel past their rectangle. Lines fade evenly on both sides.
constexpr float kFeatherOutside = 0.5f;
// Vertices for a round outline of `radius` local units drawn through `m`: fine enough that the
// chord is never more than half a pixel inside the true curve (the soft edge hides the rest).
int ArcSegments(const Affine2& m, float radius, float turns) {
    float pixels = radius * MeanScale(m);
    if (pixels <= 0.5f)
        return std::max(1, int(std::ceil(4 * turns)));
    float perTurn = 2 * kPi / std::acos(1 - 0.5f / pixels);
    return std::clamp(int(std::ceil(perTurn * turns)), int(std::ceil(8 * turns)),
                      int(std::ceil(96 * turns)));
}

namespace {

// The colour of a fill at local height y, for a shape spanning [yLow, yLow + height].
Color FillAt(const Fill& fill, float y, float yLow, float height) {
    if (fill.IsFlat() || height <= 0)
        return fill.low;
    return Lerp(fill.low, fill.high, Clamp01((y - yLow) / height));
}

// `path` in `local` and its image through `m` in `screen`.
void Transform(const Affine2& m, std::span<const Vec2> path, Polygon& local, Polygon& screen) {
    local.assign(path.begin(), path.end());
    screen.clear();
    for (Vec2 p : path)
        screen.push_back(m.Apply(p));
}

}  // namespace

void AddPolygon(ShapeBatch& batch, const Affine2& m, std::span<const Vec2> source, const Fill& fill,
                float alpha, Edge edge) {
    if (source.size() < 3)
        return;
    const Rect bounds = PolygonBounds(source);
    // A gradient comes from the vertex colours (exact: it is linear in local y).
    auto colorAt = [&](float y) { return Faded(FillAt(fill, y, bounds.y, bounds.h), alpha); };
    Transform(m, source, batch.points, batch.screen);
    const Polygon& polygon = batch.points;
    const int n = int(polygon.size());
    const float area = PolygonArea(batch.screen);
    if (area < 1e-4f)
        return;

    // At low quality every outline cuts hard: a third of the triangles and no blended fringe.
    if (edge == Edge::Hard || !QualitySettings::softEdges()) {
        int base = int(batch.vertices.size());
        for (int i = 0; i < n; ++i)
            batch.Add(batch.screen[i], colorAt(polygon[i].y));
        batch.triangles.clear();
        Triangulate(batch.screen, batch.triangles);
        for (int k : batch.triangles)
            batch.indices.push_back(base + k);
        return;
    }

    // Soft: a ring from the inner outline (full colour) to the outer one (transparent) around
    // the core.
    batch.edgeOffsets.assign(n, kFeatherOutside);
    if (edge == Edge::SoftSides) {
        float low = bounds.y, high = bounds.y + bounds.h;
        for (int i = 0; i < n; ++i) {
            float y0 = polygon[i].y, y1 = polygon[(i + 1) % n].y;
            if (y0 == y1 && (y0 == low || y0 == high))
                batch.edgeOffsets[i] = 0;
        }
    }
    OffsetPolygonEdges(batch.screen, batch.edgeOffsets, batch.outer);
    // A shape thinner than its fringe (a glint a few pixels wide) would turn its inner outline
    // inside out and fill parts twice: thin shapes fade over less of their width. Twice the area
    // over the perimeter is a strip's width.
    float perimeter = 0;
    for (int i = 0; i < n; ++i)
        perimeter += (batch.screen[(i + 1) % n] - batch.screen[i]).Length();
    const float inward = std::min(kFeather - kFeatherOutside, 0.8f * area / perimeter);
    for (float& offset : batch.edgeOffsets)
        offset *= -inward / kFeatherOutside;
    OffsetPolygonEdges(batch.screen, batch.edgeOffsets, batch.inner);

    int base = int(batch.vertices.size());
    for (int i = 0; i < n; ++i) {
        Color c = colorAt(polygon[i].y);
        batch.Add(batch.inner[i], c);
        batch.Add(batch.outer[i], c.WithAlpha(0));
    }
    for (int i = 0; i < n; ++i) {
        if (batch.edgeOffsets[i] == 0)
            continue;  // a hard edge has no fringe
        int j = (i + 1) % n;
        batch.Quad(base + 2 * i, base + 2 * i + 1, base + 2 * j + 1, base + 2 * j);
    }
    batch.triangles.clear();
    Triangulate(batch.inner, batch.triangles);
    for (int k : batch.triangles)
        batch.indices.push_back(base + 2 * k);
}

namespace {

// Miter offset direction at vertex i of a polyline (unit normal scaled by the miter length).
Vec2 MiterAt(std::span<const Vec2> points, int i, bool closed) {
    const int n = int(points.size());
    auto normalOf = [](Vec2 from, Vec2 to) {
        Vec2 d = to - from;
        float len = d.Length();
        return len > 0 ? Vec2(-d.y / len, d.x / len) : Vec2();
    };
    bool hasPrev = closed || i > 0, hasNext = closed || i < n - 1;
    Vec2 before = hasPrev ? normalOf(points[(i + n - 1) % n], points[i]) : Vec2();
    Vec2 after = hasNext ? normalOf(points[i], points[(i + 1) % n]) : Vec2();
    if (!hasPrev || before == Vec2())
        return after;
    if (!hasNext || after == Vec2())
        return before;
    Vec2 sum = before + after;
    float len = sum.Length();
    if (len < 1e-6f)
        return before;
    Vec2 normal = sum / len;
    float cosHalf = normal.x * before.x + normal.y * before.y;
    return normal * (cosHalf > 1.0f / 3 ? 1.0f / cosHalf : 3.0f);
}

}  // namespace

void AddStroke(ShapeBatch& batch, const Affine2& m, std::span<const Vec2> points, float width,
               Color color, bool closed) {
    const int n = int(points.size());
    if (n < 2 || width <= 0)
        return;
    Transform(m, points, batch.points, batch.screen);
    const int count = int(batch.screen.size());
    float half = width * MeanScale(m) / 2;
    // Thinner than a pixel: keep one pixel of width and fade by the coverage instead.
    if (half < kFeather / 2)
        color = color.WithAlpha(color.a * half * 2 / kFeather);
    const float offsets[4] = {-(half + kFeather / 2), -std::max(half - kFeather / 2, 0.0f),
                              std::max(half - kFeather / 2, 0.0f), half + kFeather / 2};
    const float alphas[4] = {0, 1, 1, 0};
    int base = int(batch.vertices.size());
    for (int i = 0; i < count; ++i) {
        Vec2 miter = MiterAt(batch.screen, i, closed);
        for (int row = 0; row < 4; ++row) {
            batch.Add(batch.screen[i] + miter * offsets[row],
                      color.WithAlpha(color.a * alphas[row]));
        }
    }
    int segments = closed ? count : count - 1;
    for (int i = 0; i < segments; ++i) {
        int a = base + 4 * i, b = base + 4 * ((i + 1) % count);
        for (int row = 0; row < 3; ++row)
            batch.Quad(a + row, b + row, b + row + 1, a + row + 1);
    }
}

void AddTexturedQuad(ShapeBatch& batch, const Affine2& m, const Rect& rect, const UvMap& map,
                     Color color) {
    const Vec2 corners[4] = {{rect.x, rect.y},
                             {rect.x + rect.w, rect.y},
                             {rect.x + rect.w, rect.y + rect.h},
                             {rect.x, rect.y + rect.h}};
    int base = int(batch.vertices.size());
    for (Vec2 p : corners)
        batch.Add(m.Apply(p), color, map(p));
    batch.Quad(base, base + 1, base + 2, base + 3);
}

ShapeBatch& BeginBatch() {
    thread_local ShapeBatch batch;
    batch.vertices.clear();
    batch.indices.clear();
    return batch;
}

void Submit(const DrawContext& context, ShapeBatch& batch, const Texture* texture) {
    if (batch.indices.empty())
        return;
    context.renderer.DrawGeometry(batch.vertices, batch.indices, texture);
}

}  // namespace engine::detail
