// The pouring bottle's way to the pour and back: up first, then across, so it does not sweep
// diagonally through the bottles beside it; across first on the way back, then down.
#include <gtest/gtest.h>

#include <vector>

#include "board/pour_path.h"
#include "support/board_fixture.h"

namespace decant {
namespace {

using testsupport::MakeLevel;

TEST(PourPathTest, KeepsToTheHigherEndsHeightWhileMovingAcross) {
    struct Case {
        const char* name;
        engine::Vec3 from, to;
        float t;
        engine::Vec3 expected;
    };
    // Out: up 3, then across 4 (7 in all). Back: across 4, then down 3.
    const Case cases[] = {
        {"out, at the start", {0, 0, 0}, {4, 3, -1}, 0, {0, 0, 0}},
        {"out, still rising", {0, 0, 0}, {4, 3, -1}, 2.0f / 7, {0, 2, -2.0f / 7}},
        {"out, at the corner", {0, 0, 0}, {4, 3, -1}, 3.0f / 7, {0, 3, -3.0f / 7}},
        {"out, crossing", {0, 0, 0}, {4, 3, -1}, 5.0f / 7, {2, 3, -5.0f / 7}},
        {"out, at the goal", {0, 0, 0}, {4, 3, -1}, 1, {4, 3, -1}},
        {"back, crossing", {4, 3, -1}, {0, 0, 0}, 2.0f / 7, {2, 3, -5.0f / 7}},
        {"back, going down", {4, 3, -1}, {0, 0, 0}, 6.0f / 7, {0, 1, -1.0f / 7}},
        {"level ends: straight across", {0, 1, 0}, {4, 1, 0}, 0.5f, {2, 1, 0}},
        {"no distance", {1, 1, 0}, {1, 1, 0}, 0.5f, {1, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::Vec3 at = PointOnRaisedPath(c.from, c.to, c.t);
        EXPECT_NEAR(at.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(at.y, c.expected.y, 1e-5f);
        EXPECT_NEAR(at.z, c.expected.z, 1e-5f);
    }
}

class PourTravelTest : public testsupport::BoardTest {};

TEST_F(PourTravelTest, TheSourceReachesThePoursHeightBeforeItCrossesItsNeighbour) {
    // One row: the first bottle pours over the second into the third.
    Play(MakeLevel({{{{2, 0}}}, {{{4, 1}}}}, 1));
    BottleController& source = B(0);
    const engine::Vec3 start = source.position();
    Move(0, 2);
    std::vector<engine::Vec3> out;
    for (int i = 0; i < 300 && source.State() != BottleState::PourOut; ++i) {
        Step();
        out.push_back(source.position());
    }
    ASSERT_EQ(source.State(), BottleState::PourOut);
    const float height = source.position().y;
    ASSERT_GT(height, start.y + 0.5f);
    for (const engine::Vec3& at : out) {
        if (std::abs(at.x - start.x) > 0.05f) {
            EXPECT_GT(at.y, height - 0.05f) << "crossing at x " << at.x;
        }
    }
    // And back: across at that height, then down.
    std::vector<engine::Vec3> back;
    for (int i = 0; i < 600 && source.State() != BottleState::Idle; ++i) {
        Step();
        if (source.State() == BottleState::MoveBack)
            back.push_back(source.position());
    }
    ASSERT_FALSE(back.empty());
    for (const engine::Vec3& at : back) {
        if (at.y < height - 0.05f) {
            EXPECT_NEAR(at.x, start.x, 0.05f) << "going down at y " << at.y;
        }
    }
    EXPECT_EQ(source.position().xy(), start.xy());
}

}  // namespace
}  // namespace decant
