// Pours that meet in one bottle while both run. The animation moves liquid frame by frame and,
// when a pour ends, drops a layer left at half a unit or less: a tap move whose bottle below is
// away pouring, or whose own bottle is still receiving, would lose or recolour liquid that way,
// so the board refuses those; a selected bottle that starts receiving loses nothing by pouring,
// so it still pours.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "support/board_fixture.h"

namespace decant {
namespace {

using testsupport::MakeLevel;

// Four bottles split by a wall: 0 and 1 above, 2 and 3 below; bottle 0 drains into bottle 2.
class BusyTapTest : public testsupport::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        LevelData walled =
            MakeLevel({{{{1, 0}, {1, 1}}, BottleType::Tap}, {{{4, 3}}}, {{{2, 2}, {1, 0}}}}, 1,
                      PlayType::Tap);
        walled.hasDividingWall = true;
        walled.BottleData.resize(4);
        Play(walled);
    }

    std::map<int, float> UnitsPerColour() {
        std::map<int, float> units;
        for (auto* bottle : BottlesManager::bottleControllers()) {
            for (const WaterLayer& layer : bottle->Layers())
                units[layer.ColorIndex] += layer.Amount;
        }
        return units;
    }

    // Bottle 2 pours its surface (one unit of colour 0) into bottle 3 and is stepped until more
    // than half of it has left: the pour is away from the tap, part-way through.
    void StartPourBelowTheTap() {
        Move(2, 3);
        for (int i = 0; i < 600 && B(2).TopLayer().Amount > 0.4f; ++i)
            Step();
        ASSERT_EQ(B(2).State(), BottleState::PourOut);
    }
};

TEST_F(BusyTapTest, ATapIntoABottleThatIsAwayPouringWouldLoseAndRecolourLiquid) {
    const std::map<int, float> before = UnitsPerColour();
    StartPourBelowTheTap();
    // What accepting the tap move would play: bottle 0's bottom unit into bottle 2, meanwhile.
    B(0).TapTo(B(2), 0, 1, false);
    Settle();
    const std::map<int, float> after = UnitsPerColour();
    EXPECT_LT(after.at(0), before.at(0) - 0.25f) << "colour 0 went missing";
    EXPECT_GT(after.at(2), before.at(2) + 0.25f) << "and turned up as colour 2";
}

TEST_F(BusyTapTest, TheBoardRefusesThatTapAndKeepsEveryUnit) {
    const std::map<int, float> before = UnitsPerColour();
    StartPourBelowTheTap();
    Tap(0, true);
    EXPECT_EQ(BottlesManager::MoveOpStack().size(), 1u) << "only the pour below";
    Settle();
    EXPECT_EQ(UnitsPerColour(), before);
    EXPECT_EQ(B(3).TopLayer().ColorIndex, 0);
    EXPECT_EQ(B(2).TopLayer().ColorIndex, 2);
}

// Bottle 0 (a tap bottle holding one unit) receives a unit from bottle 1 beside it; bottle 2 below
// is empty.
class ReceivingTapSourceTest : public testsupport::BoardTest {
protected:
    void PlayLevel() {
        LevelData walled = MakeLevel(
            {{{{1, 0}}, BottleType::Tap}, {{{1, 0}}}, {{{4, 3}}}, {{{4, 2}}}}, 0, PlayType::Tap);
        walled.hasDividingWall = true;
        // The lower half: an empty bottle under the tap, a full one beside it.
        walled.BottleData[2].WaterLayers.clear();
        walled.FullBottleCount = 4;
        Play(walled);
    }
    float UnitsOf(int colour) {
        float units = 0;
        for (auto* bottle : BottlesManager::bottleControllers()) {
            for (const WaterLayer& layer : bottle->Layers())
                units += layer.ColorIndex == colour ? layer.Amount : 0;
        }
        return units;
    }
};

