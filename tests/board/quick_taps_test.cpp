// Quick taps: a tap on a bottle that is still moving is remembered and carried out once the bottle
// is back at rest, with the outcome of a tap at that moment; without them the board ignores it.
#include <gtest/gtest.h>

#include <vector>

#include "support/board_fixture.h"

namespace decant {
namespace {

using testsupport::MakeLevel;

// Bottle 0 holds one unit of colour 1 under three of colour 0; bottle 1 is empty; bottle 2 holds
// one unit of colour 1; bottle 3 is full of colour 2. Pouring 0 into 1 and then 0 into 2 sorts
// colours 0 and 1.
LevelData TwoPourLevel() {
    return MakeLevel({{{{1, 1}, {3, 0}}}, {{}}, {{{1, 1}}}, {{{4, 2}}}}, 0);
}

class QuickTapsTest : public testsupport::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        Play(TwoPourLevel());
    }
    // Bottle 0 is away pouring its three units into bottle 1.
    void StartFirstPour() {
        Move(0, 1);
        StepFrames(10);
        ASSERT_NE(B(0).State(), BottleState::Idle);
    }
    std::vector<std::vector<std::pair<float, int>>> Board() {
        std::vector<std::vector<std::pair<float, int>>> board;
        for (auto* bottle : BottlesManager::bottleControllers()) {
            auto& layers = board.emplace_back();
            for (const WaterLayer& layer : bottle->Layers())
                layers.emplace_back(layer.Amount, layer.ColorIndex);
        }
        return board;
    }
    // Steps until bottle 0 is back at rest; the seconds that took.
    double WaitForRest() {
        double seconds = 0;
        while (B(0).State() != BottleState::Idle && seconds < 10) {
            Step();
            seconds += 1.0 / 60;
        }
        return seconds;
    }
};

TEST_F(QuickTapsTest, ATapOnTheMovingBottleIsCarriedOutWhenItRests) {
    struct Case {
        bool quickTaps;
        bool secondPourMade;  // the tap on 2 after the early tap on 0 pours 0 into 2
    };
    for (const Case& c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.quickTaps ? "quick taps" : "exact taps");
        Play(TwoPourLevel());
        board->SetQuickTaps(c.quickTaps);
        StartFirstPour();
        Tap(0);
        EXPECT_EQ(BottlesManager::PendingTap() == &B(0), c.quickTaps);
        WaitForRest();
        Step();
        EXPECT_EQ(BottlesManager::sourceBottle() == &B(0), c.quickTaps)
            << "selected the moment it rests";
        Tap(2);
        Settle();
        EXPECT_EQ(BottlesManager::MoveOpStack().size(), c.secondPourMade ? 2u : 1u);
        EXPECT_EQ(B(2).Layers().size() == 1 && B(2).TopLayer().Amount == 2, c.secondPourMade);
        // Without quick taps the early tap was lost and the tap meant for the target selected it.
        EXPECT_EQ(BottlesManager::sourceBottle() == &B(2), !c.quickTaps);
    }
}

TEST_F(QuickTapsTest, TheOutcomeIsTheSameAsTappingTheRestingBottle) {
    board->SetQuickTaps(true);
    StartFirstPour();
    Tap(0);
    WaitForRest();
    Step();
    Tap(2);
    Settle();
    const auto quick = Board();

    Play(TwoPourLevel());
    board->SetQuickTaps(false);
    Move(0, 1);
    Settle();
    Move(0, 2);
    Settle();
    EXPECT_EQ(quick, Board());
}

TEST_F(QuickTapsTest, ATapElsewhereANewBoardOrTheOptionOffForgetsTheRememberedTap) {
    board->SetQuickTaps(true);
    StartFirstPour();
    Tap(0);
    ASSERT_EQ(BottlesManager::PendingTap(), &B(0));
    Tap(2);
    EXPECT_EQ(BottlesManager::PendingTap(), nullptr) << "a tap on another bottle";
    EXPECT_EQ(BottlesManager::sourceBottle(), &B(2)) << "which does what it always did";
    WaitForRest();
    StepFrames(2);
    EXPECT_EQ(BottlesManager::sourceBottle(), &B(2)) << "nothing left to carry out";

    Play(TwoPourLevel());
    StartFirstPour();
    Tap(0);
    board->SetQuickTaps(false);
    EXPECT_EQ(BottlesManager::PendingTap(), nullptr) << "the option turned off";

    board->SetQuickTaps(true);
    Tap(0);
    board->InitBottles();
    EXPECT_EQ(BottlesManager::PendingTap(), nullptr) << "a new board";
}

TEST_F(QuickTapsTest, ARunCanFixTheTapsWhateverThePlayerChose) {
    board->SetQuickTaps(true);
    board->FixQuickTaps(false);
    EXPECT_FALSE(board->QuickTaps());
    StartFirstPour();
    Tap(0);
    EXPECT_EQ(BottlesManager::PendingTap(), nullptr);
    board->FixQuickTaps(std::nullopt);
    EXPECT_TRUE(board->QuickTaps()) << "the player's choice again";
    board->FixQuickTaps(true);
    board->SetQuickTaps(false);
    EXPECT_TRUE(board->QuickTaps());
}

}  // namespace
}  // namespace decant
