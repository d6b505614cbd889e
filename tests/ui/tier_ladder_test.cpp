// The ladder of withdrawal tiers: which tier is current, each tier's progress, and the texts the
// wallet shows for amounts and percentages.
#include <gtest/gtest.h>

#include <cmath>

#include "ui/loc.h"
#include "ui/wallet/tier_ladder.h"

namespace decant {
namespace {

using State = TierRow::State;

// Builds tiers with only the advert threshold filled in, the one field these tests set. The other
// fields keep their defaults.
std::vector<CashRuleData> Ladder(std::initializer_list<int> thresholds) {
    std::vector<CashRuleData> tiers;
    for (int threshold : thresholds) {
        CashRuleData tier;
        tier.videonumlimiit = threshold;
        tiers.push_back(tier);
    }
    return tiers;
}

TEST(TierLadderTest, TheFirstTierShortOfItsThresholdIsCurrent) {
    const auto tiers = Ladder({10, 30, 60});
    // The flags say, tier by tier, whether it has been taken. With 25 adverts the first tier is
    // passed, the second is under way and the third has not begun.
    TierLadder ladder = ReadTierLadder(tiers, 25, {false, false, false});
    ASSERT_EQ(ladder.rows.size(), 3u);
    EXPECT_EQ(ladder.rows[0].state, State::Reached);
    EXPECT_FLOAT_EQ(ladder.rows[0].progress, 1);
    EXPECT_EQ(ladder.rows[1].state, State::Current);
    EXPECT_FLOAT_EQ(ladder.rows[1].progress, 0.75f) << "(25 - 10) / (30 - 10)";
    EXPECT_EQ(ladder.rows[2].state, State::Ahead);
    EXPECT_FLOAT_EQ(ladder.rows[2].progress, 0);
    EXPECT_EQ(ladder.current, 1);
    EXPECT_FALSE(ladder.missingFlag);

    // The first tier has none before it and is measured from 0, so a player without adverts is in
    // it with no progress.
    ladder = ReadTierLadder(tiers, 0, {false, false, false});
    EXPECT_EQ(ladder.current, 0);
    EXPECT_EQ(ladder.rows[0].state, State::Current);
    EXPECT_FLOAT_EQ(ladder.rows[0].progress, 0);
}

TEST(TierLadderTest, EveryTierReachedLeavesNoCurrentTier) {
    const auto tiers = Ladder({10, 30, 60});
    // 60 equals the last threshold, and reaching it exactly already counts. The larger counts show
    // that progress does not climb above 1.
    for (int adverts : {60, 61, 1000}) {
        SCOPED_TRACE(adverts);
        TierLadder ladder = ReadTierLadder(tiers, adverts, {false, false, false});
        // The current tier is an optional and is empty here, so a caller has to test it before
        // using it as an index.
        EXPECT_FALSE(ladder.current);
        ASSERT_EQ(ladder.rows.size(), 3u);
        for (const TierRow& row : ladder.rows) {
            EXPECT_EQ(row.state, State::Reached);
            EXPECT_FLOAT_EQ(row.progress, 1);
        }
    }
}

TEST(TierLadderTest, ATakenTierIsMarkedAndAMissingFlagStopsTheReading) {
    const auto tiers = Ladder({10, 30, 60});
    // 35 adverts pass the thresholds 10 and 30. The flag is what makes the second tier Taken while
    // the first is only Reached, and 60 is still to come.
    TierLadder ladder = ReadTierLadder(tiers, 35, {false, true, false});
    EXPECT_EQ(ladder.rows[0].state, State::Reached);
    EXPECT_EQ(ladder.rows[1].state, State::Taken);
    EXPECT_EQ(ladder.rows[2].state, State::Current);

    // One flag for three tiers: tier 1 is reached but has no flag.
    ladder = ReadTierLadder(tiers, 35, {false});
    // Holds the index of the tier whose flag was missing. The row before it is kept.
    EXPECT_EQ(ladder.missingFlag, 1);
    ASSERT_EQ(ladder.rows.size(), 1u) << "the rows from the missing flag on are not read";
    EXPECT_FALSE(ladder.current) << "tier 2 was never reached in the reading";

    // Flags are only read for reached tiers.
    ladder = ReadTierLadder(tiers, 5, {});
    EXPECT_FALSE(ladder.missingFlag);
    EXPECT_EQ(ladder.current, 0);
    // With 5 adverts no tier is reached, so the empty flag list is never consulted and all three
    // rows are read.
    EXPECT_EQ(ladder.rows.size(), 3u);
}

// Thresholds the database refuses (a test or a hand-made asset may still hold them), a tier index
// the record may hold and advert counts past either end: the progress stays within 0 to 1 and is
// never the quotient of a zero span.
TEST(TierLadderTest, ProgressStaysWithinZeroAndOneOnAnyLadder) {
    // One call of TierProgress: the thresholds, the tier asked for, the advert count and the
    // progress that must come out.
    struct Case {
        const char* name;
        std::vector<int> thresholds;
        int index;
        int adverts;
        float expected;
    };
    // Reaching the threshold is what decides first: with 30 then 10, 20 adverts give 1 though the
    // tier before is not reached. With 5 the plain quotient (5 - 30) / (10 - 30) would be 1.25,
    // yet 0 is expected. An index outside the ladder gives 0.
    const Case cases[] = {
        {"first tier, part way", {10, 30}, 0, 4, 0.4f},
        {"later tier from the tier before", {10, 30}, 1, 25, 0.75f},
        {"exactly at the threshold", {10, 30}, 1, 30, 1},
        {"past the last threshold", {10, 30}, 1, 45, 1},
        {"below the tier before (stale index)", {10, 30}, 1, 3, 0},
        {"negative advert count", {10, 30}, 0, -4, 0},
        {"zero threshold, no adverts", {0, 30}, 0, 0, 1},
        {"negative threshold", {-5, 30}, 0, 0, 1},
        {"equal thresholds, below", {10, 10}, 1, 9, 0},
        {"equal thresholds, at", {10, 10}, 1, 10, 1},
        {"falling thresholds, between", {30, 10}, 1, 20, 1},
        {"falling thresholds, below both", {30, 10}, 1, 5, 0},
        {"index past the ladder", {10, 30}, 2, 50, 0},
        {"negative index", {10, 30}, -1, 50, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<CashRuleData> tiers;
        for (int threshold : c.thresholds) {
            tiers.emplace_back();
            tiers.back().videonumlimiit = threshold;
        }
        const float progress = TierProgress(tiers, c.index, c.adverts);
        // Equal thresholds have a span of zero, and dividing by it would give infinity or not a
        // number. This check names that failure directly.
        EXPECT_TRUE(std::isfinite(progress));
        EXPECT_FLOAT_EQ(progress, c.expected);
    }
}

TEST(TierLadderTest, AmountsAndPercentagesInTheirShortForms) {
    // The number forms come from the language list, read here without an asset folder: into
    // translations of this test's own, so the app's stay unread for the tests after it.
    Loc::Translations own;
    own.MakeCurrent();
    EXPECT_EQ(TierCashText(150), "1.5");
    EXPECT_EQ(TierCashText(30), "0.3");
    EXPECT_EQ(TierCashText(20000), "200");
    EXPECT_EQ(AmountText(0.456), "0.46");
    EXPECT_EQ(AmountText(2), "2");
    EXPECT_EQ(AmountText(0), "0");
    EXPECT_EQ(AmountText(-0.001), "0");
    EXPECT_EQ(AmountText(12.3), "12.3");
    EXPECT_EQ(PercentText(0.75f), "75%");
    EXPECT_EQ(PercentText(0.759f), "75%") << "truncated";
    EXPECT_EQ(PercentText(1), "100%");
    EXPECT_EQ(PercentText(0), "0%");
}

}  // namespace
}  // namespace decant
