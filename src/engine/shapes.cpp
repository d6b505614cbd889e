/*
 * Turns drawing calls into triangles and hands them to the renderer. A typical call combines the
 * local transform with the context's, empties this thread's shared batch, fills it with vertices
 * already in screen space and faded by the context's alpha, and submits it as one piece of
 * geometry. Since the batch is shared, a function that has begun it must submit before another
 * drawing function runs on that thread. A ShapeMemo skips the building: it holds its own copy of
 * the finished vertices and replays them while the key matches.
 */
#include "engine/shapes.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/geometry.h"
#include "engine/shape_batch.h"

namespace engine {

using namespace detail;

// ----- filled shapes -----

void FillRect(const DrawContext& context, const Affine2& local, const Rect& rect, const Fill& fill,
              Edge edge) {
    // The corners go round the rectangle in order; swapping two would make the outline cross
    // itself.
    const Vec2 corners[4] = {{rect.x, rect.y},
                             {rect.x + rect.w, rect.y},
                             {rect.x + rect.w, rect.y + rect.h},
                             {rect.x, rect.y + rect.h}};
    FillPolygon(context, local, corners, fill, edge);
}

namespace {

// The rounded rectangle drawn through `m`, in this thread's batch.
ShapeBatch& BuildRoundedRect(const Affine2& m, const Rect& rect, float radius, const Fill& fill,
                             float alpha, Edge edge) {
    // BeginBatch empties only the vertices and indices, so the scratch path has to be cleared
    // separately.
    ShapeBatch& batch = BeginBatch();
    batch.path.clear();
    // Two corners share each side, so the radius stops at half the shorter one: a 100 by 40
    // rectangle asked for radius 30 gets 20 and ends in half circles.
    float r = std::min(radius, std::min(rect.w, rect.h) / 2);
    // Each corner is a quarter turn. Its segment count follows the size on screen, so an enlarged
    // shape stays round.
    AppendRoundedRectPath(rect, r, ArcSegments(m, r, 0.25f), batch.path);
    AddPolygon(batch, m, batch.path, fill, alpha, edge);
    return batch;
}

}  // namespace

void FillRoundedRect(const DrawContext& context, const Affine2& local, const Rect& rect,
                     float radius, const Fill& fill, Edge edge) {
    ShapeBatch& batch =
        BuildRoundedRect(context.toScreen * local, rect, radius, fill, context.alpha, edge);
    Submit(context, batch, nullptr);
}

// Compared bitwise, which holds only without padding.
static_assert(sizeof(ShapeMemo::Key) == sizeof(Affine2) + sizeof(Rect) + 2 * sizeof(float) +
                                            2 * sizeof(Color) + sizeof(Edge));

bool ShapeMemo::DrawIfSame(const DrawContext& context, const Key& key) {
    // Bitwise: a NaN matches itself, and -0 against 0 only builds the shape once more.
    if (!m_kept || std::memcmp(&m_key, &key, sizeof key) != 0)
        return false;
    // A shape that came out empty still counts as a match: nothing is drawn, but the caller need
    // not build it again.
    if (!m_indices.empty())
        context.renderer.DrawGeometry(m_vertices, m_indices, nullptr);
    return true;
}

void ShapeMemo::Keep(const Key& key, std::span<const Vertex> vertices,
                     std::span<const int> indices) {
    m_key = key;
    // Copied, because the spans come from the shared batch, which the next drawing call
    // overwrites. The vectors keep their capacity from one key to the next.
    m_vertices.assign(vertices.begin(), vertices.end());
    m_indices.assign(indices.begin(), indices.end());
    // Tells a filled memo from a fresh one, whose key must not be compared.
    m_kept = true;
}

void FillRoundedRect(const DrawContext& context, const Affine2& local, const Rect& rect,
                     float radius, const Fill& fill, ShapeMemo& memo, Edge edge) {
    // The key takes the combined transform and the context's alpha, so moving, scaling or fading
    // the shape rebuilds it. A new argument that affects the vertices must be added here too, or
    // an outdated shape would be replayed.
    ShapeMemo::Key key;
    key.toScreen = context.toScreen * local;
    key.rect = rect;
    key.radius = radius;
    key.alpha = context.alpha;
    key.low = fill.low;
    key.high = fill.high;
    key.edge = edge;
    if (memo.DrawIfSame(context, key))
        return;
    ShapeBatch& batch = BuildRoundedRect(key.toScreen, rect, radius, fill, context.alpha, edge);
    // Kept even when the batch is empty, so a shape too small to draw is not rebuilt each time.
    memo.Keep(key, batch.vertices, batch.indices);
    Submit(context, batch, nullptr);
}

void FillPolygon(const DrawContext& context, const Affine2& local, std::span<const Vec2> polygon,
                 const Fill& fill, Edge edge) {
    ShapeBatch& batch = BeginBatch();
    AddPolygon(batch, context.toScreen * local, polygon, fill, context.alpha, edge);
    Submit(context, batch, nullptr);
}

void FillCircle(const DrawContext& context, const Affine2& local, Vec2 center, float radius,
                const Fill& fill) {
    Affine2 m = context.toScreen * local;
    ShapeBatch& batch = BeginBatch();
    batch.path.clear();
    // A radius of 10 pixels needs about 19.8 segments by the half-pixel rule, which rounds up to
    // 20.
    int segments = ArcSegments(m, radius, 1);
    // The loop stops short of the full turn: the polygon closes itself, and a repeated first point
    // would add an edge of no length.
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
    ShapeBatch& batch = BeginBatch();
    color = Faded(color, context.alpha);
    // Local units per screen pixel. The floor keeps the division finite when the transform
    // squashes everything to nothing.
    float toLocal = 1 / std::max(MeanScale(m), 1e-6f);
    float f = kFeather / 2 * toLocal;
    float thickness = outerRadius - innerRadius;
    // A ring thinner than its two half fades cannot reach full strength, so it keeps a minimum
    // width and loses opacity instead. At scale 1, f is 1 and a thickness of 0.5 draws at a
    // quarter of the alpha.
    if (thickness < 2 * f)
        color = color.WithAlpha(color.a * thickness / (2 * f));
    float mid = (innerRadius + outerRadius) / 2;
    // Half the width of the solid part, zero for a thin ring, whose two middle rows then meet at
    // mid.
    float core = std::max(thickness / 2 - f, 0.0f);
    // From the centre outwards: with radii 10 and 16 at scale 1 the rows lie at 9, 11, 15 and 17,
    // clear at both ends and solid between 11 and 15. The first is held at zero so that it cannot
    // cross the centre.
    const float radii[4] = {std::max(innerRadius - f, 0.0f), mid - core, mid + core,
                            outerRadius + f};
    const float alphas[4] = {0, 1, 1, 0};
    // The outer circle is the longest, so its count is fine enough for the inner one.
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
        // Four vertices per spoke; the modulo joins the last spoke to the first.
        int a = base + 4 * i, b = base + 4 * ((i + 1) % segments);
        // Three bands per segment: fade in, solid, fade out.
        for (int row = 0; row < 3; ++row)
            batch.Quad(a + row, b + row, b + row + 1, a + row + 1);
    }
    Submit(context, batch, nullptr);
}

