// The level loop of a new player, through the real input path: guided on the first level, won by
// taps, paid on the settle page, the coins flown to the counter, the second level played, and
// the record on disk moved on.
#include <gtest/gtest.h>

#include "board/bottles_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "flow/game_controller.h"
#include "game_harness.h"
#include "ui/pages/fly_coin_page.h"
#include "ui/pages/guide_controller.h"
#include "ui/pages/settle_page.h"
#include "ui/ui_controller.h"

namespace {

using decant::GameController;
using decant::UIPageId;

// Plays a new player's first two levels in a single run, from the start page to the start of the
// third level. SolveWithTaps needs a level on the board and wins it; CollectReward needs the
// settle page that follows and ends with the main page open on the next level, so the two take
// turns. The reward differs from win to win, so CollectReward returns it and the expected totals
// are added up from those values. The record file is read back after each level to check that
// progress reached the disk.
constexpr const char* kHand = "Main/GuideController/hand1";
constexpr const char* kNextLevel = "Settle/content/nextLevelBtn";

class LevelLoopNewPlayerTest : public scenario::ScenarioTest {
protected:
    // False for a missing node as well as for a hidden one, so a check that something is not shown
    // does not prove that the node exists.
    bool Shown(const std::string& path) {
        engine::Node* node = game().canvas().Find(path);
        return node && node->activeInHierarchy();
    }
    // The solver's moves for the level on the board; on the first, the guide's hand follows.
    void SolveWithTaps(bool checkGuideOnFirstMove) {
        // Runs between the two taps of a move, when the source is selected and nothing has been
        // poured; moves after the first, index 0, are not checked.
        auto afterSource = [&](int move) {
            if (move != 0 || !checkGuideOnFirstMove)
                return;
            EXPECT_FALSE(Shown("Main/GuideController/firstLevelGuide"))
                << "the first tap hides the guide's text";
            // Gives the hand time to travel before its place is read. Only x is compared, and
            // index 1 is the second bottle.
            game().StepSeconds(0.25);
            auto& guide = decant::GuideController::Instance();
            EXPECT_TRUE(Shown(kHand));
            EXPECT_NEAR(guide.handWorldPosition().x,
                        decant::BottlesManager::bottleControllers()[1]->position().x, 1e-4)
                << "the hand moves on to the second bottle";
        };
        auto afterMove = [&](int move) {
            if (move == 0 && checkGuideOnFirstMove) {
                EXPECT_FALSE(Shown(kHand)) << "a pour that raises no hint hides the hand";
            }
        };
        ASSERT_TRUE(game().PlaySolution(afterSource, afterMove));
    }
    // From the open settle page: waits out its two seconds, presses next and lets the coins land.
    int CollectReward() {
        auto* settle = decant::UIController::GetPage<decant::SettlePage>(UIPageId::Settle);
        // Read before the press, because the record is credited at once while the counter on
        // screen catches up later. With 0 coins and a reward of 55, one step after the press the
        // record holds 55 and the counter still shows 0, then it rolls up to 55.
        const int coinsBefore = game().Record().CoinCount();
        EXPECT_FALSE(game().Click(kNextLevel)) << "off for two seconds";
        // The limit of 2.5 seconds leaves half a second beyond the time the button stays off.
        EXPECT_TRUE(game().StepUntil([&] { return Shown(kNextLevel); }, 2.5));
        const int reward = settle->randomCoin;
        EXPECT_TRUE(game().Click(kNextLevel));
        game().Step();
        EXPECT_EQ(game().Record().CoinCount(), coinsBefore + reward);
        EXPECT_TRUE(Shown("FlyCoin/totalCoinObj"));
        EXPECT_EQ(game().TextAt("FlyCoin/totalCoinObj/totalCoinCountText"),
                  std::to_string(coinsBefore));
        EXPECT_TRUE(game().StepUntil([&] { return game().IsOpen(UIPageId::Main); }, 5));
        EXPECT_FALSE(game().IsOpen(UIPageId::Settle));
        EXPECT_FALSE(Shown("FlyCoin/totalCoinObj"));
        // The counter is hidden by now, but its text can still be read and holds the last value it
        // rolled to.
        EXPECT_EQ(game().TextAt("FlyCoin/totalCoinObj/totalCoinCountText"),
                  std::to_string(coinsBefore + reward))
            << "the counter rolled up to the new total";
        return reward;
    }
};

TEST_F(LevelLoopNewPlayerTest, GuidedThroughTheFirstLevelPaidAndOnToTheNext) {
    Boot({.ads = decant::AdsReadiness::Never});
    ASSERT_TRUE(game().Click("Start/startBtn"));
    game().StepSeconds(1);
    ASSERT_TRUE(game().IsOpen(UIPageId::Main));
    EXPECT_TRUE(Shown(kHand)) << "a new player is guided";
    EXPECT_TRUE(Shown("Main/GuideController/firstLevelGuide"));
    // The title is the zero-based level index plus one, with a space on either side, so index 0
    // reads " 1 " and index 1 reads " 2 ".
    EXPECT_EQ(game().TextAt("Main/levelTitle/textLevel"), " 1 ");
    EXPECT_EQ(game().TextAt("Main/coinPanel/textCoin"), "0");

    SolveWithTaps(true);
    ASSERT_TRUE(game().StepUntil([&] { return game().IsOpen(UIPageId::Settle); }, 5));
    EXPECT_EQ(game().Record().totalADNum, 1) << "the first level won counts towards the wallet";
    EXPECT_FALSE(Shown(kHand)) << "the guide left with the main page";

    const int firstReward = CollectReward();
    EXPECT_GE(firstReward, 50);
    EXPECT_LE(firstReward, 60);
    EXPECT_EQ(game().TextAt("Main/levelTitle/textLevel"), " 2 ");
    EXPECT_EQ(game().TextAt("Main/coinPanel/textCoin"), std::to_string(firstReward));
    // Longer than the one second in which the hand appeared on the first level, so a guide that
    // came back would be showing by now.
    game().StepSeconds(1.5);
    EXPECT_FALSE(Shown(kHand)) << "no guide from the second level on";

    // Comes from the file and not from the live record, so it shows that the win was saved while
    // the game was still running.
    auto saved = game().RecordFile();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->CurLevelIndex(), 1);
    EXPECT_EQ(saved->MaxCurLevelIndex, 1);
    EXPECT_EQ(saved->CoinCount(), firstReward);
    EXPECT_EQ(saved->totalADNum, 1);

    SolveWithTaps(false);
    ASSERT_TRUE(game().StepUntil([&] { return game().IsOpen(UIPageId::Settle); }, 5));
    // Gives a banner time to be requested before its absence is checked. That check has to come
    // before CollectReward, which starts the level at index 2 and with it the request.
    game().StepSeconds(1);
    EXPECT_FALSE(log.Contains("ShowBanner")) << "the banner waits for the third level";
    const int secondReward = CollectReward();
    EXPECT_TRUE(log.Contains("ShowBanner Level_Start Bottom")) << "index 2 requests it";
    EXPECT_EQ(GameController::CurLevelIndex(), 2);
    // The second reward is added to the first: 52 and then 58 would read "110".
    EXPECT_EQ(game().TextAt("Main/coinPanel/textCoin"), std::to_string(firstReward + secondReward));
    saved = game().RecordFile();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->CurLevelIndex(), 2);
    EXPECT_EQ(saved->CoinCount(), firstReward + secondReward);
    game().StepSeconds(1);
    EXPECT_FALSE(log.Contains("ShowInterstitial")) << "none on the first levels";
}

}  // namespace
