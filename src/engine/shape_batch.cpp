#include "engine/shape_batch.h"

#include <algorithm>
#include <cmath>

namespace engine::detail {

// Of kFeather, the part outside a filled shape's outline: shapes fade mostly inside it and so
// never spill more than half a pixel past their rectangle. Lines fade evenly on both sides.
constexpr float kFeatherOutside = 0.5f;
// Cost model of the software renderer (what headless frames and tests run on): each triangle
// costs about a microsecond to set up, then every pixel of its bounding box is visited, about 4 ns
// for a flat colour and 28 ns for interpolated ones. The GPU does not care either way.
//
// A slanted edge's soft fringe (or a line) is one long thin quad with a huge box; cutting it into
// pieces of about this size (the square root of the box's area) balances set-up against scanning.
constexpr float kSlantPiecePixels = 22.0f;
// Gradients over a large area are drawn as flat bands (one per 8-bit step), small ones with
// per-vertex colours: bands pay off once the area exceeds this many pixels per band.
constexpr float kPixelsPerGradientBand = 170.0f;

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

// Distinct 8-bit steps between the two ends of a gradient: one flat band each draws the same
// pixels as per-vertex interpolation, and flat triangles are several times faster to fill on the
// software renderer.
int GradientSteps(const Fill& fill, float pixelExtent) {
    float levels =
        std::max({std::abs(fill.high.r - fill.low.r), std::abs(fill.high.g - fill.low.g),
                  std::abs(fill.high.b - fill.low.b), std::abs(fill.high.a - fill.low.a)}) *
        255.0f;
    int byPixels = std::max(1, int(pixelExtent / 2));
    return std::clamp(int(std::ceil(levels)), 1, std::min(byPixels, 256));
}

// Appends the vertices of `path` (closed or open) to `local` and their images to `screen`, with
// slanted edges cut into pieces (see kSlantPiecePixels).
void Subdivide(const Affine2& m, std::span<const Vec2> path, bool closed, Polygon& local,
               Polygon& screen) {
    local.clear();
    screen.clear();
    const size_t n = path.size();
    for (size_t i = 0; i < n; ++i) {
        Vec2 a = path[i], sa = m.Apply(a);
        local.push_back(a);
        screen.push_back(sa);
        if (!closed && i + 1 == n)
            break;
        Vec2 b = path[(i + 1) % n], sb = m.Apply(b);
        Vec2 d = sb - sa;
        int pieces = int(std::ceil(std::sqrt(std::abs(d.x * d.y)) / kSlantPiecePixels));
        for (int k = 1; k < pieces; ++k) {
            float t = float(k) / pieces;
            local.push_back(Lerp(a, b, t));
            screen.push_back(Lerp(sa, sb, t));
        }
    }
}

// The band cuts of a gradient drawn as flat bands: steps - 1 lines across local y.
float BandCut(const Rect& bounds, int k, int steps) {
    return bounds.y + bounds.h * float(k) / float(steps);
}

// Adds flat bands of `core` (local coordinates, cut lines already on its outline when it has a
// soft edge) along local y.
template <class ColorAt>
void AddBands(ShapeBatch& batch, const Affine2& m, const Polygon& core, const Rect& bounds,
              int steps, const ColorAt& colorAt) {
    const float margin = bounds.h + 1;  // the first and last bands reach past the ends
    for (int k = 0; k < steps; ++k) {
        float y0 = BandCut(bounds, k, steps), y1 = BandCut(bounds, k + 1, steps);
        ClipPolygonToBand(core, k == 0 ? y0 - margin : y0, k == steps - 1 ? y1 + margin : y1,
                          batch.band, batch.bandScratch);
        if (batch.band.empty())
            continue;
        Color c = colorAt((y0 + y1) / 2);
        int base = int(batch.vertices.size());
        for (Vec2 p : batch.band)
            batch.Add(m.Apply(p), c);
        batch.triangles.clear();
        Triangulate(batch.band, batch.triangles);
        for (int k2 : batch.triangles)
            batch.indices.push_back(base + k2);
    }
}

}  // namespace

