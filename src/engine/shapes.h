#pragma once

#include <span>
#include <vector>

#include "engine/color.h"
#include "engine/math.h"
#include "engine/render.h"

// Vector shapes and sprites turned into triangles: one IRenderer::DrawGeometry per call.
//
// Every function takes the DrawContext (tree space -> screen pixels, inherited alpha) and a
// `local` transform (the shape's space -> tree space); sizes are in the shape's local units.
// Orientation: when local space maps to the screen with a flip (y-up spaces such as the world and
// the canvas), an image's top is at the largest local y; otherwise (y-down) at the smallest. So
// images are never drawn mirrored.
//
// Soft edges fade out over about two screen pixels (filled shapes: 1.5 inside the outline, 0.5
// outside), which is how the shapes stay smooth on the software renderer too. Two soft shapes
// that share an edge show a faint seam there; bands cut from one shape (liquid layers) use
// Edge::SoftSides, which keeps the cuts hard.
namespace engine {

enum class Edge {
    Soft,
    Hard,
    // Soft, except horizontal edges lying on the polygon's lowest or highest local y: the lines a
    // band was cut along (ClipPolygonToBand), so stacked bands meet without a seam.
    SoftSides,
};

// A flat colour or a vertical gradient along the shape's local y.
struct Fill {
    Color low;   // at the shape's smallest local y
    Color high;  // at its largest local y

    Fill(Color color) : low(color), high(color) {}  // implicit: a colour is a flat fill
    static Fill Vertical(Color atLowY, Color atHighY) {
        Fill fill(atLowY);
        fill.high = atHighY;
        return fill;
    }
    bool IsFlat() const { return low == high; }
};

// Border widths; `top` is the side of the image's top row (see the orientation note above).
struct Insets {
    float left = 0, top = 0, right = 0, bottom = 0;
};

// ----- filled shapes -----
void FillRect(const DrawContext& context, const Affine2& local, const Rect& rect, const Fill& fill,
              Edge edge = Edge::Hard);
void FillRoundedRect(const DrawContext& context, const Affine2& local, const Rect& rect,
                     float radius, const Fill& fill, Edge edge = Edge::Soft);

// One shape's geometry as last built, with what it was built from: a widget that draws the same
// shape in the same place again sends the kept triangles instead of building them (a still page
// redraws its panels and buttons at every ambient tick). The buffers are kept, so a changed shape
// allocates nothing once they have grown.
class ShapeMemo {
public:
    struct Key {
        Affine2 toScreen;
        Rect rect;
        float radius = 0, alpha = 1;
        Color low, high;
        Edge edge = Edge::Soft;
    };
    // True, and the kept shape drawn, when `key` is what it was built from.
    bool DrawIfSame(const DrawContext& context, const Key& key);
    void Keep(const Key& key, std::span<const Vertex> vertices, std::span<const int> indices);

private:
    Key m_key;
    bool m_kept = false;
    std::vector<Vertex> m_vertices;
    std::vector<int> m_indices;
};
// FillRoundedRect through `memo`: the same pixels, built only when something changed.
void FillRoundedRect(const DrawContext& context, const Affine2& local, const Rect& rect,
                     float radius, const Fill& fill, ShapeMemo& memo, Edge edge = Edge::Soft);
// Any simple polygon, either winding.
void FillPolygon(const DrawContext& context, const Affine2& local, std::span<const Vec2> polygon,
                 const Fill& fill, Edge edge = Edge::Soft);
void FillCircle(const DrawContext& context, const Affine2& local, Vec2 center, float radius,
                const Fill& fill);
void FillRing(const DrawContext& context, const Affine2& local, Vec2 center, float innerRadius,
              float outerRadius, Color color);

// ----- lines -----
// Width in local units (the transform's mean scale applies); mitred joins, butt ends.
void StrokePolygon(const DrawContext& context, const Affine2& local, std::span<const Vec2> polygon,
                   float width, Color color, bool closed = true);
void StrokeLine(const DrawContext& context, const Affine2& local, Vec2 from, Vec2 to, float width,
                Color color);

// ----- images -----
// `uv` picks a part of the texture (0..1, v down from the image's top); `tint` multiplies it.
void DrawSprite(const DrawContext& context, const Affine2& local, const Texture* texture,
                const Rect& rect, Color tint = Color::White(), const Rect& uv = {0, 0, 1, 1});
// Corners keep their size, edges stretch one way, the middle both. `textureBorder` in texture
// pixels, `targetBorder` in local units (shrunk in proportion when the rectangle is too small).
void DrawNineSlice(const DrawContext& context, const Affine2& local, const Texture* texture,
                   const Rect& rect, const Insets& textureBorder, const Insets& targetBorder,
                   Color tint = Color::White());
// The texture repeated at `tileSize` local units from the rectangle's top-left (as the image
// sees it); the tiles at the far edges are cut.
void DrawTiled(const DrawContext& context, const Affine2& local, const Texture* texture,
               const Rect& rect, Vec2 tileSize, Color tint = Color::White());

// ----- glass -----
// A clear glass vessel of any outline: a faint body tint (the back), then a shade inside the
// bottom, a vertical highlight stripe on the left and a thin light rim (the front); no dark
// outline. Draw the back before what the vessel holds and the front after it. "Bottom" and "left"
// follow the local axes (y-up: the smallest y is the bottom).
struct GlassStyle {
    Color body = Color(1, 1, 1, 0.08f);
    Color bottomShade = Color(0.02f, 0.04f, 0.10f, 0.2f);
    float bottomShadeHeight = 0.12f;  // fraction of the height
    Color highlight = Color(1, 1, 1, 0.38f);
    Color rim = Color(1, 1, 1, 0.6f);
    float rimWidth = 0.03f;  // local units
    // Leave the outline's first edge (vertex 0 to 1) unstroked: FlaskPath starts with its mouth.
    bool openMouth = true;
};
void DrawGlassBack(const DrawContext& context, const Affine2& local, std::span<const Vec2> outline,
                   const GlassStyle& style = {});
void DrawGlassFront(const DrawContext& context, const Affine2& local, std::span<const Vec2> outline,
                    const GlassStyle& style = {});

}  // namespace engine