TEST_F(ReceivingTapSourceTest, DrainingABottleThatIsStillReceivingLosesLiquidAtSomeMoment) {
    // The tap move as accepted while the pour into its bottle runs, started a few frames apart.
    int lossy = 0;
    for (int delay = 0; delay < 40; delay += 2) {
        PlayLevel();
        ASSERT_FLOAT_EQ(UnitsOf(0), 2);
        Move(1, 0);
        ASSERT_EQ(B(0).State(), BottleState::PourIn);
        StepFrames(delay);
        if (B(0).State() != BottleState::PourIn)
            break;
        B(0).TapTo(B(2), 0, std::round(B(0).BottomLayer().Amount), false);
        Settle();
        lossy += std::abs(UnitsOf(0) - 2) > 0.25f ? 1 : 0;
    }
    EXPECT_GT(lossy, 0) << "some moment of the tap loses part of a unit";
}

TEST_F(ReceivingTapSourceTest, TheBoardRefusesTheTapUntilTheBottleHasReceived) {
    PlayLevel();
    Move(1, 0);
    Tap(0, true);
    EXPECT_EQ(BottlesManager::MoveOpStack().size(), 1u) << "the receiving bottle does not drain";
    Settle();
    EXPECT_FLOAT_EQ(UnitsOf(0), 2);
    Tap(0, true);
    EXPECT_EQ(BottlesManager::MoveOpStack().size(), 2u) << "at rest it does";
    Settle();
    EXPECT_FLOAT_EQ(UnitsOf(0), 2);
}

// Bottle 2 below the tap holds a unit of colour 0 on colour 2 and is selected when bottle 0's tap
// starts filling it; bottle 3 beside it is empty. Its pour and the tap's stream meet in one layer
// whose amount only grows and shrinks: nothing is dropped on the way, so the pour is allowed.
class ReceivingSelectionTest : public ReceivingTapSourceTest {
protected:
    void PlaySelectedLevel() {
        LevelData walled = MakeLevel({{{{1, 0}}, BottleType::Tap}, {{{4, 3}}}, {{{2, 2}, {1, 0}}}},
                                     1, PlayType::Tap);
        walled.hasDividingWall = true;
        walled.BottleData.resize(4);
        Play(walled);
        Tap(2);
        ASSERT_EQ(BottlesManager::sourceBottle(), &B(2));
        Tap(0, true);
        ASSERT_EQ(B(2).State(), BottleState::PourIn);
    }
};

TEST_F(ReceivingSelectionTest, ASelectedBottleThatStartedReceivingStillPoursAndKeepsEveryUnit) {
    int guideCalls = 0;
    for (int delay = 0; delay < 40; delay += 2) {
        SCOPED_TRACE("tapped " + std::to_string(delay) + " frames into the tap pour");
        PlaySelectedLevel();
        BottlesManager::Hooks().bottleGuideDisplay = [&] { ++guideCalls; };
        StepFrames(delay);
        if (B(2).State() != BottleState::PourIn)
            break;
        const int before = guideCalls;
        Tap(3);
        EXPECT_EQ(BottlesManager::MoveOpStack().size(), 2u) << "the pour is a move";
        EXPECT_EQ(BottlesManager::sourceBottle(), nullptr);
        EXPECT_EQ(guideCalls, before + 1) << "the guide explains as after any pour";
        Settle();
        EXPECT_FLOAT_EQ(UnitsOf(0), 2);
        EXPECT_FLOAT_EQ(UnitsOf(2), 2);
        ASSERT_EQ(B(3).Layers().size(), 1);
        EXPECT_EQ(B(3).TopLayer().ColorIndex, 0);
        // One or both units of colour 0 went on, as the surface held at the tap on bottle 3.
        const float moved = B(3).TopLayer().Amount;
        EXPECT_TRUE(moved == 1 || moved == 2) << moved;
        for (const WaterLayer& layer : B(2).Layers())
            EXPECT_EQ(layer.Amount, std::round(layer.Amount)) << "whole units at rest";
    }
}

}  // namespace
}  // namespace decant
