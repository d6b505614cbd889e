/*
 * Calls RecordData's setters and getters directly, without going through a file, and checks the
 * stored values, the limits applied to them and the events they broadcast. Broadcasts are captured
 * by an EventLog, which has to exist before the setter runs. Asking IsRewardGot can add a key and
 * reading SkipRedEnvelopeCount can raise RedEnvelopeInterval, so the order of calls in those tests
 * is part of what they check.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "board/game_content.h"
#include "engine/messenger.h"
#include "record/json_writer.h"
#include "record/record_fixture.h"

namespace decant::testing {
namespace {

using ::testing::ElementsAre;

class RecordDataTest : public RecordTest {};

TEST_F(RecordDataTest, FreshRecordHoldsTheDefaults) {
    RecordData r;
    EXPECT_EQ(r.UndoTimes(), 5);
    EXPECT_EQ(r.RedEnvelopeInterval, 2);
    EXPECT_EQ(r.SpeedUpScale, 1);
    EXPECT_EQ(r.loginDayNum, 1);
    EXPECT_FALSE(r.SelectedBottleName().has_value());
    EXPECT_TRUE(r.NormalChallengeRewardGet().empty());
}

TEST_F(RecordDataTest, CoinCountIsCappedAndAnnouncedTwice) {
    struct Case {
        int32_t set;
        int32_t stored;
    };
    // Only the upper end is limited: 100000 becomes 99999, while -5 is kept. Both events carry the
    // stored value, not the requested one.
    for (auto [set, stored] :
         {Case{100000, 99999}, Case{99999, 99999}, Case{-5, -5}, Case{250, 250}}) {
        EventLog log;
        RecordData r;
        r.SetCoinCount(set);
        EXPECT_EQ(r.CoinCount(), stored) << set;
        auto text = std::to_string(stored);
        EXPECT_THAT(log.events, ElementsAre("OnCoinUpdate=" + text, "OnFirstGuideUpdate=" + text));
        // The log's listeners hold a pointer to it, and it dies at the end of this pass. Without
        // the cleanup, the next pass would broadcast to a destroyed log.
        engine::Messenger::Cleanup();
    }
}

TEST_F(RecordDataTest, CashPoolNeverGoesBelowZero) {
    struct Case {
        double set;
        double stored;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (auto [set, stored] :
         {Case{-0.3, 0.0}, Case{0.35, 0.35}, Case{-0.0, 0.0}, Case{nan, 0.0}}) {
        EventLog log;
        RecordData r;
        r.SetCashPool(set);
        EXPECT_EQ(r.CashPool(), stored) << set;
        // Negative zero compares equal to 0.0, so the equality check above cannot tell them apart;
        // the sign bit can.
        EXPECT_FALSE(std::signbit(r.CashPool())) << set;
        EXPECT_THAT(log.events, ElementsAre("OnCashUpdate=" + JsonNumberText(stored)));
        engine::Messenger::Cleanup();
    }
}

TEST_F(RecordDataTest, CurLevelIndexAnnouncesTheLevelCountNotTheIndex) {
    EventLog log;
    RecordData r;
    r.MaxCurLevelIndex = 8;
    r.SetCurLevelIndex(3);
    EXPECT_EQ(r.CurLevelIndex(), 3);
    // The event carries MaxCurLevelIndex, so setting index 3 announces 8.
    EXPECT_THAT(log.events, ElementsAre("OnLevelUpdate=8"));
}

TEST_F(RecordDataTest, BottleAmountIsCappedByTheLimitOfTheMoment) {
    RecordData r;
    // The limit is 5 here, so 9 is stored as 5; there is no lower bound, and -1 passes through.
    for (auto [set, stored] : {std::pair{4, 4}, {5, 5}, {9, 5}, {-1, -1}}) {
        r.SetBottleAmount(set);
        EXPECT_EQ(r.BottleAmount(), stored) << set;
    }
    r.SetBottleAmount(4);
    GameDefine tighter;
    tighter.emptyBottleLimit = 2;
    // The limit is looked up when the setter runs. Lowering it to 2 leaves the stored 4 alone, but
    // the next call with 3 stores 2.
    GameContent::SetGameDefine(tighter);
    EXPECT_EQ(r.BottleAmount(), 4) << "a stored stock is not re-capped";
    r.SetBottleAmount(3);
    EXPECT_EQ(r.BottleAmount(), 2);
}

TEST_F(RecordDataTest, UnlockListsHoldEachNameOnceAndCompareExactly) {
    // Pointers to the three kinds of accessor let one loop put the bottle, background and cap
    // lists through the same checks.
    struct List {
        void (RecordData::*unlock)(const std::string&);
        bool (RecordData::*isUnlocked)(const std::string&) const;
        const std::vector<std::string>& (*names)(const RecordData&);
    };
    const List lists[] = {{&RecordData::UnlockBottle, &RecordData::IsBottleUnlocked,
                           [](const RecordData& r) -> const auto& {return r.UnlockedBottleNames();
}
}  // namespace
, {&RecordData::UnlockBg, &RecordData::IsBgUnlocked,
   [](const RecordData& r) -> const auto& {return r.UnlockBgNames();
}  // namespace decant::testing
}
, {&RecordData::UnlockCap, &RecordData::IsCapUnlocked,
   [](const RecordData& r) -> const auto& {return r.UnlockedCapNames();
}
}
,
}
;
for (const auto& list : lists) {
    RecordData r;
    (r.*list.unlock)("Blue");
    (r.*list.unlock)("red");
    (r.*list.unlock)("Blue");
    EXPECT_THAT(list.names(r), ElementsAre("Blue", "red"));
    EXPECT_TRUE((r.*list.isUnlocked)("Blue"));
    EXPECT_FALSE((r.*list.isUnlocked)("blue"));
    EXPECT_FALSE((r.*list.isUnlocked)("Red"));
}
}

TEST_F(RecordDataTest, RewardFlagsKeepTheOrderOfFirstUse) {
    RecordData r;
    EXPECT_FALSE(r.IsRewardGot(3));
    ASSERT_TRUE(r.NormalChallengeRewardGet().ContainsKey(3)) << "asking adds the key";
    r.GetReward(7);
    r.GetReward(3);
    EXPECT_TRUE(r.IsRewardGot(3));
    std::vector<std::pair<int32_t, bool>> entries(r.NormalChallengeRewardGet().begin(),
                                                  r.NormalChallengeRewardGet().end());
    // Key 3 entered as false when it was first asked about and 7 was added after it. GetReward(3)
    // then changed the existing entry in place, so 3 stays first.
    EXPECT_THAT(entries, ElementsAre(std::pair{3, true}, std::pair{7, true}));
}

TEST_F(RecordDataTest, ReadingTwoSkipsStretchesTheRedEnvelopeInterval) {
    RecordData r;
    r.SetSkipRedEnvelopeCount(1);
    EXPECT_EQ(r.SkipRedEnvelopeCount(), 1);
    EXPECT_EQ(r.RedEnvelopeInterval, 2);
    r.SetSkipRedEnvelopeCount(2);
    EXPECT_EQ(r.RedEnvelopeInterval, 2) << "setting alone changes nothing";
    // This read is what moves the interval from 2 to 4. Swapping it with the check above would
    // make that check fail.
    EXPECT_EQ(r.SkipRedEnvelopeCount(), 2);
    EXPECT_EQ(r.RedEnvelopeInterval, 4);
}

}  // namespace
}  // namespace decant::testing
