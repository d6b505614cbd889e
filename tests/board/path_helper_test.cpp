/*
 * Checks curves through lists of points on paths small enough to work out by hand.
 * PathControlPointGenerator adds a point at each end, and Interp reads its result at a given t.
 * GetWayPoints, PathLength and DrawPathHelper are given the plain path instead.
 */
#include "board/path_helper.h"

#include <gtest/gtest.h>

#include "support/engine_fixture.h"
#include "support/recording_renderer.h"

namespace decant {
namespace {

using engine::Vec3;

void ExpectNear(Vec3 a, Vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4) << what;
}

TEST(PathHelperTest, ControlPointsExtrapolateTheEndsOrCloseALoop) {
    const Vec3 open[] = {{0, 0}, {1, 0}, {3, 2}};
    auto points = PathHelper::PathControlPointGenerator(open);
    ASSERT_EQ(points.size(), 5u);
    ExpectNear(points[0], {-1, 0}, "first + (first - second)");
    ExpectNear(points[4], {5, 4}, "last + (last - second-to-last)");
    ExpectNear(points[2], {1, 0}, "the path's own points in between");

    // The first and last points are equal, which marks a loop, so the added points come from the
    // other end of the path.
    const Vec3 loop[] = {{0, 0}, {2, 0}, {2, 2}, {0, 0}};
    auto closed = PathHelper::PathControlPointGenerator(loop);
    ASSERT_EQ(closed.size(), 6u);
    ExpectNear(closed[0], {2, 2}, "the point before the last");
    ExpectNear(closed[5], {2, 0}, "the second point");
}

TEST(PathHelperTest, TheSplinePassesThroughEveryPointOfThePath) {
    const Vec3 path[] = {{0, 0}, {1, 2}, {3, 2}, {4, 0}};
    auto points = PathHelper::PathControlPointGenerator(path);
    // Three sections: t = k / 3 lands on path point k.
    for (int k = 0; k < 4; ++k)
        ExpectNear(PathHelper::Interp(points, float(k) / 3), path[k], "on a path point");
    // A straight, evenly spaced path is walked at an even pace.
    const Vec3 line[] = {{0, 0}, {1, 0}, {2, 0}};
    auto straight = PathHelper::PathControlPointGenerator(line);
    // The path has two sections, so t = 0.25 lies halfway through the first, at x = 0.5.
    ExpectNear(PathHelper::Interp(straight, 0.25f), {0.5f, 0}, "a quarter along");
    ExpectNear(PathHelper::Interp(straight, 2.0f), {2, 0}, "t past 1 stays at the end");
}

// The base fixture supplies the log that the test reads.
class PathHelperLogTest : public testsupport::EngineTest {};

TEST_F(PathHelperLogTest, WayPointsAreRadioTimesTheSectionsEndingOnTheLastPoint) {
    const Vec3 path[] = {{0, 0}, {1, 1}, {2, 0}};
    std::vector<Vec3> wayPoints{{9, 9}};
    PathHelper::GetWayPoints(path, 5, wayPoints);
    ASSERT_EQ(wayPoints.size(), 1u + 10u) << "appended after what the list held";
    ExpectNear(wayPoints.back(), {2, 0}, "t = 1");
    // Index 0 holds the older point, so index 5 is the fifth of ten samples: t = 5/10.
    ExpectNear(wayPoints[5], {1, 1}, "t = 1/2: the middle point");

    // A single point has no section to sample, so the list stays as it was and a message is
    // logged.
    std::vector<Vec3> untouched{{7, 7}};
    const Vec3 single[] = {{0, 0}};
    PathHelper::GetWayPoints(single, 5, untouched);
    EXPECT_EQ(untouched.size(), 1u);
    EXPECT_TRUE(log.Contains("points is empty!"));
}

TEST(PathHelperTest, LengthSumsTheSamplesAndTheDebugDrawUsesThem) {
    const Vec3 line[] = {{0, 0}, {3, 0}, {6, 0}};
    EXPECT_NEAR(PathHelper::PathLength(line), 6, 1e-3);
    const Vec3 arc[] = {{0, 0}, {1, 1}, {2, 0}};
    // The two chords measure the square root of 2 each, about 2.83 together, and a curve through
    // the same points cannot be shorter.
    EXPECT_GT(PathHelper::PathLength(arc), 2 * std::sqrt(2.0f) - 1e-3f) << "longer than chords";

    testsupport::RecordingRenderer renderer;
    engine::DrawContext context{renderer, engine::Affine2::Scale({100, 100})};
    PathHelper::DrawPathHelper(context, line, engine::Color::White());
    // Three points give 60 segments, each drawn as one geometry entry.
    EXPECT_EQ(renderer.geometry.size(), 3u * 20u) << "n * 20 segments between n * 20 + 1 samples";
}

}  // namespace
}  // namespace decant