void AddPolygon(ShapeBatch& batch, const Affine2& m, std::span<const Vec2> source, const Fill& fill,
                float alpha, Edge edge) {
    if (source.size() < 3)
        return;
    const Rect bounds = PolygonBounds(source);
    auto colorAt = [&](float y) { return Faded(FillAt(fill, y, bounds.y, bounds.h), alpha); };

    // Only soft edges need the pieces (their fringe is a long thin quad). Hard axis-aligned
    // rectangles stay four vertices, which the software renderer fills as a plain rectangle.
    if (edge != Edge::Hard) {
        Subdivide(m, source, true, batch.points, batch.screen);
    } else {
        batch.points.assign(source.begin(), source.end());
        batch.screen.clear();
        for (Vec2 p : source)
            batch.screen.push_back(m.Apply(p));
    }
    const Polygon& polygon = batch.points;
    const int n = int(polygon.size());
    const float area = PolygonArea(batch.screen);
    if (area < 1e-4f)
        return;
    const int steps =
        fill.IsFlat() ? 1 : GradientSteps(fill, m.ApplyVector({0, bounds.h}).Length());
    const bool banded = steps > 1 && area > kPixelsPerGradientBand * steps;

    if (edge == Edge::Hard) {
        if (banded) {
            AddBands(batch, m, polygon, bounds, steps, colorAt);
            return;
        }
        // A gradient comes from the vertex colours (exact: it is linear).
        int base = int(batch.vertices.size());
        for (int i = 0; i < n; ++i)
            batch.Add(batch.screen[i], colorAt(polygon[i].y));
        batch.triangles.clear();
        Triangulate(batch.screen, batch.triangles);
        for (int k : batch.triangles)
            batch.indices.push_back(base + k);
        return;
    }

    // Soft: a ring from the inner outline (full colour) to the outer one (transparent) around a
    // core filled as one polygon or as bands.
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
    for (float& offset : batch.edgeOffsets)
        offset *= -(kFeather - kFeatherOutside) / kFeatherOutside;
    OffsetPolygonEdges(batch.screen, batch.edgeOffsets, batch.inner);

    if (!banded) {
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
        return;
    }

    // Bands with a soft edge: the ring must have a vertex wherever a band's cut meets the
    // outline, or the bands and the ring leave pinholes between them. So the core (in local
    // space, where the cuts are) gets those points first, and the ring is built on it.
    Affine2 toLocal = m.Inverse();
    batch.local.clear();
    batch.path.clear();  // the outer ring, point for point with batch.local
    std::vector<uint8_t>& softEdge = batch.softEdges;
    softEdge.clear();
    for (int i = 0; i < n; ++i) {
        int j = (i + 1) % n;
        Vec2 a = toLocal.Apply(batch.inner[i]), b = toLocal.Apply(batch.inner[j]);
        bool soft = batch.edgeOffsets[i] != 0;
        batch.local.push_back(a);
        batch.path.push_back(batch.outer[i]);
        softEdge.push_back(soft);
        if (a.y == b.y)
            continue;
        // Cuts crossed strictly inside the edge, in order from a to b.
        int up = b.y > a.y ? 1 : -1;
        for (int k = up > 0 ? 1 : steps - 1; k > 0 && k < steps; k += up) {
            float cut = BandCut(bounds, k, steps);
            if ((cut - a.y) * (cut - b.y) >= 0)
                continue;
            float t = (cut - a.y) / (b.y - a.y);
            batch.local.push_back({Lerp(a.x, b.x, t), cut});
            batch.path.push_back(Lerp(batch.outer[i], batch.outer[j], t));
            softEdge.push_back(soft);
        }
    }
    const int ring = int(batch.local.size());
    int base = int(batch.vertices.size());
    for (int i = 0; i < ring; ++i) {
        Color c = colorAt(batch.local[i].y);
        batch.Add(m.Apply(batch.local[i]), c);
        batch.Add(batch.path[i], c.WithAlpha(0));
    }
    for (int i = 0; i < ring; ++i) {
        if (!softEdge[i])
            continue;
        int j = (i + 1) % ring;
        batch.Quad(base + 2 * i, base + 2 * i + 1, base + 2 * j + 1, base + 2 * j);
    }
    AddBands(batch, m, batch.local, bounds, steps, colorAt);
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
    Subdivide(m, points, closed, batch.points, batch.screen);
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
