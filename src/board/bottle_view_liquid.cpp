/*
 * Turns a surface height and a list of layer amounts into horizontal cuts through a polygon of any
 * shape. SplitByArea measures the liquid with AreaBelow, then asks LevelForArea for the height of
 * each cumulative share, which that function finds by bisecting on AreaBelow. AddSurfaceWave
 * stands apart and reshapes a band that is already clipped. AreaBelow may overwrite the caller's
 * Scratch, so nothing kept there survives a call.
 */
#include "board/bottle_view_liquid.h"

#include <algorithm>
#include <cmath>

namespace decant::liquid {

namespace {

// Bisection steps: the height to 1/4096 of the bottle, far below a pixel.
constexpr int kBisectionSteps = 12;
// Points per unit of length along a wavy surface.
constexpr float kWavePointsPerUnit = 40;

}  // namespace

float AreaBelow(std::span<const engine::Vec2> polygon, float y, Scratch& scratch) {
    engine::Rect bounds = engine::PolygonBounds(polygon);
    if (y <= bounds.y)
        return 0;
    if (y >= bounds.y + bounds.h)
        return engine::PolygonArea(polygon);
    // The band starts one unit under the polygon, so only the cut at `y` trims it.
    engine::ClipPolygonToBand(polygon, bounds.y - 1, y, scratch.clipped, scratch.work);
    return engine::PolygonArea(scratch.clipped);
}

float LevelForArea(std::span<const engine::Vec2> polygon, float area, Scratch& scratch) {
    engine::Rect bounds = engine::PolygonBounds(polygon);
    float lo = bounds.y, hi = bounds.y + bounds.h;
    if (area <= 0)
        return lo;
    // Area never shrinks as height rises, so the half that holds the answer is kept. For a unit
    // square and area 0.25, the first middle 0.5 becomes `hi`, then 0.25 does, and `lo` climbs
    // toward it.
    for (int i = 0; i < kBisectionSteps; ++i) {
        float mid = (lo + hi) / 2;
        (AreaBelow(polygon, mid, scratch) < area ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

void SplitByArea(std::span<const engine::Vec2> worldInner, float surface,
                 std::span<const float> amounts, Bands& out, Scratch& scratch) {
    out = Bands();
    engine::Rect bounds = engine::PolygonBounds(worldInner);
    out.surface = surface;
    out.levels[0] = bounds.y - 1;
    float total = 0;
    for (size_t i = 0; i < amounts.size() && i < size_t(kMaxBands); ++i)
        total += std::max(amounts[i], 0.0f);
    if (total <= 0 || surface <= bounds.y || worldInner.size() < 3)
        return;
    out.area = AreaBelow(worldInner, surface, scratch);
    float below = 0;
    for (size_t i = 0; i < amounts.size() && i < size_t(kMaxBands); ++i) {
        if (amounts[i] <= 0)
            continue;
        // Amounts 1, 0, 3 give two bands, for layers 0 and 2, cut at a quarter of the area. The
        // sum repeats the additions behind `total` in the same order, so the last band reaches it.
        below += amounts[i];
        int band = out.count++;
        out.layer[size_t(band)] = int(i);
        // The last band ends exactly on the surface, whatever the rounding of the others.
        out.levels[size_t(band) + 1] =
            below >= total
                ? surface
                : std::min(surface, LevelForArea(worldInner, out.area * below / total, scratch));
    }
}

void AddSurfaceWave(const engine::Polygon& band, float top, float amplitude, float wavelength,
                    float phase, engine::Polygon& out) {
    out.clear();
    const size_t n = band.size();
    if (n < 3 || wavelength <= 0) {
        out = band;
        return;
    }
    const float k = 2 * engine::kPi / wavelength;
    for (size_t i = 0; i < n; ++i) {
        engine::Vec2 a = band[i], b = band[(i + 1) % n];
        out.push_back(a);
        // The comparison is exact, so `top` must be the very value the band was clipped at; other
        // edges are copied straight.
        if (a.y != top || b.y != top)
            continue;
        float span = b.x - a.x;
        // An edge 0.5 long gets 20 steps, hence 19 points between its ends.
        int steps = int(std::abs(span) * kWavePointsPerUnit);
        for (int s = 1; s < steps; ++s) {
            float t = float(s) / float(steps);
            float x = a.x + span * t;
            // Crests fade toward both walls, so the wave never leaves the glass.
            float envelope = std::sin(engine::kPi * t);
            out.push_back({x, top + amplitude * envelope * std::sin(k * x + phase)});
        }
    }
}

}  // namespace decant::liquid
