#pragma once

#include <span>
#include <vector>

#include "engine/math.h"

// Pure polygon geometry for the vector drawing: clipping against horizontal lines (the liquid
// bands of a tilted bottle), triangulation and outline paths. No drawing, no SDL.
namespace engine {

using Polygon = std::vector<Vec2>;

// ----- clipping (Sutherland–Hodgman against horizontal lines) -----
// Any simple polygon, either winding; the result keeps the winding. A concave polygon that crosses
// the line more than once comes back as one polygon joined by zero-width bridges along the line:
// its area is right and it fills correctly.

// The part with y >= `y`.
Polygon ClipPolygonAbove(std::span<const Vec2> polygon, float y);
// The part with y <= `y`.
Polygon ClipPolygonBelow(std::span<const Vec2> polygon, float y);
// The part with yMin <= y <= yMax; empty when the band misses the polygon or yMin >= yMax.
// A liquid band: the bottle's liquid polygon in world space, cut between the band's world
// heights, so the surface stays level however the bottle tilts.
Polygon ClipPolygonToBand(std::span<const Vec2> polygon, float yMin, float yMax);
// The same into `out` (cleared first), using `scratch`; allocates nothing once both have grown.
void ClipPolygonToBand(std::span<const Vec2> polygon, float yMin, float yMax, Polygon& out,
                       Polygon& scratch);

// The part inside a convex polygon `clip` (either winding); `subject` may be concave.
Polygon ClipPolygonToConvex(std::span<const Vec2> subject, std::span<const Vec2> clip);
void ClipPolygonToConvex(std::span<const Vec2> subject, std::span<const Vec2> clip, Polygon& out,
                         Polygon& scratch);

// ----- measures -----
// Positive when the vertices run counter-clockwise in a y-up space.
float SignedPolygonArea(std::span<const Vec2> polygon);
float PolygonArea(std::span<const Vec2> polygon);
// Even-odd rule; a point exactly on an edge may fall either way.
bool PointInPolygon(std::span<const Vec2> polygon, Vec2 point);
bool IsConvex(std::span<const Vec2> polygon);
// The smallest axis-aligned rectangle holding every vertex ({} for an empty polygon).
Rect PolygonBounds(std::span<const Vec2> polygon);

// ----- triangulation -----
// Triangles covering a simple polygon (either winding) as indices into it, three per triangle:
// a strip for convex polygons, one sweep for y-monotone ones (each horizontal line crosses the
// outline at most twice), ear clipping otherwise. Fewer than three vertices: none.
std::vector<int> Triangulate(std::span<const Vec2> polygon);
// Appends to `indices`, each index offset by `base`; allocation-free once `indices` has grown
// (ear clipping keeps its own scratch per thread).
void Triangulate(std::span<const Vec2> polygon, std::vector<int>& indices, int base = 0);

// ----- outline paths -----
// A rectangle with circular corners of `radius` (clamped to half the shorter side; 0 gives the 4
// corners), `segmentsPerCorner` steps per arc. The path starts at the max-x end of the min-y edge
// and runs toward +y first (counter-clockwise in a y-up space).
Polygon RoundedRectPath(const Rect& rect, float radius, int segmentsPerCorner = 8);
void AppendRoundedRectPath(const Rect& rect, float radius, int segmentsPerCorner, Polygon& out);

// A circle (or regular polygon) of `segments` vertices, counter-clockwise in a y-up space.
Polygon CirclePath(Vec2 center, float radius, int segments = 32);

// A round-bottomed flask: a body, shoulders curving in to a neck, an open mouth at the top. The
// origin is the middle of the bottom; y runs up to `height`. Sizes in the caller's units.
struct FlaskShape {
    float width = 0.9f;            // body
    float height = 3.2f;           // bottom to mouth
    float bottomRadius = 0.3f;     // corners of the bottom (half the width: a test tube)
    float neckWidth = 0.6f;        // the mouth; `width` or more for a straight tube
    float neckHeight = 0.3f;       // straight part of the neck below the mouth
    float shoulderHeight = 0.25f;  // the S-curve from the body's width in to the neck's
    int segments = 8;              // steps per curve
};
// Counter-clockwise in a y-up space, starting at the right end of the mouth. `inset` > 0 shrinks
// every side but the mouth by that much: the inside of a glass wall, which the liquid fills.
Polygon FlaskPath(const FlaskShape& shape, float inset = 0);

// Moves every vertex by `offset` along its miter normal (positive: outward), with the miter
// length capped at `miterLimit` times the offset. Enough for thin glass walls and feathered
// edges; a large inset of a concave shape can fold over itself.
Polygon OffsetPolygon(std::span<const Vec2> polygon, float offset, float miterLimit = 3.0f);
void OffsetPolygon(std::span<const Vec2> polygon, float offset, Polygon& out,
                   float miterLimit = 3.0f);
// Each edge by its own offset (edge i runs from vertex i to i + 1); an edge with offset 0 stays on
// its line. `out` must not be `polygon`.
void OffsetPolygonEdges(std::span<const Vec2> polygon, std::span<const float> edgeOffsets,
                        Polygon& out, float miterLimit = 3.0f);

}  // namespace engine
