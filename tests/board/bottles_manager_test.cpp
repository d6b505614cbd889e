/*
 * Checks the rules that span the whole board: selecting and pouring, refusals, the wall and its
 * taps, undo, the step allowance, extra bottles and rebuilding. An accepted move goes on the move
 * stack and changes the destination totals at once, while the layers follow frame by frame, so
 * tests read the stack right after Move and the layers after Settle. Selection, guide flags, hooks
 * and stack are reached through BottlesManager itself and not through a bottle. Hooks and counters
 * stand in for the game around the board and record what it is told.
 */
#include <gtest/gtest.h>

#include "board/game_content.h"
#include "board/game_events.h"
#include "engine/messenger.h"
#include "support/board_fixture.h"

namespace decant {
namespace {

using testsupport::MakeLevel;
using testsupport::TestBottle;

class BottlesManagerTest : public testsupport::BoardTest {};

TEST_F(BottlesManagerTest, APourMovesOnlyWhatFitsAndCapsTheCompletedTarget) {
    Play(MakeLevel({{{{3, 0}}}, {{{2, 0}}}}, 1));
    Move(0, 1);
    ASSERT_EQ(BottlesManager::MoveOpStack().size(), 1u);
    // Bottle 1 holds 2 of 4 units, so only 2 of the 3 offered fit and 1 stays behind.
    EXPECT_EQ(BottlesManager::MoveOpStack().back().Amount, 2);
    EXPECT_EQ(B(1).DestTotalAmount(), 4) << "the destination changes when the pour starts";
    EXPECT_EQ(B(0).DestTotalAmount(), 1);
    Settle();
    EXPECT_NEAR(B(0).TopLayer().Amount, 1, 1e-4f);
    EXPECT_NEAR(B(1).TopLayer().Amount, 4, 1e-4f);
    // Compared without a tolerance: adding liquid frame by frame must not carry the sum past the
    // capacity, even slightly.
    EXPECT_LE(B(1).Value().LayerTotal(), 4.0f);
    EXPECT_TRUE(B(1).CapClosed());
    EXPECT_TRUE(B(1).cap()->activeSelf());
    EXPECT_EQ(BottleController::ActiveBottleCount(), 0);
}

TEST_F(BottlesManagerTest, PourAmountsRoundHalfToEven) {
    struct Case {
        float surface;
        float expected;
    };
    // Both values lie half-way between whole units and go to the even one: 2.5 gives 2 and 3.5
    // gives 4. Rounding halves up would give 3 for the first. The target is empty, so its room
    // does not limit the amount.
    for (Case c : {Case{2.5f, 2}, Case{3.5f, 4}}) {
        // Fractional layers arise only from interrupted pours; the level is built directly.
        Play(MakeLevel({{{{4 - c.surface, 1}, {c.surface, 0}}}}, 1));
        Move(0, 1);
        ASSERT_FALSE(BottlesManager::MoveOpStack().empty()) << c.surface;
        EXPECT_EQ(BottlesManager::MoveOpStack().back().Amount, c.expected) << c.surface;
        Settle();
    }
}

TEST_F(BottlesManagerTest, SelectionRules) {
    Play(MakeLevel({{{{2, 0}}}, {{{4, 1}}}, {{{2, 0}}, BottleType::Lock}}, 1));
    // Tapping the selected bottle again lowers it and selects nothing.
    Tap(0);
    EXPECT_EQ(BottlesManager::sourceBottle(), &B(0));
    Tap(0);
    EXPECT_EQ(BottlesManager::sourceBottle(), nullptr);
    // A lock bottle changes nothing, with or without a selection.
    Tap(2);
    EXPECT_EQ(BottlesManager::sourceBottle(), nullptr);
    // Bottle 2 has the same colour on top and room for 2 units, so only its Lock kind can be what
    // stops this pour.
    Tap(0);
    Tap(2);
    EXPECT_EQ(BottlesManager::sourceBottle(), &B(0));
    EXPECT_TRUE(BottlesManager::MoveOpStack().empty());
    // A bottle full of one colour ignores taps; an empty one takes the selected pour.
    Tap(1);
    EXPECT_EQ(BottlesManager::sourceBottle(), &B(0));
    Tap(3);
    EXPECT_EQ(BottlesManager::sourceBottle(), nullptr);
    EXPECT_EQ(BottlesManager::MoveOpStack().size(), 1u);
    Settle();
    EXPECT_NEAR(B(3).TopLayer().Amount, 2, 1e-4f);
}

TEST_F(BottlesManagerTest, RefusedPoursSetTheGuideFlags) {
    Play(MakeLevel({{{{2, 0}}}, {{{2, 1}}}, {{{1, 0}, {3, 1}}}}, 1));
    int guideCalls = 0;
    BottlesManager::Hooks().bottleGuideDisplay = [&] { ++guideCalls; };
    Move(0, 1);
    EXPECT_TRUE(BottlesManager::IsColorWrong());
    EXPECT_FALSE(BottlesManager::IsBottleFull());
    StepSeconds(0.5);
    // Bottle 2 is full (1 + 3 = 4) and also shows another colour on top; a pour into it must still
    // set the full flag. The accepted pour into bottle 3 then clears both flags, and the guide
    // hook runs once for each of the three attempts.
    Move(0, 2);
    EXPECT_TRUE(BottlesManager::IsBottleFull());
    EXPECT_TRUE(log.Contains("IsBottleFull"));
    StepSeconds(0.5);
    Move(0, 3);
    EXPECT_FALSE(BottlesManager::IsBottleFull());
    EXPECT_FALSE(BottlesManager::IsColorWrong());
    EXPECT_EQ(guideCalls, 3);
}

// Eight bottles split by a wall: 0..3 above, 4..7 below.
class DividingWallTest : public testsupport::BoardTest {
protected:
    // Each half has four positions, so the bottle below position i is i + 4. Bottle 1, the only
    // tap bottle, holds 1 unit of colour 1 under 2 units of colour 0 and drains into the empty
    // bottle 5.
    void SetUp() override {
        BoardTest::SetUp();
        LevelData walled = MakeLevel(
            {{{{1, 2}, {2, 0}}}, {{{1, 1}, {2, 0}}, BottleType::Tap}, {{{4, 3}}}, {{{2, 2}}}}, 4,
            PlayType::Tap);
        walled.hasDividingWall = true;
        walled.BottleData.resize(8);  // the lower half's entries carry only their kind
        Play(walled);
    }
};

TEST_F(DividingWallTest, APourAcrossTheWallIsRefusedWithoutTheColourFlag) {
    ASSERT_EQ(BottleCount(), 8);
    // Both flags start as true so that the refusal's effect on each can be told apart: it clears
    // the full flag and leaves the colour flag as it was.
    BottlesManager::SetIsBottleFull(true);
    BottlesManager::SetIsColorWrong(true);
    Move(1, 5);
    EXPECT_TRUE(BottlesManager::MoveOpStack().empty());
    EXPECT_FALSE(BottlesManager::IsBottleFull());
    EXPECT_TRUE(BottlesManager::IsColorWrong());
    EXPECT_TRUE(B(5).isVibration());
    EXPECT_EQ(board->tapWall()->activeSelf(), true);
    ASSERT_EQ(BottlesManager::pipes().size(), 1u);
    EXPECT_EQ(board->tapBottleIndex(), std::vector<int>{1});
}

TEST_F(DividingWallTest, TheTapDrainsTheBottomLayerIntoTheBottleBelow) {
    int hides = 0;
    BottlesManager::Hooks().bottleTapGuideHide = [&] { ++hides; };
    Tap(1, true);
    // One tap on the tap itself is a whole move; no bottle has to be selected first.
    ASSERT_EQ(BottlesManager::MoveOpStack().size(), 1u);
    const BottleMoveData& move = BottlesManager::MoveOpStack().back();
    EXPECT_TRUE(move.isTap);
    EXPECT_EQ(move.Target, &B(5));
    EXPECT_EQ(move.ColorIndex, 1);
    EXPECT_EQ(BottlesManager::sourceBottle(), nullptr) << "a tap move does not select";
    EXPECT_EQ(hides, 1);
    EXPECT_EQ(B(1).look().tapSpriteIndex, 0);
    StepFrames(8);
    EXPECT_NE(B(1).look().tapSpriteIndex, 0) << "the tap animation runs";
    Settle();
    EXPECT_EQ(B(5).TopLayer().ColorIndex, 1);
    ASSERT_EQ(B(1).Layers().size(), 1);
    EXPECT_EQ(B(1).TopLayer().ColorIndex, 0);
    EXPECT_EQ(B(1).originPos(), B(1).position()) << "a tap bottle drains in place";
    // A refused tap move does nothing visible, and the bottle stays selectable.
    Tap(3, true);
    // Bottle 3 is not a tap bottle, so its tap move is refused, but without the shake that a
    // refused pour gives its target.
    EXPECT_FALSE(B(3).isVibration());
}

TEST_F(BottlesManagerTest, TheStepAllowanceFailsOnTheTenthMoveAndASolvingMoveStillFinishes) {
    LevelData steps = MakeLevel({{{{2, 0}}}, {{{2, 0}}}}, 1);
    steps.restrictType = RestrictType::Steps;
    steps.steps = 10;
    inChallenge = true;
    int counterUpdates = 0;
    BottlesManager::Hooks().updateChallengeSteps = [&] { ++counterUpdates; };
    Play(steps);
    // Nine moves shuttle bottle 0's red between bottles 0 and 2; the tenth completes bottle 1.
    for (int i = 0; i < 9; ++i) {
        // i runs from 0 to 8, five trips out and four back, so colour 0 ends up in bottle 2. The
        // tenth move then takes it to bottle 1, where 2 + 2 = 4 completes the bottle.
        if (i % 2 == 0) {
            Move(0, 2);
        } else {
            Move(2, 0);
        }
        EXPECT_EQ(failedPageOpened, 0) << "move " << i + 1;
        Settle();
    }
    Move(2, 1);
    EXPECT_EQ(failedPageOpened, 1) << "opened as the tenth move is accepted";
    EXPECT_EQ(counterUpdates, 10);
    // The allowance is checked when a move is accepted, the solved board only once its pour has
    // ended, so the same move opens the failed page first and still finishes the level later.
    EXPECT_TRUE(finishTimes.empty());
    Settle();
    EXPECT_EQ(finishTimes.size(), 1u);
}

TEST_F(BottlesManagerTest, UndoTakesTheCapOffAndDoesNotTouchTheSelection) {
    Play(MakeLevel({{{{2, 0}}}, {{{2, 0}}}, {{{3, 1}}}}, 1));
    Move(0, 1);
    Settle();
    ASSERT_TRUE(B(1).CapClosed());
    Tap(2);
    board->Undo();
    EXPECT_FALSE(B(1).CapClosed());
    EXPECT_FALSE(B(1).cap()->activeSelf());
    // The cap must be back at its open position straight after Undo, as no frames are stepped in
    // between.
    EXPECT_EQ(B(1).cap()->localPosition(), B(1).Find("capOpenPos")->localPosition());
    EXPECT_NEAR(B(0).TopLayer().Amount, 2, 1e-4f);
    EXPECT_NEAR(B(1).TopLayer().Amount, 2, 1e-4f);
    EXPECT_EQ(BottlesManager::sourceBottle(), &B(2));
    EXPECT_FALSE(BottlesManager::CanUndo());
}

TEST_F(BottlesManagerTest, ARestartAfterTwoExtraBottlesHasOne) {
    Play(MakeLevel({{{{2, 0}, {2, 1}}}, {{{2, 1}, {2, 0}}}}, 1));
    board->AddEmptyBottle();
    board->AddEmptyBottle();
    EXPECT_EQ(BottleCount(), 5);
    EXPECT_TRUE(B(4).IsEmpty());
    EXPECT_TRUE(B(4).extraBottleAnim.IsActive()) << "the new, last bottle pulses";
    StepSeconds(0.4);
    EXPECT_GT(B(4).localScale().x, 1.0f);
    Tap(4);
    EXPECT_EQ(B(4).localScale().x, 1.0f) << "the first tap stops the pulse";
    board->ResetBottles();
    StepSeconds(0.7);
    // The level's 3 bottles plus one extra, although two were added: what survives the reset is a
    // yes-or-no flag, not a count.
    EXPECT_EQ(BottleCount(), 4);
    EXPECT_TRUE(BottlesManager::ExtraEmptyBottleGetted());
}

TEST_F(BottlesManagerTest, ANewBoardAfterAPulsingExtraBottleHasEveryBottleAtItsSize) {
    Play(MakeLevel({{{{2, 0}, {2, 1}}}, {{{2, 1}, {2, 0}}}}, 1));
    board->AddEmptyBottle();
    StepSeconds(0.4);
    ASSERT_GT(B(3).localScale().x, 1.02f) << "half-way through a pulse";
    // The next level, whose board has no extra bottle: the pool hands the pulsed one out again.
    BottlesManager::SetExtraEmptyBottleGetted(false);
    // Four bottles again, so position 3, where the pulsing extra bottle stood, is also in use on
    // this board.
    Play(MakeLevel({{{{2, 0}, {2, 1}}}, {{{2, 1}, {2, 0}}}, {{{4, 2}}}, {{{4, 3}}}}, 0));
    for (int i = 0; i < BottleCount(); ++i)
        EXPECT_EQ(B(i).localScale().x, 1.0f) << "bottle " << i;
}

TEST_F(BottlesManagerTest, TheBoardSlidesOutRebuildsAndSlidesIn) {
    Play(MakeLevel({{{{2, 0}}}}, 1));
    Move(0, 1);
    // Called while the pour is still running, so the rebuild has to drop the move and the
    // half-poured liquid. The position is then sampled at 0.15 s (out to the left), 0.35 s (coming
    // in from the right) and 0.65 s (at rest).
    board->InitBottles();
    EXPECT_TRUE(BottlesManager::MoveOpStack().empty());
    StepSeconds(0.15);
    EXPECT_LT(board->localPosition().x, -1);
    StepSeconds(0.2);
    EXPECT_GT(board->localPosition().x, 1) << "rebuilt and coming back in from the right";
    EXPECT_EQ(sounds.back(), "PopUp");
    StepSeconds(0.3);
    EXPECT_EQ(board->localPosition().x, 0);
    EXPECT_NEAR(B(0).TopLayer().Amount, 2, 1e-4f) << "the level is back as it started";
    EXPECT_EQ(BottleController::ActiveBottleCount(), 0) << "the cut-short pour no longer counts";
}

TEST_F(BottlesManagerTest, TheFirstLevelCountsTaps) {
    curLevelIndex = 0;
    std::vector<int> counts;
    engine::Messenger::AddListener(decant::events::OnFirstGuideUpdate,
                                   [&](int n) { counts.push_back(n); });
    Play(MakeLevel({{{{2, 0}}}}, 1));
    Tap(0);  // select
    Tap(1);  // pour
    Tap(1);  // receiving: not selected, still counted
    Settle();
    Tap(1);  // select
    Tap(1);  // lowering the selected bottle ends the tap early, uncounted
    // Listeners get the number of taps counted before the current one, so the first tap sends 0.
    // Four of the five taps count, which leaves firstClick at 4.
    EXPECT_EQ(counts, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(BottlesManager::firstClick(), 4);
}

TEST_F(BottlesManagerTest, AStuckBoardIsReportedWhenAPourEnds) {
    Play(MakeLevel({{{{2, 2}, {1, 0}}}, {{{3, 1}, {1, 0}}}, {{{4, 3}}}}, 0));
    // Bottle 0 has room for 4 - 3 = 1 unit and takes colour 0 from bottle 1. After that bottles 0
    // and 2 are full, and bottle 1, the only one with room, shows colour 1, which matches neither
    // of their surfaces.
    Move(1, 0);
    Settle();
    EXPECT_EQ(noStepsCount, 1);
    EXPECT_TRUE(finishTimes.empty()) << "stuck is not the end of the level";
}

TEST_F(BottlesManagerTest, BadInputIsLoggedAndIgnored) {
    Play(MakeLevel({{{{2, 0}}}}, 1));
    board->CheckHitBottle(nullptr);
    BottleController stray;
    board->CheckHitBottle(&stray);
    EXPECT_TRUE(log.Contains("not on the board"));
    board->Undo();
    EXPECT_TRUE(log.Contains("no move to take back"));
    // Undo while a bottle moves would count the liquid in flight twice.
    Move(0, 1);
    board->Undo();
    EXPECT_TRUE(log.Contains("refused while a bottle is moving"));
    EXPECT_EQ(BottlesManager::MoveOpStack().size(), 1u);
    Settle();
    EXPECT_NEAR(B(1).TopLayer().Amount, 2, 1e-4f);
}

TEST_F(BottlesManagerTest, ABoardWithoutHooksStillPlays) {
    BottlesManager::Hooks() = BoardHooks();
    // The level itself reaches the board through this hook, so it is the one that has to be put
    // back before Play.
    BottlesManager::Hooks().levelData = [this] { return &level; };
    Play(MakeLevel({{{{2, 0}}}, {{{2, 0}}}}, 0));
    Move(0, 1);
    Settle();
    EXPECT_TRUE(BottlesManager::IsDone());
    EXPECT_TRUE(BottlesManager::Finished());
    EXPECT_TRUE(log.Contains("BoardHooks: finishLevel is not set"));
}

}  // namespace
}  // namespace decant
