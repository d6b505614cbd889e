// Reduced motion on the board: the same pours end with the same board, sooner; the slides
// between levels become a cut at the same moment; a refused bottle stands still (outlined) for
// as long as it would have shaken.
#include <gtest/gtest.h>

#include <vector>

#include "engine/accessibility.h"
#include "support/board_fixture.h"

namespace {

using testsupport::MakeLevel;

// Reduced motion is a static setting that outlives a single run, so the code here switches it off
// again when it is finished; otherwise later tests would run with it.
class ReducedMotionBoardTest : public testsupport::BoardTest {
protected:
    struct Outcome {
        std::vector<std::vector<decant::WaterLayer>> layers;
        double seconds = 0;
    };
    // Three pours, from a level's start to the last pour's end.
    Outcome PlayPours(bool reduced) {
        engine::Accessibility::SetReducedMotion(reduced);
        Play(MakeLevel({{{{1, 0}, {2, 1}, {1, 0}}}, {{{2, 0}, {1, 1}}}, {{{1, 1}}}}, 1));
        // Read after Play, so setting up the level is not part of the measured time.
        const double start = engine::Time::time();
        Move(0, 3);
        Settle();
        Move(1, 2);
        Settle();
        Move(0, 1);
        Settle();
        Outcome outcome;
        outcome.seconds = engine::Time::time() - start;
        // The layers are copied out by value because the next run's Play replaces the board they
        // came from.
        for (int i = 0; i < BottleCount(); ++i) {
            std::vector<decant::WaterLayer> layers;
            for (int k = 0; k < B(i).Layers().size(); ++k)
                layers.push_back(B(i).Layers()[k]);
            outcome.layers.push_back(layers);
        }
        engine::Accessibility::SetReducedMotion(false);
        return outcome;
    }
};

TEST_F(ReducedMotionBoardTest, PoursEndWithTheSameBoardSooner) {
    const Outcome normal = PlayPours(false);
    const Outcome reduced = PlayPours(true);
    EXPECT_EQ(reduced.layers, normal.layers);
    // Being merely faster is not enough: if the normal run takes 4 seconds, the reduced one must
    // stay under 3.
    EXPECT_LT(reduced.seconds, normal.seconds * 0.75);
}

TEST_F(ReducedMotionBoardTest, TheNextLevelCutsInWhereItWouldSlide) {
    struct Case {
        bool reduced;
        bool moves;
    } cases[] = {{false, true}, {true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reduced ? "reduced" : "normal");
        engine::Accessibility::SetReducedMotion(c.reduced);
        Play(MakeLevel({{{{4, 0}}}}, 1));
        const int builds = decant::BottlesManager::Build();
        // The old level has two bottles, one filled and one empty. This one has three, so a count
        // of 3 in the loop below marks the frame in which the new board appears.
        level = MakeLevel({{{{4, 1}}}, {{{4, 2}}}}, 1);
        board->InitBottles();
        bool moved = false;
        // -1 means not rebuilt yet. Only the first frame with the new board sets it, and if none
        // does, the comparison with scrollDuration fails.
        double rebuiltAt = -1;
        const double start = engine::Time::time();
        for (int frame = 0; frame < 60; ++frame) {
            Step();
            // Checked after each step and kept once true, since the board is back at x 0 by the
            // end in both cases.
            moved = moved || board->localPosition().x != 0;
            if (rebuiltAt < 0 && BottleCount() == 3)
                rebuiltAt = engine::Time::time() - start;
        }
        EXPECT_EQ(moved, c.moves);
        EXPECT_GT(decant::BottlesManager::Build(), builds);
        // The new board arrives after the slide-out's time either way.
        EXPECT_NEAR(rebuiltAt, board->scrollDuration, 1.5 / 60);
        EXPECT_EQ(board->localPosition().x, 0);
    }
    engine::Accessibility::SetReducedMotion(false);
}

TEST_F(ReducedMotionBoardTest, ARefusedBottleStandsStillForTheShakesLength) {
    engine::Accessibility::SetReducedMotion(true);
    Play(MakeLevel({{{{4, 0}}}, {{{4, 1}}}}, 1));
    B(0).vibration();
    ASSERT_TRUE(B(0).IsShaking());
    double shaking = 0;
    // The limit of 60 frames, one second, ends the loop even if the shaking never stops; the last
    // check then fails.
    for (int frame = 0; frame < 60 && B(0).IsShaking(); ++frame) {
        Step();
        EXPECT_EQ(B(0).rotation(), 0) << "frame " << frame;
        shaking += 1.0 / 60;
    }
    // Time is counted in whole frames, so the length may be off by up to one and a half of them,
    // 0.025 seconds.
    EXPECT_NEAR(shaking, decant::BottleController::kShakeSeconds, 1.5 / 60);
    EXPECT_FALSE(B(0).IsShaking());
    engine::Accessibility::SetReducedMotion(false);
}

}  // namespace