// ----- lines -----

void StrokePolygon(const DrawContext& context, const Affine2& local, std::span<const Vec2> polygon,
                   float width, Color color, bool closed) {
    ShapeBatch& batch = BeginBatch();
    // Two points cannot enclose anything; closing them would draw the same line twice and darken a
    // translucent colour.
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
    ShapeBatch& batch = BeginBatch();
    // The flip is taken from the full transform, so the image stands upright whether local y runs
    // up or down.
    AddTexturedQuad(batch, m, rect, {rect, uv, FlipsToScreen(m)}, Faded(tint, context.alpha));
    Submit(context, batch, texture);
}

void DrawNineSlice(const DrawContext& context, const Affine2& local, const Texture* texture,
                   const Rect& rect, const Insets& textureBorder, const Insets& targetBorder,
                   Color tint) {
    // The texture's size is a divisor further down, so zero must be ruled out here.
    if (!texture || texture->width() <= 0 || texture->height() <= 0)
        return;
    Affine2 m = context.toScreen * local;
    bool flip = FlipsToScreen(m);
    // Along local y the image's top border sits at the high end when flipped.
    float lowBorder = flip ? targetBorder.bottom : targetBorder.top;
    float highBorder = flip ? targetBorder.top : targetBorder.bottom;
    // Borders too big for the rectangle shrink by one common factor until they just meet: 30 and
    // 10 in a size of 20 become 15 and 5. Otherwise the middle strip would turn inside out.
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
    // Cuts in the image come from textureBorder in texels, cuts in the rectangle from targetBorder
    // in local units, so corners may be drawn larger or smaller than they are in the image. A 12
    // texel border in a 48 texel texture cuts at 0.25.
    const float us[4] = {0, textureBorder.left / tw, 1 - textureBorder.right / tw, 1};
    const float vTop[4] = {0, textureBorder.top / th, 1 - textureBorder.bottom / th, 1};
    Color color = Faded(tint, context.alpha);
    ShapeBatch& batch = BeginBatch();
    int base = int(batch.vertices.size());
    for (int row = 0; row < 4; ++row) {
        // Rows run from low to high local y; when flipped, the first row is the bottom of the
        // image and takes v = 1.
        float v = flip ? vTop[3 - row] : vTop[row];
        for (int col = 0; col < 4; ++col) {
            batch.Add(m.Apply({xs[col], ys[row]}), color, {us[col], v});
        }
    }
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            int a = base + row * 4 + col;
            // The grid is four vertices wide, so a + 4 is the same column one row on and a + 5 is
            // the opposite corner of the cell.
            batch.Quad(a, a + 1, a + 5, a + 4);
        }
    }
    Submit(context, batch, texture);
}

