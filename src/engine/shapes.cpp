#include "engine/shapes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/geometry.h"

namespace engine {

namespace {

// Width of the soft edge in screen pixels. The software renderer snaps vertices to whole pixels,
// so a narrower fade all but vanishes there. Filled shapes fade mostly inside their outline and
// so never spill more than half a pixel past their rectangle; lines fade evenly on both sides.
constexpr float kFeather = 2.0f;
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
// More tiles than this in one call get larger tiles instead (a typo in a layout must not build
// millions of triangles).
constexpr int kMaxTiles = 4096;

// Vertices and indices of one call. Kept per thread and reused, so drawing a frame allocates
// nothing once the buffers have grown. Public functions never nest while one is filling it.
struct Batch {
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    // Scratch polygons for the steps of one shape.
    Polygon points, screen, inner, outer, local, band, bandScratch, path;
    Polygon glassInside, glassStripe, glassPart, glassScratch;
    std::vector<int> triangles;
    std::vector<float> edgeOffsets;

    int Add(Vec2 position, Color color, Vec2 uv = {}) {
        vertices.push_back({position, color, {Clamp01(uv.x), Clamp01(uv.y)}});
        return int(vertices.size()) - 1;
    }
    void Triangle(int a, int b, int c) {
        indices.push_back(a);
        indices.push_back(b);
        indices.push_back(c);
    }
    void Quad(int a, int b, int c, int d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
};

Batch& Begin() {
    thread_local Batch batch;
    batch.vertices.clear();
    batch.indices.clear();
    return batch;
}

void Submit(const DrawContext& context, Batch& batch, const Texture* texture) {
    if (batch.indices.empty())
        return;
    context.renderer.DrawGeometry(batch.vertices, batch.indices, texture);
}

Color Faded(Color color, float alpha) {
    return color.WithAlpha(color.a * alpha);
}

float MeanScale(const Affine2& m) {
    return std::sqrt(std::abs(m.a * m.d - m.b * m.c));
}

// Local y-up spaces reach the y-down screen through a flip.
bool FlipsToScreen(const Affine2& m) {
    return m.a * m.d - m.b * m.c < 0;
}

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

// Adds a filled simple polygon (local coordinates) to the batch.
void AddPolygon(Batch& batch, const Affine2& m, std::span<const Vec2> source, const Fill& fill,
                float alpha, Edge edge) {
    if (source.size() < 3)
        return;
    Rect bounds = PolygonBounds(source);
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
    const std::span<const Vec2> polygon = batch.points;
    const int n = int(polygon.size());
    if (PolygonArea(batch.screen) < 1e-4f)
        return;

    // Vertex index of the core polygon's k-th vertex, when the core's vertices are in the batch.
    int coreBase = -1, coreStride = 1;
    const Polygon* core = &batch.screen;
    if (edge != Edge::Hard) {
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
        coreBase = int(batch.vertices.size());
        coreStride = 2;
        for (int i = 0; i < n; ++i) {
            Color c = colorAt(polygon[i].y);
            batch.Add(batch.inner[i], c);
            batch.Add(batch.outer[i], c.WithAlpha(0));
        }
        for (int i = 0; i < n; ++i) {
            if (batch.edgeOffsets[i] == 0)
                continue;  // a hard edge has no fringe
            int j = (i + 1) % n;
            batch.Quad(coreBase + 2 * i, coreBase + 2 * i + 1, coreBase + 2 * j + 1,
                       coreBase + 2 * j);
        }
        core = &batch.inner;
    }

    float pixelExtent = m.ApplyVector({0, bounds.h}).Length();
    int steps = fill.IsFlat() ? 1 : GradientSteps(fill, pixelExtent);
    bool banded = steps > 1 && PolygonArea(batch.screen) > kPixelsPerGradientBand * steps;
    if (!banded) {
        // One polygon; a gradient comes from the vertex colours (exact: it is linear).
        if (coreBase < 0) {
            coreBase = int(batch.vertices.size());
            coreStride = 1;
            for (int i = 0; i < n; ++i)
                batch.Add((*core)[i], colorAt(polygon[i].y));
        }
        batch.triangles.clear();
        Triangulate(*core, batch.triangles);
        for (int k : batch.triangles)
            batch.indices.push_back(coreBase + coreStride * k);
        return;
    }

    // A gradient: flat bands cut from the core along local y.
    Affine2 toLocal = m.Inverse();
    batch.local.clear();
    for (Vec2 p : *core)
        batch.local.push_back(toLocal.Apply(p));
    const float margin = bounds.h + 1;  // the first and last bands reach past the ends
    for (int s = 0; s < steps; ++s) {
        float y0 = bounds.y + bounds.h * float(s) / steps;
        float y1 = bounds.y + bounds.h * float(s + 1) / steps;
        ClipPolygonToBand(batch.local, s == 0 ? y0 - margin : y0, s == steps - 1 ? y1 + margin : y1,
                          batch.band, batch.bandScratch);
        if (batch.band.empty())
            continue;
        Color c = colorAt((y0 + y1) / 2);
        int base = int(batch.vertices.size());
        for (Vec2 p : batch.band)
            batch.Add(m.Apply(p), c);
        batch.triangles.clear();
        Triangulate(batch.band, batch.triangles);
        for (int k : batch.triangles)
            batch.indices.push_back(base + k);
    }
}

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

void AddStroke(Batch& batch, const Affine2& m, std::span<const Vec2> points, float width,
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

// UV of a local point, for a texture region laid over `rect` upright on the screen.
struct UvMap {
    Rect rect, uv;
    bool flip;
    Vec2 operator()(Vec2 p) const {
        float s = rect.w != 0 ? (p.x - rect.x) / rect.w : 0;
        float t = rect.h != 0 ? (p.y - rect.y) / rect.h : 0;
        if (flip)
            t = 1 - t;
        return {uv.x + uv.w * s, uv.y + uv.h * t};
    }
};

void AddTexturedQuad(Batch& batch, const Affine2& m, const Rect& rect, const UvMap& map,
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

}  // namespace

// ----- filled shapes -----

void FillRect(const DrawContext& context, const Affine2& local, const Rect& rect, const Fill& fill,
              Edge edge) {
    const Vec2 corners[4] = {{rect.x, rect.y},
                             {rect.x + rect.w, rect.y},
                             {rect.x + rect.w, rect.y + rect.h},
                             {rect.x, rect.y + rect.h}};
    FillPolygon(context, local, corners, fill, edge);
}

void FillRoundedRect(const DrawContext& context, const Affine2& local, const Rect& rect,
                     float radius, const Fill& fill, Edge edge) {
    Affine2 m = context.toScreen * local;
    Batch& batch = Begin();
    batch.path.clear();
    float r = std::min(radius, std::min(rect.w, rect.h) / 2);
    AppendRoundedRectPath(rect, r, ArcSegments(m, r, 0.25f), batch.path);
    AddPolygon(batch, m, batch.path, fill, context.alpha, edge);
    Submit(context, batch, nullptr);
}

void FillPolygon(const DrawContext& context, const Affine2& local, std::span<const Vec2> polygon,
                 const Fill& fill, Edge edge) {
    Batch& batch = Begin();
    AddPolygon(batch, context.toScreen * local, polygon, fill, context.alpha, edge);
    Submit(context, batch, nullptr);
}

void FillCircle(const DrawContext& context, const Affine2& local, Vec2 center, float radius,
                const Fill& fill) {
    Affine2 m = context.toScreen * local;
    Batch& batch = Begin();
    batch.path.clear();
    int segments = ArcSegments(m, radius, 1);
    for (int i = 0; i < segments; ++i) {
        float angle = 2 * kPi * float(i) / segments;
        batch.path.push_back(center + Vec2(std::cos(angle), std::sin(angle)) * radius);
    }
    AddPolygon(batch, m, batch.path, fill, context.alpha, Edge::Soft);
    Submit(context, batch, nullptr);
}

void FillRing(const DrawContext& context, const Affine2& local, Vec2 center, float innerRadius,
              float outerRadius, Color color) {
    if (outerRadius <= innerRadius || outerRadius <= 0)
        return;
    Affine2 m = context.toScreen * local;
    Batch& batch = Begin();
    color = Faded(color, context.alpha);
    float toLocal = 1 / std::max(MeanScale(m), 1e-6f);
    float f = kFeather / 2 * toLocal;
    float thickness = outerRadius - innerRadius;
    if (thickness < 2 * f)
        color = color.WithAlpha(color.a * thickness / (2 * f));
    float mid = (innerRadius + outerRadius) / 2;
    float core = std::max(thickness / 2 - f, 0.0f);
    const float radii[4] = {std::max(innerRadius - f, 0.0f), mid - core, mid + core,
                            outerRadius + f};
    const float alphas[4] = {0, 1, 1, 0};
    int segments = ArcSegments(m, outerRadius, 1);
    int base = int(batch.vertices.size());
    for (int i = 0; i < segments; ++i) {
        float angle = 2 * kPi * float(i) / segments;
        Vec2 dir(std::cos(angle), std::sin(angle));
        for (int row = 0; row < 4; ++row) {
            batch.Add(m.Apply(center + dir * radii[row]), color.WithAlpha(color.a * alphas[row]));
        }
    }
    for (int i = 0; i < segments; ++i) {
        int a = base + 4 * i, b = base + 4 * ((i + 1) % segments);
        for (int row = 0; row < 3; ++row)
            batch.Quad(a + row, b + row, b + row + 1, a + row + 1);
    }
    Submit(context, batch, nullptr);
}

// ----- lines -----

void StrokePolygon(const DrawContext& context, const Affine2& local, std::span<const Vec2> polygon,
                   float width, Color color, bool closed) {
    Batch& batch = Begin();
    AddStroke(batch, context.toScreen * local, polygon, width, Faded(color, context.alpha),
              closed && polygon.size() > 2);
    Submit(context, batch, nullptr);
}

void StrokeLine(const DrawContext& context, const Affine2& local, Vec2 from, Vec2 to, float width,
                Color color) {
    const Vec2 points[2] = {from, to};
    StrokePolygon(context, local, points, width, color, false);
}

// ----- images -----

void DrawSprite(const DrawContext& context, const Affine2& local, const Texture* texture,
                const Rect& rect, Color tint, const Rect& uv) {
    if (!texture)
        return;
    Affine2 m = context.toScreen * local;
    Batch& batch = Begin();
    AddTexturedQuad(batch, m, rect, {rect, uv, FlipsToScreen(m)}, Faded(tint, context.alpha));
    Submit(context, batch, texture);
}

void DrawNineSlice(const DrawContext& context, const Affine2& local, const Texture* texture,
                   const Rect& rect, const Insets& textureBorder, const Insets& targetBorder,
                   Color tint) {
    if (!texture || texture->width() <= 0 || texture->height() <= 0)
        return;
    Affine2 m = context.toScreen * local;
    bool flip = FlipsToScreen(m);
    // Along local y the image's top border sits at the high end when flipped.
    float lowBorder = flip ? targetBorder.bottom : targetBorder.top;
    float highBorder = flip ? targetBorder.top : targetBorder.bottom;
    auto fit = [](float& a, float& b, float size) {
        float sum = a + b;
        if (sum > size && sum > 0) {
            a *= size / sum;
            b *= size / sum;
        }
    };
    float left = targetBorder.left, right = targetBorder.right;
    fit(left, right, std::abs(rect.w));
    fit(lowBorder, highBorder, std::abs(rect.h));
    const float xs[4] = {rect.x, rect.x + left, rect.x + rect.w - right, rect.x + rect.w};
    const float ys[4] = {rect.y, rect.y + lowBorder, rect.y + rect.h - highBorder, rect.y + rect.h};
    float tw = float(texture->width()), th = float(texture->height());
    const float us[4] = {0, textureBorder.left / tw, 1 - textureBorder.right / tw, 1};
    const float vTop[4] = {0, textureBorder.top / th, 1 - textureBorder.bottom / th, 1};
    Color color = Faded(tint, context.alpha);
    Batch& batch = Begin();
    int base = int(batch.vertices.size());
    for (int row = 0; row < 4; ++row) {
        float v = flip ? vTop[3 - row] : vTop[row];
        for (int col = 0; col < 4; ++col) {
            batch.Add(m.Apply({xs[col], ys[row]}), color, {us[col], v});
        }
    }
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            int a = base + row * 4 + col;
            batch.Quad(a, a + 1, a + 5, a + 4);
        }
    }
    Submit(context, batch, texture);
}

void DrawTiled(const DrawContext& context, const Affine2& local, const Texture* texture,
               const Rect& rect, Vec2 tileSize, Color tint) {
    if (!texture || rect.w <= 0 || rect.h <= 0)
        return;
    if (tileSize.x <= 0 || tileSize.y <= 0) {
        DrawSprite(context, local, texture, rect, tint);
        return;
    }
    float columns = std::ceil(rect.w / tileSize.x), rows = std::ceil(rect.h / tileSize.y);
    if (columns * rows > kMaxTiles) {
        float grow = std::sqrt(columns * rows / kMaxTiles);
        tileSize = tileSize * grow;
    }
    Affine2 m = context.toScreen * local;
    bool flip = FlipsToScreen(m);
    Color color = Faded(tint, context.alpha);
    Batch& batch = Begin();
    // Tiles start at the image's top-left corner: the high-y side when flipped.
    for (float dy = 0; dy < rect.h; dy += tileSize.y) {
        float h = std::min(tileSize.y, rect.h - dy);
        float y = flip ? rect.y + rect.h - dy - h : rect.y + dy;
        for (float dx = 0; dx < rect.w; dx += tileSize.x) {
            float w = std::min(tileSize.x, rect.w - dx);
            Rect tile{rect.x + dx, y, w, h};
            // The uv region of a cut tile is the part of the image it shows, from the top-left.
            Rect uv{0, 0, w / tileSize.x, h / tileSize.y};
            AddTexturedQuad(batch, m, tile, {tile, uv, flip}, color);
        }
    }
    Submit(context, batch, texture);
}

// ----- glass -----

void DrawGlassBack(const DrawContext& context, const Affine2& local, std::span<const Vec2> outline,
                   const GlassStyle& style) {
    if (outline.size() < 3)
        return;
    Affine2 m = context.toScreen * local;
    bool yUp = FlipsToScreen(m);
    Rect bounds = PolygonBounds(outline);
    Batch& batch = Begin();
    AddPolygon(batch, m, outline, style.body, context.alpha, Edge::Soft);

    // The shade: the bottom slice of the outline, fading upward.
    float shadeHeight = bounds.h * style.bottomShadeHeight;
    const float far = bounds.h + 1;
    if (yUp) {
        ClipPolygonToBand(outline, bounds.y - far, bounds.y + shadeHeight, batch.glassPart,
                          batch.glassScratch);
    } else {
        ClipPolygonToBand(outline, bounds.y + bounds.h - shadeHeight, bounds.y + bounds.h + far,
                          batch.glassPart, batch.glassScratch);
    }
    Fill shadeFill = yUp ? Fill::Vertical(style.bottomShade, style.bottomShade.WithAlpha(0))
                         : Fill::Vertical(style.bottomShade.WithAlpha(0), style.bottomShade);
    AddPolygon(batch, m, batch.glassPart, shadeFill, context.alpha, Edge::Soft);
    Submit(context, batch, nullptr);
}

void DrawGlassFront(const DrawContext& context, const Affine2& local, std::span<const Vec2> outline,
                    const GlassStyle& style) {
    if (outline.size() < 3)
        return;
    Affine2 m = context.toScreen * local;
    bool yUp = FlipsToScreen(m);
    Rect bounds = PolygonBounds(outline);
    Batch& batch = Begin();

    // Highlight: a soft vertical stripe on the left, cut to the inside of the glass so it follows
    // a neck or a rounded bottom.
    float stripeWidth = bounds.w * 0.1f;
    float stripeLow = bounds.h * 0.16f, stripeHigh = bounds.h * 0.22f;  // margins from the ends
    Rect stripe{bounds.x + bounds.w * 0.16f, yUp ? bounds.y + stripeLow : bounds.y + stripeHigh,
                stripeWidth, bounds.h - stripeLow - stripeHigh};
    OffsetPolygon(outline, -style.rimWidth * 1.5f, batch.glassInside);
    batch.glassStripe.clear();
    AppendRoundedRectPath(stripe, stripeWidth / 2, 6, batch.glassStripe);
    ClipPolygonToConvex(batch.glassInside, batch.glassStripe, batch.glassPart, batch.glassScratch);
    Color faint = style.highlight.WithAlpha(style.highlight.a * 0.35f);
    Fill highlightFill =
        yUp ? Fill::Vertical(faint, style.highlight) : Fill::Vertical(style.highlight, faint);
    AddPolygon(batch, m, batch.glassPart, highlightFill, context.alpha, Edge::Soft);

    // A fainter, thinner glint along the right wall.
    Rect glint{bounds.x + bounds.w * 0.78f, stripe.y + stripe.h * 0.25f, stripeWidth * 0.35f,
               stripe.h * 0.5f};
    batch.glassStripe.clear();
    AppendRoundedRectPath(glint, glint.w / 2, 4, batch.glassStripe);
    ClipPolygonToConvex(batch.glassInside, batch.glassStripe, batch.glassPart, batch.glassScratch);
    AddPolygon(batch, m, batch.glassPart, style.highlight.WithAlpha(style.highlight.a * 0.4f),
               context.alpha, Edge::Soft);

    // The rim, open at the mouth.
    if (style.openMouth) {
        // Start after the mouth's first vertex so the polyline skips edge 0 -> 1.
        batch.glassPart.assign(outline.begin() + 1, outline.end());
        batch.glassPart.push_back(outline[0]);
        AddStroke(batch, m, batch.glassPart, style.rimWidth, Faded(style.rim, context.alpha),
                  false);
    } else {
        AddStroke(batch, m, outline, style.rimWidth, Faded(style.rim, context.alpha), true);
    }
    Submit(context, batch, nullptr);
}

}  // namespace engine
