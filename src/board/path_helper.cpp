/*
 * Builds smooth curves through a list of points and samples them for way points, length or debug
 * lines. Each sampler first lets PathControlPointGenerator add a control point at both ends,
 * because Interp needs one neighbour on either side of a section. It then walks t from 0 to 1 in
 * equal steps, which are equal in t and not in distance.
 */
#include "board/path_helper.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/shapes.h"

namespace decant {

namespace {

float Distance(engine::Vec3 a, engine::Vec3 b) {
    engine::Vec3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

// Samples per input point for the length and the debug drawing.
constexpr int kSamplesPerPoint = 20;
constexpr float kDebugLineWidth = 0.02f;

}  // namespace

std::vector<engine::Vec3> PathHelper::PathControlPointGenerator(
    std::span<const engine::Vec3> path) {
    std::vector<engine::Vec3> points(path.begin(), path.end());
    size_t n = path.size();
    if (n < 2)
        return points;
    // With first points (0,0) and (1,0) the added start is (-1,0), so the curve leaves the first
    // point heading for the second.
    points.insert(points.begin(), path[0] + (path[0] - path[1]));
    points.push_back(path[n - 1] + (path[n - 1] - path[n - 2]));
    // For a closed path A, B, C, A the ends become C and B, giving C, A, B, C, A, B. The curve
    // then passes through A without a corner.
    if (path[0] == path[n - 1]) {
        points.front() = path[n - 2];
        points.back() = path[1];
    }
    return points;
}

engine::Vec3 PathHelper::Interp(std::span<const engine::Vec3> pts, float t) {
    if (pts.size() < 4)
        return pts.empty() ? engine::Vec3() : pts[pts.size() / 2];
    t = engine::Clamp01(t);
    // Four control points span one section, and each further point adds one. Five points give 2
    // sections, so t = 0.75 scales to 1.5: section 1 at u = 0.5. At t = 1 the floor gives 2, which
    // min brings back to 1 with u = 1; without it, d would be read past the end.
    int sections = int(pts.size()) - 3;
    int current = std::min(int(std::floor(t * float(sections))), sections - 1);
    float u = t * float(sections) - float(current);
    engine::Vec3 a = pts[size_t(current)], b = pts[size_t(current + 1)];
    engine::Vec3 c = pts[size_t(current + 2)], d = pts[size_t(current + 3)];
    float u2 = u * u, u3 = u2 * u;
    // At u = 0 this reduces to b and at u = 1 to c, so neighbouring sections meet exactly at the
    // input points.
    return ((a * -1 + b * 3 - c * 3 + d) * u3 + (a * 2 - b * 5 + c * 4 - d) * u2 + (c - a) * u +
            b * 2) *
           0.5f;
}

void PathHelper::GetWayPoints(std::span<const engine::Vec3> points, int amountRadio,
                              std::vector<engine::Vec3>& wayPoints) {
    if (points.size() < 2) {
        engine::Log::Info("points is empty!");
        return;
    }
    std::vector<engine::Vec3> control = PathControlPointGenerator(points);
    // There is one section between each two neighbouring points, so each gets amountRadio samples.
    // Three points with amountRadio 4 give 8, the fourth at t = 0.5 on the middle point. The start
    // itself is not appended, and an amountRadio of 0 or less appends nothing.
    int count = amountRadio * (int(points.size()) - 1);
    for (int i = 1; i <= count; ++i)
        wayPoints.push_back(Interp(control, float(i) / float(count)));
}

float PathHelper::PathLength(std::span<const engine::Vec3> path) {
    if (path.size() < 2)
        return 0;
    std::vector<engine::Vec3> control = PathControlPointGenerator(path);
    int steps = int(path.size()) * kSamplesPerPoint;
    float length = 0;
    engine::Vec3 previous = Interp(control, 0);
    for (int i = 1; i <= steps; ++i) {
        engine::Vec3 next = Interp(control, float(i) / float(steps));
        // Adding up straight chords slightly underestimates a curved path. Three points give 60
        // steps, 30 to a section.
        length += Distance(previous, next);
        previous = next;
    }
    return length;
}

void PathHelper::DrawPathHelper(const engine::DrawContext& context,
                                std::span<const engine::Vec3> path, engine::Color color) {
    if (path.size() < 2)
        return;
    std::vector<engine::Vec3> control = PathControlPointGenerator(path);
    int steps = int(path.size()) * kSamplesPerPoint;
    engine::Vec3 previous = Interp(control, 0);
    for (int i = 1; i <= steps; ++i) {
        engine::Vec3 next = Interp(control, float(i) / float(steps));
        // Only x and y are drawn; a path's depth does not show.
        engine::StrokeLine(context, {}, previous.xy(), next.xy(), kDebugLineWidth, color);
        previous = next;
    }
}

}  // namespace decant
