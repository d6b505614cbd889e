// The settle page over the real game scene: the reward, the buttons after two seconds, the tier
// button, the interstitial and the way to the next level.
#include <gtest/gtest.h>

#include "board/game_content.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "support/level_loop_session.h"
#include "ui/loc_text.h"
#include "ui/pages/fly_coin_page.h"
#include "ui/pages/settle_page.h"

namespace {

using decant::SettlePage;
using decant::UIController;
using decant::UIPageId;

constexpr const char* kNextLevel = "Settle/content/nextLevelBtn";
constexpr const char* kAccelerate = "Settle/content/panel/accelerateBtn";

// Wins ordinary levels on the booted game and watches the page that follows. The page reads the
// record and the tiers as it opens, so a test sets the advert count, tier index or coins first and
// calls WinLevel afterwards.
class SettlePageTest : public levelloop::LevelLoopTest {
protected:
    void SetUp() override {
        LevelLoopTest::SetUp();
        Boot();
        // Fetched after Boot, which sets up the game the page belongs to. The null check stops a
        // test here rather than at its first use of the pointer.
        settle = UIController::GetPage<SettlePage>(UIPageId::Settle);
        ASSERT_NE(settle, nullptr);
    }

    // Plays ordinary level `index` and wins it at once.
    void WinLevel(int index) {
        PlayLevel(index);
        // Ends the level without a single pour. No time is stepped after it, so the waits in the
        // tests count from the page's opening.
        decant::GameController::FinishLevel();
        ASSERT_TRUE(UIController::IsOpened(UIPageId::Settle));
        ASSERT_FALSE(UIController::IsOpened(UIPageId::Main));
    }

