#pragma once

#include <array>
#include <span>

#include "engine/geometry.h"
#include "engine/math.h"

// The geometry of the liquid in a bottle of any shape and tilt, in world space: the surface is a
// horizontal line at the height the bottle's band rules give, and the layers below it divide the
// liquid's area in proportion to their amounts, so every band stays level and keeps its share
// however the glass turns.
namespace decant::liquid {

inline constexpr int kMaxBands = 4;

struct Bands {
    int count = 0;  // bands with liquid (layers with an amount above zero, bottom first)
    // levels[0] lies below the liquid; band i fills from levels[i] to levels[i + 1].
    std::array<float, kMaxBands + 1> levels{};
    std::array<int, kMaxBands> layer{};  // the layer index of each band
    float area = 0;                      // the whole liquid's area
    float surface = 0;                   // the world height of the surface
};

// Reusable scratch space, so a frame allocates nothing once it has grown.
struct Scratch {
    engine::Polygon clipped, work;
};

// The area of `polygon` at or below world height `y`.
float AreaBelow(std::span<const engine::Vec2> polygon, float y, Scratch& scratch);
// The height below which `area` of `polygon` lies (by bisection to a thousandth of the height).
float LevelForArea(std::span<const engine::Vec2> polygon, float area, Scratch& scratch);
// The liquid of `worldInner` (the bottle's liquid room in world space) below `surface`, split
// among the layers' `amounts` (bottom first; at most kMaxBands are used).
void SplitByArea(std::span<const engine::Vec2> worldInner, float surface,
                 std::span<const float> amounts, Bands& out, Scratch& scratch);

// Replaces the straight cut along y = `top` of a band with a gentle wave whose crests fade out
// toward the walls. `phase` in radians moves it along.
void AddSurfaceWave(const engine::Polygon& band, float top, float amplitude, float wavelength,
                    float phase, engine::Polygon& out);

}  // namespace decant::liquid
