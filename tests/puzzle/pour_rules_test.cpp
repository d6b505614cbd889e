/*
 * Checks the pour rules on small hand-built bottles, from the arithmetic up to whole moves.
 * Rounding, pour amounts and the full and done tests come first, because the move checks depend on
 * them. The verdict tests then fix which refusal wins when several apply, and how a wall and a tap
 * change the answer. The last tests cover the stuck test and the instant application of a pour and
 * a tap, where one source bottle is carried through both steps.
 */
#include <gtest/gtest.h>

#include <vector>

#include "puzzle/pour_rules.h"

namespace decant {
namespace {

// Bottom-first layers; the destination amount is the total.
BottleValue Bottle(std::initializer_list<WaterLayer> layers) {
    BottleValue b;
    for (const auto& layer : layers)
        b.Layers.push_back(layer);
    // Has to follow the loop, because it sums the layers just added. Fullness and the room left
    // are judged by this field: tests below set it alone, with no layers at all, and still get an
    // answer.
    b.DestTotalAmount = b.LayerTotal();
    return b;
}

TEST(PourRulesTest, RoundsHalfToEven) {
    struct Case {
        float in, out;
    };
    // The ties are 2.5, 3.5 and 1.5, which go to the even neighbours 2, 4 and 2. Rounding halves
    // up would give 3 for the first. The values on either side of 2.5 show that only an exact tie
    // is special.
    for (Case c : {Case{2.5f, 2},
                   {3.5f, 4},
                   {0.6f, 1},
                   {1.5f, 2},
                   {2.49f, 2},
                   {2.51f, 3},
                   {1.98f, 2},
                   {4, 4}}) {
        EXPECT_EQ(RoundHalfToEven(c.in), c.out) << c.in;
    }
}

TEST(PourRulesTest, PourAmountIsTheRoundedLayerLimitedToTheRoomLeft) {
    struct Case {
        float layer;
        float targetHolds;
        float expected;
    };
    // The layer is rounded first and then cut to the room in a bottle of 4. A layer of 3.5 rounds
    // to 4; with 1 already in the target the room is 3, so 3 is poured. Into an empty target all 4
    // go.
    for (Case c : {Case{3, 2, 2}, {2.5f, 0, 2}, {3.5f, 0, 4}, {3.5f, 1, 3}, {1, 3, 1}}) {
        BottleValue target;
        target.DestTotalAmount = c.targetHolds;
        EXPECT_EQ(PourAmount(WaterLayer(c.layer, 1), target), c.expected)
            << c.layer << " into " << c.targetHolds;
    }
}

TEST(PourRulesTest, IsFullToleratesOneHundredth) {
    // Both 3.995 and 4.005 lie within 0.01 of 4, while 3.98 and 4.02 are 0.02 away. The tolerance
    // works in both directions, so an overfilled bottle is not full either.
    for (auto [dest, full] : std::vector<std::pair<float, bool>>{
             {3.995f, true}, {4.005f, true}, {4, true}, {3.98f, false}, {4.02f, false}}) {
        BottleValue b;
        b.DestTotalAmount = dest;
        EXPECT_EQ(b.IsFull(), full) << dest;
    }
}

TEST(PourRulesTest, DoneMeansEmptyOrFullOfOneColour) {
    EXPECT_TRUE(Bottle({}).IsDone());
    EXPECT_EQ(Bottle({}).TopLayer(), WaterLayer(0, 0));
    EXPECT_EQ(Bottle({}).BottomLayer(), WaterLayer(0, 0));
    EXPECT_FALSE(Bottle({WaterLayer(3, 1)}).IsDone());
    EXPECT_TRUE(Bottle({WaterLayer(4, 1)}).IsDone());
    // The layers add up to 4, so the bottle is full, but with two colours it is not done.
    BottleValue mixed = Bottle({WaterLayer(3, 1), WaterLayer(1, 3)});
    EXPECT_TRUE(mixed.IsFull());
    EXPECT_FALSE(mixed.IsDone());
}

TEST(PourRulesTest, MoveChecksRunInOrder) {
    BottleValue red2 = Bottle({WaterLayer(2, 0)});
    BottleValue blue2 = Bottle({WaterLayer(2, 1)});
    BottleValue fullBlue = Bottle({WaterLayer(4, 1)});
    BottleValue empty;
    BoardShape plain{4, false};
    // Several of these pairs break more than one rule, and the verdict shows which is tested
    // first. A bottle poured on itself matches in colour and has room, so only the index check can
    // refuse it. The full blue target is also the wrong colour for red, yet the answer is
    // TargetFull.
    EXPECT_EQ(CheckMove(red2, 0, red2, 0, plain), PourVerdict::SameBottle);
    EXPECT_EQ(CheckMove(empty, 0, red2, 1, plain), PourVerdict::SourceEmpty);
    EXPECT_EQ(CheckMove(red2, 0, fullBlue, 1, plain), PourVerdict::TargetFull);
    EXPECT_EQ(CheckMove(red2, 0, blue2, 1, plain), PourVerdict::ColorWrong);
    EXPECT_EQ(CheckMove(red2, 0, empty, 1, plain), PourVerdict::Allowed);
    // Colour 0 lies on top of colour 1 here. The pour is allowed because only the top layer of the
    // target is compared.
    BottleValue red1 = Bottle({WaterLayer(1, 1), WaterLayer(1, 0)});
    EXPECT_EQ(CheckMove(red2, 0, red1, 1, plain), PourVerdict::Allowed);
}

TEST(PourRulesTest, TheWallSplitsTheBoardAtHalfTheCount) {
    BottleValue red = Bottle({WaterLayer(2, 0)});
    BottleValue empty;
    // Eight bottles split into 0 to 3 and 4 to 7. A move from 1 to 5 changes halves in either
    // direction, while 1 to 3 and 4 to 7 stay inside one.
    BoardShape walled{8, true};
    EXPECT_EQ(CheckMove(red, 1, empty, 5, walled), PourVerdict::AcrossWall);
    EXPECT_EQ(CheckMove(red, 5, empty, 1, walled), PourVerdict::AcrossWall);
    EXPECT_EQ(CheckMove(red, 1, empty, 3, walled), PourVerdict::Allowed);
    EXPECT_EQ(CheckMove(red, 4, empty, 7, walled), PourVerdict::Allowed);
    EXPECT_EQ(CheckMove(red, 1, empty, 5, BoardShape{8, false}), PourVerdict::Allowed);
    // A tap's target is half the count further on: 1 + 4 = 5. From 5 the sum would be 9, past the
    // last bottle, so -1 says there is none below.
    EXPECT_EQ(TapTargetIndex(1, 8), 5);
    EXPECT_EQ(TapTargetIndex(5, 8), -1);
}

TEST(PourRulesTest, TapComparesTheBottomLayerAndIgnoresTheWall) {
    BottleValue source = Bottle({WaterLayer(1, 2), WaterLayer(3, 0)});  // blue bottom, red top
    BottleValue blueTop = Bottle({WaterLayer(1, 2)});
    BottleValue redTop = Bottle({WaterLayer(1, 0)});
    // The check takes no positions and no board shape, so the wall cannot enter into it. The
    // source's red top would match the second bottle, but the tap drains the blue bottom.
    EXPECT_EQ(CheckTap(source, blueTop), PourVerdict::Allowed);
    EXPECT_EQ(CheckTap(source, redTop), PourVerdict::ColorWrong);
}

TEST(PourRulesTest, StuckTestExamples) {
    BottleValue red = Bottle({WaterLayer(4, 0)});
    BottleValue red3 = Bottle({WaterLayer(3, 0)});
    BottleValue blue = Bottle({WaterLayer(4, 1)});
    BottleValue red2 = Bottle({WaterLayer(2, 0)});
    std::vector<BottleValue> fullRedTwice{red, red, blue};
    EXPECT_FALSE(ContainsDuplicate(fullRedTwice));
    std::vector<BottleValue> partialRed{red, red3, blue};
    EXPECT_TRUE(ContainsDuplicate(partialRed));
    // The flag of the first bottle seen with a colour decides, whatever the second is.
    std::vector<BottleValue> partialFirst{red2, red};
    EXPECT_TRUE(ContainsDuplicate(partialFirst));
    // One empty bottle is enough to make the result true; the same red and blue without it give
    // false just below.
    std::vector<BottleValue> withEmpty{red, blue, BottleValue{}};
    EXPECT_TRUE(ContainsDuplicate(withEmpty));
    EXPECT_FALSE(ContainsDuplicate(std::vector<BottleValue>{red, blue}));
}

TEST(PourRulesTest, InstantPoursMergeAndRemoveEmptiedLayers) {
    BottleValue source = Bottle({WaterLayer(1, 2), WaterLayer(3, 0)});
    BottleValue target = Bottle({WaterLayer(1, 0)});
    // Pouring 3 uses up the source's top layer, which must disappear instead of staying with
    // amount 0. The target's 1 grows to 4 in the same layer, so it counts as done.
    ApplyPour(source, target, 3);
    EXPECT_EQ(source.Layers.size(), 1);
    EXPECT_EQ(source.DestTotalAmount, 1);
    ASSERT_EQ(target.Layers.size(), 1);
    EXPECT_EQ(target.TopLayer(), WaterLayer(4, 0));
    EXPECT_TRUE(target.IsDone());

    BottleValue below;
    // The source now holds just its single unit of colour 2. The tap takes that from the bottom,
    // which empties the bottle, and the receiving bottle gets a first layer of its own.
    ApplyTap(source, below, 1);
    EXPECT_TRUE(source.IsEmpty());
    EXPECT_EQ(below.TopLayer(), WaterLayer(1, 2));
}

}  // namespace
}  // namespace decant
