#pragma once

#include <span>
#include <vector>

#include "engine/color.h"
#include "engine/math.h"
#include "engine/render.h"

namespace decant {

// Catmull-Rom paths through a list of points (a debugging and authoring aid; no game step moves
// along one).
class PathHelper {
public:
    // The points with one extrapolated control point added at each end: first + (first - second)
    // and last + (last - second-to-last). A path whose first and last points coincide is closed:
    // the added start repeats the point before the last, the added end the second point.
    // Fewer than two points come back unchanged.
    static std::vector<engine::Vec3> PathControlPointGenerator(std::span<const engine::Vec3> path);
    // The Catmull-Rom spline through the inner control points at t in 0..1 (clamped).
    static engine::Vec3 Interp(std::span<const engine::Vec3> controlPoints, float t);
    // Appends amountRadio * (n - 1) points of the spline through `points`, at t = i / that count
    // for i from 1 (so the last is the path's end). Fewer than two points: the log line
    // "points is empty!" and no change.
    static void GetWayPoints(std::span<const engine::Vec3> points, int amountRadio,
                             std::vector<engine::Vec3>& wayPoints);
    // Length of the spline through `path`, summed over n * 20 + 1 samples.
    static float PathLength(std::span<const engine::Vec3> path);
    // The same samples as debug lines in the world.
    static void DrawPathHelper(const engine::DrawContext& context,
                               std::span<const engine::Vec3> path, engine::Color color);
};

}  // namespace decant