    // Not owned. The same page object serves every opening in a test, so the pointer stays good
    // across several wins.
    SettlePage* settle = nullptr;
};

TEST_F(SettlePageTest, TheButtonsComeOnTwoSecondsAfterTheOpening) {
    WinLevel(3);
    // The reward is random between 50 and 60, both included, so tests compare with the page's own
    // value instead of a fixed number.
    EXPECT_GE(settle->randomCoin, 50);
    EXPECT_LE(settle->randomCoin, 60);
    EXPECT_EQ(settle->coinAmountText->text(), std::to_string(settle->randomCoin));
    // 1.9 s and then 2.05 s stand on either side of the two-second mark.
    StepSeconds(1.9);
    auto early = Click(kNextLevel);
    EXPECT_FALSE(early) << "the next-level button is off";
    EXPECT_TRUE(UIController::IsOpened(UIPageId::Settle));
    EXPECT_FALSE(canvas().Find(kAccelerate)->activeSelf());
    StepSeconds(0.15);
    EXPECT_TRUE(canvas().Find(kAccelerate)->activeSelf());
    EXPECT_TRUE(Click(kNextLevel));
    // The opening animation has to end at full size and full opacity, not merely close to its last
    // frame.
    EXPECT_NEAR(canvas().Find("Settle/content")->localScale().x, 1, 1e-6);
    EXPECT_NEAR(settle->alpha(), 1, 1e-6);
}

TEST_F(SettlePageTest, TheOpeningReplaysAtEveryOpening) {
    WinLevel(3);
    StepSeconds(2.2);
    UIController::Close(UIPageId::Settle);
    UIController::Open(UIPageId::Settle);
    Step();
    // One frame into the second opening the content is below half size. Had the state of the first
    // opening been kept, the scale would still be 1 and the buttons already on.
    EXPECT_LT(settle->canvas()->Find("Settle/content")->localScale().x, 0.5f);
    EXPECT_FALSE(canvas().Find(kNextLevel)->activeSelf());
    StepSeconds(2.1);
    EXPECT_TRUE(canvas().Find(kNextLevel)->activeSelf());
}

TEST_F(SettlePageTest, CoinsAreCreditedOnThePressAndShownOnArrival) {
    // Set before the win because the page's label takes the balance as it opens; the later checks
    // tell this old sum from the credited one.
    record().SetCoinCount(100);
    WinLevel(3);
    StepSeconds(2.1);
    const int reward = settle->randomCoin;
    EXPECT_EQ(settle->coinText->text(), "100");
    ASSERT_TRUE(Click(kNextLevel));
    EXPECT_EQ(record().CoinCount(), 100 + reward) << "credited at once";
    EXPECT_EQ(settle->coinText->text(), "100") << "the page's label waits for the coins";
    EXPECT_TRUE(canvas().Find("Settle/aMask")->activeSelf()) << "no further taps";
    EXPECT_EQ(LogCount("OnLevelFinish levelIndex:4levelUseTime:0"), 1)
        << "the database index + 1 and the helps used";

    // The label moves in two stages, first the flight of the coins and then the count-up. The page
    // closes a little after both, and the level index goes from 3 to 4.
    StepSeconds(2.2);  // the flight
    StepFrames(45);    // the count-up
    EXPECT_EQ(settle->coinText->text(), std::to_string(100 + reward));
    EXPECT_TRUE(UIController::IsOpened(UIPageId::Settle)) << "0.6 s before it closes";
    StepSeconds(0.7);
    EXPECT_FALSE(UIController::IsOpened(UIPageId::Settle));
    EXPECT_TRUE(UIController::IsOpened(UIPageId::Main));
    EXPECT_EQ(record().CurLevelIndex(), 4);
    EXPECT_EQ(decant::GameController::CurLevelIndex(), 4);
    // Leaving for the next level leaves the interstitial allowed for the win that follows.
    EXPECT_TRUE(flow().showInsertAD());
}

TEST_F(SettlePageTest, TheFirstLevelWonCountsAsAnAdvert) {
    struct Case {
        int index, advertsAfter;
    };
    // The cases share one record, so their order matters: index 0 raises the count from 0 to 1,
    // and the later wins must leave it there.
    for (const Case& c : {Case{0, 1}, Case{1, 1}, Case{2, 1}}) {
        SCOPED_TRACE("level index " + std::to_string(c.index));
        WinLevel(c.index);
        EXPECT_EQ(record().totalADNum, c.advertsAfter);
    }
}

TEST_F(SettlePageTest, TheInterstitialFollowsFromTheThirdLevel) {
    // Without this wait the spacing between adverts could hold the interstitial back and hide the
    // rule on the level index.
    WaitOutAdvertSpacing();
    WinLevel(1);
    StepSeconds(1);
    EXPECT_EQ(LogCount("ShowInterstitial Level_Finished"), 0) << "index 1";

    WinLevel(2);
    StepSeconds(0.35);
    // Checked at 0.35 s and again at 0.45 s, on either side of the 0.4 s delay. The log count runs
    // on through the test, so 1 here is the first interstitial of the run.
    EXPECT_EQ(LogCount("ShowInterstitial Level_Finished"), 0) << "not before 0.4 s";
    StepSeconds(0.1);
    EXPECT_EQ(LogCount("ShowInterstitial Level_Finished"), 1) << "index 2, 0.4 s after";

    // Spacing is waited out again and index 5 is late enough, which leaves the cleared flag as the
    // one thing that stops the advert. The count staying at 1 means no new one was shown.
    WaitOutAdvertSpacing();
    flow().SetShowInsertAD(false);
    WinLevel(5);
    StepSeconds(1);
    EXPECT_EQ(LogCount("ShowInterstitial Level_Finished"), 1) << "not allowed this time";
}

TEST_F(SettlePageTest, TheTierButtonWithdrawsAtTheThresholdAndSpeedsUpBelowIt) {
    // Taken from the level database, so the test follows a change of the tier's threshold.
    const int threshold = decant::GameController::LevelDatabase().cashRules[0].videonumlimiit;
    record().totalADNum = threshold;
    WinLevel(4);
    EXPECT_EQ(settle->accelerateText->term(), "idt_Withdrawal");
    EXPECT_FLOAT_EQ(flow().sliderAimValue(), 1);
    StepSeconds(2.1);
    ASSERT_TRUE(Click(kAccelerate));
    EXPECT_TRUE(UIController::IsOpened(UIPageId::Wallet));
    EXPECT_TRUE(UIController::IsOpened(UIPageId::Settle)) << "it stays beneath the wallet";
    UIController::Close(UIPageId::Wallet);

    decant::AdsDummyHandler::SetReadiness(decant::AdsReadiness::Always);
    // One advert short of the first tier (the wallet moved the current tier on above).
    record().nowWalletContentIndex = 0;
    record().totalADNum = threshold - 1;
    WinLevel(5);
    EXPECT_EQ(settle->accelerateText->term(), "Accelerate");
    // With a threshold of 5, for example, four adverts give 4 / 5 = 0.8; at the threshold itself
    // the bar aims at 1 and the button offers the withdrawal.
    EXPECT_FLOAT_EQ(flow().sliderAimValue(), float(threshold - 1) / float(threshold));
    StepSeconds(2.1);
    ASSERT_TRUE(Click(kAccelerate));
    EXPECT_FALSE(UIController::IsOpened(UIPageId::Wallet));
    EXPECT_EQ(LogCount("ShowRewardVideo Double_Bonus_LevelEnd"), 1);
    // The test advert's reward button has to be waited for; about three seconds pass before it is
    // pressed.
    StepSeconds(3.1);
    ASSERT_TRUE(Click("AdsDummyCanvas/RewardPanel/panel/btnReward"));
    EXPECT_EQ(record().totalADNum, threshold);
    EXPECT_TRUE(flow().getRedEnvelope());
    EXPECT_FALSE(Find<engine::Button>(kAccelerate)->interactable());
    EXPECT_EQ(settle->accelerateText->term(), "Accelerate") << "refreshed only at the next opening";
}

TEST_F(SettlePageTest, TheProgressAdvertFillsTheBarAndTheWalletWayShowsNoAdvert) {
    const int threshold = decant::GameController::LevelDatabase().cashRules[0].videonumlimiit;
    // The count goes from 1 to 2 in this test, and both must stay below the threshold, or the
    // button would turn into the wallet's.
    ASSERT_GE(threshold, 3);
    decant::AdsDummyHandler::SetReadiness(decant::AdsReadiness::Always);
    record().totalADNum = 1;
    WinLevel(5);
    auto* accelerate = Find<engine::Button>(kAccelerate);
    EXPECT_TRUE(accelerate->Find("film")->activeSelf()) << "an advert button";
    EXPECT_FALSE(accelerate->Find("money")->activeSelf());
    const float before = settle->progressFill->fillAmount();
    EXPECT_FLOAT_EQ(before, 1.0f / float(threshold));
    StepSeconds(2.1);
    ASSERT_TRUE(Click(kAccelerate));
    StepSeconds(3.1);
    ASSERT_TRUE(Click("AdsDummyCanvas/RewardPanel/panel/btnReward"));
    // Gives the bar time to move to its new value; with a threshold of 5 it goes from 0.2 to 0.4.
    StepSeconds(1);
    EXPECT_FLOAT_EQ(settle->progressFill->fillAmount(), 2.0f / float(threshold))
        << "the bar shows what the advert added";

    record().totalADNum = threshold;
    WinLevel(6);
    EXPECT_FALSE(accelerate->Find("film")->activeSelf()) << "the wallet opens without an advert";
    EXPECT_TRUE(accelerate->Find("money")->activeSelf());
}

TEST_F(SettlePageTest, ThePanelIsOpaqueAndTheNextButtonStaysUnderItOnATallPhone) {
    // The taller screen leaves more room below the panel, where a button tied to the bottom edge
    // would drift away from it. The size is set before the win, so the page opens on it.
    for (engine::Vec2 screen : {engine::Vec2{540, 960}, engine::Vec2{540, 1170}}) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        canvas().SetScreenSize(screen);
        WinLevel(4);
        StepSeconds(2.1);
        auto* panel = Find<engine::Image>("Settle/content/panel");
        EXPECT_FLOAT_EQ(panel->color().a, 1);
        const engine::Rect panelRect = *panel->ScreenRect();
        const engine::Rect next = *Find<engine::Button>(kNextLevel)->ScreenRect();
        // Screen y grows downwards, so the gap runs from the panel's bottom edge to the button's
        // top. The limit of 6 % of the height is 57.6 at 960 and 70.2 at 1170.
        const float gap = next.y - (panelRect.y + panelRect.h);
        EXPECT_GT(gap, 0);
        EXPECT_LT(gap, 0.06f * screen.y) << "close under the panel";
        // Clear of the banner strip at the bottom.
        EXPECT_LT(next.y + next.h, screen.y - 160 * canvas().ScaleFactor());
        // The next round wins another level and needs to find the page closed.
        UIController::Close(UIPageId::Settle);
    }
}

