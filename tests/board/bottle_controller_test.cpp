/*
 * Plays small levels and checks what single bottles hold and how they look, from loading to undo.
 * Play builds the board, Move and Tap act on it, and Settle or StepSeconds lets the animations run
 * before B(i) is read at position i. Layers are read bottom first, each written as an amount and
 * then a colour index. The selection and the hooks are held by BottlesManager, not by a bottle, so
 * tests reach them there.
 */
#include <gtest/gtest.h>

#include "board/game_content.h"
#include "support/board_fixture.h"

namespace decant {
namespace {

using testsupport::MakeLevel;
using testsupport::TestBottle;

class BottleControllerTest : public testsupport::BoardTest {};

TEST_F(BottleControllerTest, LoadsLayersBottomFirstFromTheSurfaceFirstList) {
    // Listed bottom-first here; MakeLevel stores them surface-first as the asset does.
    Play(MakeLevel({{{{3, 1}, {1, 3}}}}, 1));
    const BottleController& b = B(0);
    ASSERT_EQ(b.Layers().size(), 2);
    // Index 0 is the bottom: 3 units of colour 1 lie under 1 unit of colour 3, and 3 + 1 = 4 fills
    // the bottle.
    EXPECT_EQ(b.Layers()[0], WaterLayer(3, 1));
    EXPECT_EQ(b.TopLayer(), WaterLayer(1, 3));
    EXPECT_EQ(b.BottomLayer(), WaterLayer(3, 1));
    EXPECT_EQ(b.DestTotalAmount(), 4);
    EXPECT_TRUE(b.IsFull());
    // Full is not enough to be done while two colours are left, yet an empty bottle counts as
    // done.
    EXPECT_FALSE(b.IsDone());
    EXPECT_TRUE(B(1).IsEmpty());
    EXPECT_TRUE(B(1).IsDone());
}

TEST_F(BottleControllerTest, ABottlePastTheFullOnesStartsPlainWhateverItCarriedBefore) {
    Play(MakeLevel({{{{4, 0}}, BottleType::Lock}, {{{2, 1}}, BottleType::Tap}}, 0));
    // Both markers must be on first, or the checks after the second level would also pass for
    // bottles that were never marked.
    ASSERT_TRUE(B(0).lockMarker()->activeSelf());
    ASSERT_TRUE(B(1).tapMarker()->activeSelf());
    // The same pooled objects come back for a level where those positions start empty.
    Play(MakeLevel({}, 2));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(B(i).bottleType(), BottleType::Normal);
        EXPECT_FALSE(B(i).lockMarker()->activeSelf());
        EXPECT_FALSE(B(i).tapMarker()->activeSelf());
        EXPECT_TRUE(B(i).IsEmpty());
    }
}

TEST_F(BottleControllerTest, HideColorShowsOnlyTheSurfaceAndOneQuestionMarkPerHiddenUnit) {
    Play(MakeLevel({{{{2, 4}, {1, 5}, {1, 6}}}, {{{3, 4}}}}, 1, PlayType::HideColor));
    const auto& db = GameContent::LevelDatabase();
    const BottleController& b = B(0);
    EXPECT_EQ(b.look().bandColors[0], db.PuzzleColor);
    EXPECT_EQ(b.look().bandColors[1], db.PuzzleColor);
    EXPECT_EQ(b.look().bandColors[2], db.Palette[6]);
    EXPECT_EQ(b.look().bandColors[3], db.Palette[6])
        << "bands above the last layer take the surface";
    // 2 units of colour 4 and 1 of colour 5 are hidden, so 2 + 1 = 3 marks show. Once the surface
    // unit is gone, colour 5 is the surface and only the 2 units below it keep their marks.
    EXPECT_EQ(b.look().questionMarkShown, (std::array<bool, 3>{true, true, true}));
    EXPECT_EQ(B(1).look().bandColors[0], db.Palette[4]) << "a lone layer is the surface";
    EXPECT_EQ(B(1).look().questionMarkShown, (std::array<bool, 3>{false, false, false}));

    // Pouring the surface away reveals the layer beneath.
    Move(0, 2);
    Settle();
    EXPECT_EQ(B(0).look().bandColors[1], db.Palette[5]);
    EXPECT_EQ(B(0).look().questionMarkShown, (std::array<bool, 3>{true, true, false}));
}

TEST_F(BottleControllerTest, BandsFillFromTheBottomToBelowTheLip) {
    Play(MakeLevel({{{{4, 0}}}, {{{2, 1}}}}, 1));
    const BottleController& full = B(0);
    float bottom = full.bottomRightPivot()->localPosition().y;
    float top = full.topRightPivot()->localPosition().y;
    float h = top - bottom;
    // Liquid uses the lower 80% of the height between the pivots. With the bottom at 0 and h = 1,
    // 4 units reach 0.8, 2 units reach 0.4 and an empty bottle stays at 0.
    EXPECT_NEAR(full.look().bandHeights[0], top - 0.2f * h, 1e-4f);
    EXPECT_NEAR(B(1).look().bandHeights[0], bottom + 0.8f * h / 2, 1e-4f);
    EXPECT_NEAR(B(2).look().waterLevel, bottom, 1e-4f) << "empty: at the bottom";
}

TEST_F(BottleControllerTest, UndoOfAPourThatEmptiedTheSourceRestoresItAndEmptiesTheTarget) {
    Play(MakeLevel({{{{1, 0}, {2, 1}}}}, 1));
    Move(0, 1);
    Settle();
    ASSERT_EQ(B(0).Layers().size(), 1);
    board->Undo();
    // Read straight after Undo with no frames stepped, so layers and totals must be restored at
    // once: 1 + 2 = 3 units in bottle 0.
    ASSERT_EQ(B(0).Layers().size(), 2);
    EXPECT_NEAR(B(0).TopLayer().Amount, 2, 1e-4f);
    EXPECT_EQ(B(0).TopLayer().ColorIndex, 1);
    EXPECT_EQ(B(0).DestTotalAmount(), 3);
    EXPECT_TRUE(B(1).IsEmpty());
    EXPECT_EQ(B(1).DestTotalAmount(), 0);
}

TEST_F(BottleControllerTest, UndoOfATapPourPutsTheLiquidBackUnderTheBottom) {
    // Upper half 0..1, lower half 2..3: the tap of bottle 0 drains into bottle 2.
    LevelData walled = MakeLevel({{{{1, 2}, {1, 3}}, BottleType::Tap}, {{{4, 6}}}}, 2);
    walled.hasDividingWall = true;
    Play(walled);
    Tap(0, true);
    Settle();
    // The tap took the single unit of colour 2 from the bottom, which leaves only colour 3, so the
    // undo has no layer to merge into.
    ASSERT_EQ(B(0).Layers().size(), 1);
    EXPECT_EQ(B(2).TopLayer().ColorIndex, 2);
    // A different bottom colour now: the undo inserts a new bottom layer.
    board->Undo();
    ASSERT_EQ(B(0).Layers().size(), 2);
    EXPECT_EQ(B(0).BottomLayer().ColorIndex, 2);
    EXPECT_NEAR(B(0).BottomLayer().Amount, 1, 1e-4f);
    EXPECT_EQ(B(0).TopLayer().ColorIndex, 3);
    EXPECT_TRUE(B(2).IsEmpty());
    EXPECT_TRUE(log.Contains("i 0Amount 1 color 2"));
}

TEST_F(BottleControllerTest, RefusalShakeIgnoresTapsUntilItEnds) {
    Play(MakeLevel({{{{2, 0}}}, {{{2, 1}}}}, 1));
    Move(0, 1);
    EXPECT_TRUE(B(1).isVibration());
    EXPECT_TRUE(log.Contains("vibration!"));
    EXPECT_EQ(sounds.back(), "PourNegeative");
    Tap(1);
    // Null shows two things: the refused pour dropped bottle 0 as the selection, and this tap did
    // not select bottle 1.
    EXPECT_EQ(BottlesManager::sourceBottle(), nullptr) << "a shaking bottle ignores taps";
    StepSeconds(0.5);
    EXPECT_FALSE(B(1).isVibration());
    EXPECT_FLOAT_EQ(B(1).localRotation(), 0);
    Tap(1);
    EXPECT_EQ(BottlesManager::sourceBottle(), &B(1));
}

TEST_F(BottleControllerTest, SelectionLiftsAndLowersByTheOffset) {
    Play(MakeLevel({{{{2, 0}}}}, 1));
    float rest = B(0).position().y;
    Tap(0);
    StepSeconds(0.3);
    EXPECT_NEAR(B(0).position().y, rest + 0.25f, 1e-4f);
    Tap(0);
    StepSeconds(0.3);
    EXPECT_NEAR(B(0).position().y, rest, 1e-4f);
    EXPECT_EQ(BottlesManager::sourceBottle(), nullptr);
}

TEST_F(BottleControllerTest, SkinAndCapChangeOnlyForKnownNamesWithSprites) {
    Play(MakeLevel({{{{2, 0}}}}, 0));
    BottleController& b = B(0);
    b.ChangeSkin("slim");
    EXPECT_EQ(b.look().bottleSprite, "bottle_slim");
    EXPECT_EQ(b.look().waveMaskSprite, "water_slim");
    // An unknown or empty name leaves the last accepted sprite in place.
    b.ChangeSkin("no such skin");
    EXPECT_EQ(b.look().bottleSprite, "bottle_slim");
    b.ChangeCap("crown");
    EXPECT_EQ(b.look().capSprite, "cap_crown");
    b.ChangeCap("");
    EXPECT_EQ(b.look().capSprite, "cap_crown");
}

TEST_F(BottleControllerTest, InitAppliesThePlayersSelectedSkin) {
    // Set before Play, because the bottles take these names while the level is being set up.
    BottlesManager::Hooks().selectedBottleName = [] { return std::string("round"); };
    BottlesManager::Hooks().selectedCapName = [] { return std::string("cork"); };
    Play(MakeLevel({{{{2, 0}}}}, 0));
    EXPECT_EQ(B(0).look().bottleSprite, "bottle_round");
    EXPECT_EQ(B(0).look().capSprite, "cap_cork");
}

}  // namespace
}  // namespace decant
