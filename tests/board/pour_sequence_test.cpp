/*
 * These tests step the board through game time and check bottle states just before and just after
 * each expected change. Move or Tap starts a pour, StepTo advances to a moment measured from a
 * saved start time, and the bottle controllers, the finish times and the recorded sounds are then
 * inspected. Moments within a test have to increase, since time cannot be stepped back. The
 * expected times add up from the travel, pour, return, victory and finish delays.
 */
#include <gtest/gtest.h>

#include "engine/time.h"
#include "support/board_fixture.h"

namespace decant {
namespace {

using testsupport::MakeLevel;

constexpr double kFrame = 1.0 / 60.0;

class PourSequenceTest : public testsupport::BoardTest {
protected:
    // Seconds of game time since `start`.
    double Since(double start) const { return engine::Time::time() - start; }
    // Stopping half a frame early keeps rounding in the summed time from adding a frame: 0.45 s is
    // 27 frames, even if the clock then reads slightly under 0.45. Moments count from the start,
    // so overshoot does not build up over several calls.
    void StepTo(double start, double seconds) {
        while (Since(start) < seconds - kFrame / 2)
            Step();
    }
};

// The first field is what the engine is given, the second what the test expects of it.
struct TimingCase {
    float timeScale;
    double scale;  // game seconds per real second
};

class PourTimingTest : public PourSequenceTest, public ::testing::WithParamInterface<TimingCase> {};

// Two units at the defaults: move 0.5, pour 1, return 0.5, 0.4 to the victory, 0.7 to the finish.
TEST_P(PourTimingTest, ATwoUnitPourFinishesASolvedLevelAfterThreePointOneSeconds) {
    engine::Time::SetTimeScale(GetParam().timeScale);
    Play(MakeLevel({{{{2, 0}}}, {{{2, 0}}}}, 0));
    BottleController& source = B(0);
    BottleController& target = B(1);
    double start = engine::Time::time();
    double realStart = engine::Time::realtimeSinceStartup();
    Move(0, 1);
    // No frame has run yet: the move itself must set both states and the active count at once.
    EXPECT_EQ(BottleController::ActiveBottleCount(), 1);
    EXPECT_EQ(source.State(), BottleState::MoveTo);
    EXPECT_EQ(target.State(), BottleState::PourIn);

    // The checks straddle each change: arrival at 0.5 s, end of the pour at 1.5, rest at 2.0,
    // victory at 2.4 and finish at 3.1. The gaps leave room for the longer game-time frames at
    // double speed.
    StepTo(start, 0.45);
    EXPECT_EQ(source.State(), BottleState::MoveTo);
    StepTo(start, 0.55);
    EXPECT_EQ(source.State(), BottleState::PourOut);
    StepTo(start, 1.4);
    EXPECT_EQ(source.State(), BottleState::PourOut);
    // Nine tenths of the one-second pour have passed, so an even flow leaves about 0.2 of the two
    // units.
    EXPECT_GT(source.TopLayer().Amount, 0.1f) << "still pouring";
    StepTo(start, 1.55);
    EXPECT_EQ(source.State(), BottleState::MoveBack);
    EXPECT_TRUE(source.IsEmpty());
    StepTo(start, 1.95);
    EXPECT_EQ(BottleController::ActiveBottleCount(), 1);
    StepTo(start, 2.05);
    EXPECT_EQ(source.State(), BottleState::Idle);
    EXPECT_EQ(BottleController::ActiveBottleCount(), 0);
    EXPECT_TRUE(target.CapClosed());
    EXPECT_EQ(target.State(), BottleState::PourIn) << "idle only 0.4 s later";
    StepTo(start, 2.45);
    EXPECT_EQ(target.State(), BottleState::Idle);
    // The board counts as finished at the victory step, but the finish is reported 0.7 s later, so
    // the list of finish times must still be empty.
    EXPECT_TRUE(BottlesManager::Finished());
    EXPECT_TRUE(finishTimes.empty());
    StepTo(start, 3.05);
    EXPECT_TRUE(finishTimes.empty());
    StepTo(start, 3.15);
    ASSERT_EQ(finishTimes.size(), 1u);
    // The finish can only fall on a frame, and a frame covers twice the game time at scale 2, so
    // the tolerance grows with the scale.
    EXPECT_NEAR(finishTimes[0] - start, 3.1, kFrame * GetParam().timeScale + 1e-6);
    // Real time has to shrink by the scale: 3.15 game seconds take 1.575 real seconds at scale 2.
    EXPECT_NEAR(engine::Time::realtimeSinceStartup() - realStart, 3.15 / GetParam().scale,
                kFrame + 1e-6);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Victory"), 1);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "FillUp"), 1);
}

INSTANTIATE_TEST_SUITE_P(Scales, PourTimingTest,
                         ::testing::Values(TimingCase{1, 1}, TimingCase{2, 2}),
                         [](const auto& info) {
                             // GoogleTest allows no dot in a test name, hence the cast to int.
                             // Scales such as 1 and 1.5 would end up with the same name.
                             return "TimeScale" + std::to_string(int(info.param.timeScale));
                         });

TEST_F(PourSequenceTest, TheSourceTiltsTowardsTheTargetAndComesBackUpright) {
    Play(MakeLevel({{{{2, 0}}}, {{{1, 1}}}, {{{1, 2}}}, {{{1, 1}}}}, 1));
    // The tilt direction depends on the side of the centre the target stands on, so the layout is
    // checked before the moves rely on it.
    ASSERT_LT(B(1).position().x, 0);
    ASSERT_GT(B(4).position().x, 0);
    Move(0, 4);  // right of the centre: clockwise, over the right lip
    Move(3, 1);  // left of it: counter-clockwise, over the left lip
    // At 0.6 s both sources have arrived (0.5 s), and even the one-unit pour runs until 1.0 s, so
    // both are caught tilted at the target.
    StepSeconds(0.6);
    EXPECT_LT(B(0).localRotation(), -10);
    EXPECT_GT(B(3).localRotation(), 10);
    engine::Vec3 rightLip = B(0).topRightPivot()->position();
    // The pouring lip, not the bottle's own position, is held about two units above the target's
    // position. The sideways offsets differ: 0.12 to the left for the right lip, 0.1 to the right
    // for the left lip.
    EXPECT_NEAR(rightLip.x, B(4).position().x - 0.12f, 0.01f);
    EXPECT_NEAR(rightLip.y, B(4).position().y + 2, 0.01f);
    engine::Vec3 leftLip = B(3).topLeftPivot()->position();
    EXPECT_NEAR(leftLip.x, B(1).position().x + 0.1f, 0.01f);
    EXPECT_NEAR(leftLip.y, B(1).position().y + 2, 0.01f);
    EXPECT_NEAR(B(3).position().z, B(1).position().z - 1, 1e-4f);
    Settle();
    EXPECT_FLOAT_EQ(B(3).localRotation(), 0);
    EXPECT_EQ(B(3).position(), B(3).originPos());
    EXPECT_NEAR(B(1).TopLayer().Amount, 2, 1e-4f);
}

// The target closes and comes to rest on account of its last arriving source, not its first. It
// starts with two units and gets one from each source, which makes the four that fill it.
TEST_F(PourSequenceTest, TwoSourcesIntoOneTargetEndTogether) {
    Play(MakeLevel({{{{1, 0}}}, {{{1, 0}}}, {{{2, 0}}}}, 0));
    BottleController& target = B(2);
    double start = engine::Time::time();
    Move(0, 2);
    StepSeconds(0.3);
    Move(1, 2);
    EXPECT_EQ(target.pourInBottleCount(), 2);
    // The first source (one unit) is back at rest after 1.5 s, the second 0.3 s later.
    StepTo(start, 1.6);
    EXPECT_EQ(B(0).State(), BottleState::Idle);
    EXPECT_EQ(target.pourInBottleCount(), 1);
    EXPECT_EQ(target.State(), BottleState::PourIn);
    EXPECT_TRUE(target.IsFull());
    EXPECT_FALSE(target.CapClosed()) << "full already, but the second pour is still arriving";
    StepTo(start, 1.85);
    EXPECT_EQ(target.pourInBottleCount(), 0);
    EXPECT_TRUE(target.CapClosed());
    EXPECT_EQ(target.State(), BottleState::PourIn);
    // Closing the cap is not the finish: the board is done only when the target's delayed step has
    // run, 0.4 s after a source is back.
    EXPECT_FALSE(BottlesManager::Finished());
    // The first pour's delayed step finds nothing arriving any more.
    StepTo(start, 1.95);
    EXPECT_EQ(target.State(), BottleState::Idle);
    EXPECT_TRUE(BottlesManager::Finished());
    Settle();
    EXPECT_NEAR(target.TopLayer().Amount, 4, 1e-4f);
    EXPECT_EQ(finishTimes.size(), 1u) << "one finish for the two pours";
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Victory"), 1);
}

TEST_F(PourSequenceTest, ALateStepOfAnEarlierSourceLeavesTheTargetsOwnPourAlone) {
    // Three single units leave bottle 2 short of full after both pours, so it can still become a
    // source itself.
    Play(MakeLevel({{{{1, 0}}}, {{{1, 0}}}, {{{1, 0}}}}, 1));
    double start = engine::Time::time();
    Move(0, 2);
    StepTo(start, 0.3);
    Move(1, 2);
    // Bottle 2 comes to rest with the first source's step at 1.9 s and pours on at once; the
    // second source's step at 2.2 s finds it away pouring.
    StepTo(start, 1.95);
    ASSERT_EQ(B(2).State(), BottleState::Idle);
    Move(2, 3);
    // Bottle 2 left at about 1.95 s and travels until about 2.45, so at 2.3 s it must still be on
    // its way. A step at 2.2 s that set it idle would show here.
    StepTo(start, 2.3);
    EXPECT_EQ(B(2).State(), BottleState::MoveTo);
    Settle();
    EXPECT_NEAR(B(3).TopLayer().Amount, 3, 1e-4f);
    EXPECT_TRUE(B(2).IsEmpty());
}

// The total is 0.5 + 1.0 + 1.1 = 2.6 s for two units. The tap runs for the first second, the
// bottle is at rest at 1.5, and the last 1.1 s lead to the finish.
TEST_F(PourSequenceTest, ATapPourTakesMoveDurationPlusPourTimePlusOnePointOne) {
    // Bottle 0 drains into bottle 2 below it, which completes the board.
    LevelData walled = MakeLevel({{{{2, 1}}, BottleType::Tap}, {{{4, 2}}}, {{{2, 1}}}}, 1);
    walled.hasDividingWall = true;
    // The list is held at exactly four bottles, which places bottle 2 below bottle 0; the drain in
    // this test depends on that layout.
    walled.BottleData.resize(4);
    Play(walled);
    double start = engine::Time::time();
    Tap(0, true);
    // The tap state is checked after one frame, unlike a pour over the lip, whose states are
    // checked straight after the move.
    StepFrames(1);
    EXPECT_EQ(B(0).State(), BottleState::PourViaTap);
    StepTo(start, 0.95);
    EXPECT_EQ(B(0).State(), BottleState::PourViaTap);
    StepTo(start, 1.05);
    EXPECT_EQ(B(0).State(), BottleState::MoveBack);
    StepTo(start, 1.55);
    EXPECT_EQ(BottleController::ActiveBottleCount(), 0);
    StepTo(start, 2.55);
    EXPECT_TRUE(finishTimes.empty());
    StepTo(start, 2.65);
    ASSERT_EQ(finishTimes.size(), 1u);
    EXPECT_NEAR(finishTimes[0] - start, 2.6, kFrame + 1e-6);
}

}  // namespace
}  // namespace decant