TEST_F(SettlePageTest, ALaterTierMeasuresFromTheTierBefore) {
    const auto& tiers = decant::GameController::LevelDatabase().cashRules;
    ASSERT_GE(tiers.size(), 2u);
    record().nowWalletContentIndex = 1;
    const int from = tiers[0].videonumlimiit, to = tiers[1].videonumlimiit;
    // Halfway between the two thresholds. With 5 and 15, ten adverts give (10 - 5) / (15 - 5) =
    // 0.5; measured from zero it would be 10 / 15.
    record().totalADNum = (from + to) / 2;
    WinLevel(4);
    EXPECT_FLOAT_EQ(flow().sliderAimValue(), float((from + to) / 2 - from) / float(to - from));

    // A tier index past the list (a hand-edited record) reads the last tier instead of
    // reading past the end.
    record().nowWalletContentIndex = int(tiers.size()) + 3;
    // The last tier's threshold is just met, so reading that tier must show the withdrawal.
    record().totalADNum = tiers.back().videonumlimiit;
    WinLevel(5);
    EXPECT_EQ(settle->accelerateText->term(), "idt_Withdrawal");
}

}  // namespace

namespace {

// The ladder's own edge cases (empty spans, falling or repeated thresholds) are the tier ladder's
// test; the page adds the reading of the record's tier index, which may be stale.
TEST_F(SettlePageTest, AStaleTierIndexShowsTheLastTierOnTheBar) {
    // A copy is edited and handed back before the win; two tiers with known thresholds make the
    // expected fraction independent of the game's own data.
    auto database = decant::GameContent::LevelDatabase();
    database.cashRules.assign(2, {});
    database.cashRules[0].videonumlimiit = 5;
    database.cashRules[1].videonumlimiit = 15;
    decant::GameContent::SetLevelDatabase(database);
    // Index 7 falls back to tier 1, the last of the two. Ten adverts tell the tiers apart: tier 0
    // would already be full at 5, while tier 1 stands at half.
    record().nowWalletContentIndex = 7;
    record().totalADNum = 10;
    WinLevel(3);
    EXPECT_FLOAT_EQ(flow().sliderAimValue(), 0.5f) << "tier 1, from 5 to 15 adverts";
    // The fallback must be logged with both the stale index and the tier used in its place.
    EXPECT_TRUE(log.Contains("nowWalletContentIndex 7 is not a tier; showing tier 1"));
}

}  // namespace