void DrawTiled(const DrawContext& context, const Affine2& local, const Texture* texture,
               const Rect& rect, Vec2 tileSize, Color tint) {
    if (!texture || rect.w <= 0 || rect.h <= 0)
        return;
    // Besides having no meaning as a tile, a size of zero would keep the loops below from ever
    // advancing.
    if (tileSize.x <= 0 || tileSize.y <= 0) {
        DrawSprite(context, local, texture, rect, tint);
        return;
    }
    float columns = std::ceil(rect.w / tileSize.x), rows = std::ceil(rect.h / tileSize.y);
    if (columns * rows > kMaxTiles) {
        // The square root spreads the excess over both axes and keeps the tile's proportions: 128
        // by 128 tiles are four times the limit, so each side doubles and 64 by 64 remain.
        float grow = std::sqrt(columns * rows / kMaxTiles);
        tileSize = tileSize * grow;
    }
    Affine2 m = context.toScreen * local;
    bool flip = FlipsToScreen(m);
    Color color = Faded(tint, context.alpha);
    ShapeBatch& batch = BeginBatch();
    // Tiles start at the image's top-left corner: the high-y side when flipped.
    for (float dy = 0; dy < rect.h; dy += tileSize.y) {
        // The last row is cut at the rectangle's edge rather than spilling over.
        float h = std::min(tileSize.y, rect.h - dy);
        // Going down the image means going down in y when flipped, so the tile's low edge is
        // measured back from the high end.
        float y = flip ? rect.y + rect.h - dy - h : rect.y + dy;
        for (float dx = 0; dx < rect.w; dx += tileSize.x) {
            float w = std::min(tileSize.x, rect.w - dx);
            Rect tile{rect.x + dx, y, w, h};
            // The uv region of a cut tile is the part of the image it shows, from the top-left.
            Rect uv{0, 0, w / tileSize.x, h / tileSize.y};
            // Each tile is its own mapping rectangle, which makes the image start afresh in it.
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
    ShapeBatch& batch = BeginBatch();
    AddPolygon(batch, context.toScreen * local, outline, style.body, context.alpha, Edge::Soft);

    Submit(context, batch, nullptr);
}

void DrawGlassFront(const DrawContext& context, const Affine2& local, std::span<const Vec2> outline,
                    const GlassStyle& style) {
    if (outline.size() < 3)
        return;
    Affine2 m = context.toScreen * local;
    bool yUp = FlipsToScreen(m);
    Rect bounds = PolygonBounds(outline);
    ShapeBatch& batch = BeginBatch();

    // Highlight: a soft vertical stripe on the left, cut to the inside of the glass so it follows
    // a neck or a rounded bottom.
    float stripeWidth = bounds.w * 0.1f;
    // The larger margin belongs to the visual top. With a height of 100 the stripe spans 16 to 78
    // when y points up and 22 to 84 when it points down.
    float stripeLow = bounds.h * 0.16f, stripeHigh = bounds.h * 0.22f;  // margins from the ends
    Rect stripe{bounds.x + bounds.w * 0.16f, yUp ? bounds.y + stripeLow : bounds.y + stripeHigh,
                stripeWidth, bounds.h - stripeLow - stripeHigh};
    // The rim is stroked centred on the outline and covers half its width inwards, so an inset of
    // one and a half widths leaves a gap of one rim width.
    OffsetPolygon(outline, -style.rimWidth * 1.5f, batch.glassInside);

    // A shade inside the bottom, fading upward, over whatever the glass holds.
    float shadeHeight = bounds.h * style.bottomShadeHeight;
    // Puts the band's other limit well past the shape, so only the shade's edge cuts it.
    const float far = bounds.h + 1;
    if (yUp) {
        ClipPolygonToBand(batch.glassInside, bounds.y - far, bounds.y + shadeHeight,
                          batch.glassPart, batch.glassScratch);
    } else {
        ClipPolygonToBand(batch.glassInside, bounds.y + bounds.h - shadeHeight,
                          bounds.y + bounds.h + far, batch.glassPart, batch.glassScratch);
    }
    // The gradient is stretched over the clipped piece's own height, so it reaches zero right at
    // the cut and leaves no visible line.
    Fill shadeFill = yUp ? Fill::Vertical(style.bottomShade, style.bottomShade.WithAlpha(0))
                         : Fill::Vertical(style.bottomShade.WithAlpha(0), style.bottomShade);
    // Must be added before the next clip, which reuses glassPart. A piece clipped away to nothing
    // is skipped by AddPolygon.
    AddPolygon(batch, m, batch.glassPart, shadeFill, context.alpha, Edge::Soft);
    batch.glassStripe.clear();
    AppendRoundedRectPath(stripe, stripeWidth / 2, 6, batch.glassStripe);
    // The rounded stripe is convex and so can do the cutting, while an outline with a neck need
    // not be.
    ClipPolygonToConvex(batch.glassInside, batch.glassStripe, batch.glassPart, batch.glassScratch);
    // The highlight is strongest at the visual top and falls to 35 percent at the bottom.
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
        // An outline 0, 1, 2, 3 becomes 1, 2, 3, 0; stroked as an open line, it has no segment
        // across the mouth.
        batch.glassPart.push_back(outline[0]);
        AddStroke(batch, m, batch.glassPart, style.rimWidth, Faded(style.rim, context.alpha),
                  false);
    } else {
        AddStroke(batch, m, outline, style.rimWidth, Faded(style.rim, context.alpha), true);
    }
    // All layers go out in one draw in the order they were added, so the rim lies over the shade
    // and the highlights.
    Submit(context, batch, nullptr);
}

}  // namespace engine
