// The bot runs its stocks out as a player would and takes the offers that follow: for a test
// advert when one is ready, for coins when the purse holds the price.
#include <gtest/gtest.h>

#include "app/auto_player.h"
#include "game_harness.h"

namespace {

class AutoplayOffersTest : public scenario::ScenarioTest {
protected:
    void Play(int levels) {
        decant::AutoPlayer bot(levels, game().canvas());
        for (int frame = 0; frame < 60 * 180 && !bot.finished(); ++frame) {
            bot.BeforeFrame();
            game().Step();
        }
        ASSERT_TRUE(bot.finished());
        EXPECT_EQ(bot.Summary(), std::to_string(levels) + " passed, 0 failed");
    }
};

TEST_F(AutoplayOffersTest, TheFirstLevelsReachBothOffersAndWatchTheirAdverts) {
    Boot({.ads = decant::AdsReadiness::Always});
    Play(3);
    EXPECT_TRUE(log.Contains("autoplay: ExtraUndo offer: clickBtn"));
    EXPECT_TRUE(log.Contains("autoplay: ExtraBottle offer: clickBtn"));
    EXPECT_EQ(game().Record().UndoTimes(), 5) << "five more for the advert, none used since";
    EXPECT_TRUE(log.Contains("ShowRewardVideo undo"));
    EXPECT_TRUE(log.Contains("ShowRewardVideo level"));
}

TEST_F(AutoplayOffersTest, APurseWithThePriceBuysTheHelpsInstead) {
    Boot({.ads = decant::AdsReadiness::Never});
    game().Record().SetCoinCount(1300);
    Play(3);
    EXPECT_TRUE(log.Contains("autoplay: ExtraUndo offer: coinBtn"));
    EXPECT_TRUE(log.Contains("autoplay: ExtraBottle offer: coinBtn"));
    EXPECT_EQ(game().Record().UndoTimes(), 5);
    EXPECT_LT(game().Record().CoinCount(), 1300 - 2 * 600 + 3 * 60 + 1);
}

}  // namespace
