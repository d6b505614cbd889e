#pragma once

#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/geometry.h"
#include "engine/render.h"
#include "engine/shapes.h"

// The machinery behind shapes.h: a reusable vertex batch and the builders that fill it. Only
// shapes.cpp uses it.
namespace engine::detail {

// Width of the soft edge in screen pixels. The software renderer snaps vertices to whole pixels,
// so a narrower fade all but vanishes there.
inline constexpr float kFeather = 2.0f;
// More tiles than this in one call get larger tiles instead (a typo in a layout must not build
// millions of triangles).
inline constexpr int kMaxTiles = 4096;

// Vertices and indices of one call. Kept per thread and reused, so drawing a frame allocates
// nothing once the buffers have grown. Public functions never nest while one is filling it.
struct ShapeBatch {
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    // Scratch polygons for the steps of one shape.
    Polygon points, screen, inner, outer, path;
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

// This thread's batch, emptied.
ShapeBatch& BeginBatch();
// One DrawGeometry with everything in the batch (nothing when it is empty).
void Submit(const DrawContext& context, ShapeBatch& batch, const Texture* texture);

inline Color Faded(Color color, float alpha) {
    return color.WithAlpha(color.a * alpha);
}
inline float MeanScale(const Affine2& m) {
    return std::sqrt(std::abs(m.a * m.d - m.b * m.c));
}
// Local y-up spaces reach the y-down screen through a flip.
inline bool FlipsToScreen(const Affine2& m) {
    return m.a * m.d - m.b * m.c < 0;
}

// Vertices for a round outline of `radius` local units drawn through `m` (`turns` of a circle).
int ArcSegments(const Affine2& m, float radius, float turns);

// A filled simple polygon in local coordinates, drawn through `m`.
void AddPolygon(ShapeBatch& batch, const Affine2& m, std::span<const Vec2> polygon,
                const Fill& fill, float alpha, Edge edge);
// A line along `points` (closed: back to the first), `width` local units wide.
void AddStroke(ShapeBatch& batch, const Affine2& m, std::span<const Vec2> points, float width,
               Color color, bool closed);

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
void AddTexturedQuad(ShapeBatch& batch, const Affine2& m, const Rect& rect, const UvMap& map,
                     Color color);

}  // namespace engine::detail
