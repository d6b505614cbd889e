// Challenge rules that are easy to break quietly: a timed challenge's continuation grants its
// time again, reduced motion leaves its clock alone, giving up a normal challenge ends it, a
// doubled result skips the next interstitial, and the calendar shows each of two rewards with its
// own amount.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "board/game_content.h"
#include "challenge_fixture.h"
#include "engine/ui/text.h"
#include "flow/accessibility_settings.h"
#include "platform/ads/ads_dummy_controller.h"
#include "puzzle/level_data.h"
#include "ui/pages/main_page.h"

namespace {

using decant::GameController;
using decant::UIPageId;
using namespace challengetest;

class ChallengeGuardsTest : public ChallengeTest {
protected:
    std::string TextOf(const std::string& path) {
        auto* text = Find<engine::Text>(path);
        return text ? text->text() : "<none>";
    }
    // The first normal challenge with a time allowance, started on ordinary level 180; the main
    // page's clock has run out and the failure page is up.
    void RunOutOfTimeInANormalChallenge() {
        const auto& levels = GameController::LevelDatabase().NormalChallengeLevelData;
        int index = 0;
        while (index < int(levels.size()) &&
               levels[size_t(index)].restrictType != decant::RestrictType::Time)
            ++index;
        ASSERT_LT(index, int(levels.size())) << "no timed normal challenge in the data";
        PlayLevel(180);
        GameController::SetCurNormalChallengeLevelIndex(index);
        flow().StartNormalChallengeLevel(index);
        StepSeconds(0.7);
        timeAllowance = GameController::LevelData()->time;
        TapBottle(0);  // the clock starts with the first tap
        StepSeconds(timeAllowance + 1);
        ASSERT_TRUE(IsOpen(UIPageId::ChallengeLevelFailed));
        StepSeconds(1.1);
    }

    int timeAllowance = 0;
};

TEST_F(ChallengeGuardsTest, ContinuingATimedChallengeGrantsItsTimeAgain) {
    decant::AdsDummyHandler::SetReadiness(decant::AdsReadiness::Always);
    RunOutOfTimeInANormalChallenge();
    Press(std::string(kFailed) + "challengeRetryBtn");
    WatchAdvert();
    EXPECT_FALSE(IsOpen(UIPageId::ChallengeLevelFailed));
    EXPECT_EQ(GameController::retryTime(), float(timeAllowance));
    EXPECT_TRUE(GameController::enterNormalChallengeLevel()) << "the challenge goes on";
    StepSeconds(timeAllowance - 2);
    EXPECT_FALSE(IsOpen(UIPageId::ChallengeLevelFailed)) << "a fresh allowance to play in";
    StepSeconds(3);
    EXPECT_TRUE(IsOpen(UIPageId::ChallengeLevelFailed)) << "and it runs out again";
}

// Reduced motion shortens pours, not the game's clocks: the allowance runs out at the same moment.
TEST_F(ChallengeGuardsTest, ATimedChallengesClockIsTheSameWithReducedMotion) {
    decant::accessibility::SetReducedMotion(true);
    const auto& levels = GameController::LevelDatabase().NormalChallengeLevelData;
    int index = 0;
    while (index < int(levels.size()) &&
           levels[size_t(index)].restrictType != decant::RestrictType::Time)
        ++index;
    ASSERT_LT(index, int(levels.size()));
    PlayLevel(180);
    GameController::SetCurNormalChallengeLevelIndex(index);
    flow().StartNormalChallengeLevel(index);
    StepSeconds(0.7);
    const int allowance = GameController::LevelData()->time;
    TapBottle(0);
    StepSeconds(allowance - 0.5);
    EXPECT_FALSE(IsOpen(UIPageId::ChallengeLevelFailed)) << "the clock ran fast";
    StepSeconds(1);
    EXPECT_TRUE(IsOpen(UIPageId::ChallengeLevelFailed)) << "the clock ran slow";
    decant::accessibility::SetReducedMotion(false);
}

TEST_F(ChallengeGuardsTest, GivingUpANormalChallengeEndsIt) {
    RunOutOfTimeInANormalChallenge();
    ASSERT_TRUE(GameController::enterNormalChallengeLevel());
    Press(std::string(kFailed) + "clickBtn");
    EXPECT_FALSE(GameController::enterNormalChallengeLevel());
    EXPECT_EQ(GameController::LevelData(), GameController::LevelDatabase().GetLevel(180))
        << "back on the ordinary level";
}

// Doubling a result through its advert sets skipLevelByAd at once, so the main page that follows
// shows no interstitial; collecting plainly leaves it.
TEST_F(ChallengeGuardsTest, ADoubledResultSkipsTheNextInterstitial) {
    decant::AdsDummyHandler::SetReadiness(decant::AdsReadiness::Always);
    struct Case {
        const char* name;
        std::function<void()> win;  // leaves the result page open
        std::string doubleButton, plainButton;
    };
    const Case cases[] = {
        {"sign-in",
         [this] {
             record().GETRewardTimes = 0;
             record().loginDayNum = 1;
             OpenCalendarOn(5);  // below the interstitials' first level
             Press(std::string(kCalendar) + "clickBtn");
             Win();
             ASSERT_TRUE(IsOpen(UIPageId::ChallengeLevelSettle));
         },
         std::string(kSignInSettle) + "rewardBtn", std::string(kSignInSettle) + "normalBtn"},
        {"normal",
         [this] {
             PlayLevel(139);
             GameController::SetCurNormalChallengeLevelIndex(6);
             flow().StartNormalChallengeLevel(6);
             StepSeconds(0.7);
             Win();
             ASSERT_TRUE(IsOpen(UIPageId::NormalChallengeLevelSettle));
         },
         std::string(kNormalSettle) + "rewardBtn", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        flow().SetSkipLevelByAd(false);
        c.win();
        Press(c.doubleButton);
        StepSeconds(decant::AdsDummyController::kRewardCountdown + 0.1);
        ASSERT_TRUE(Click(kAdvertReward).interactable);
        EXPECT_TRUE(flow().skipLevelByAd()) << "set with the reward, before the page has gone";
        ASSERT_TRUE(StepUntil([&] { return IsOpen(UIPageId::Main); }, 8));
        EXPECT_FALSE(flow().skipLevelByAd()) << "spent by the main page's opening";
        StepSeconds(decant::MainPage::kInterstitialDelay + 0.5);
        EXPECT_FALSE(Shown("AdsDummyCanvas/InterstitialPanel"));
        if (c.plainButton.empty())
            continue;
        // The same result collected without the advert.
        StepUntil([&] { return !IsOpen(UIPageId::Challenge); }, 8);
        c.win();
        StepSeconds(1.3);
        Press(c.plainButton);
        EXPECT_FALSE(flow().skipLevelByAd());
        StepUntil([&] { return !IsOpen(UIPageId::Challenge); }, 8);
    }
}

// The shipped rewards give equal amounts to both items of a day, which hides a cell that shows
// the first amount twice.
TEST_F(ChallengeGuardsTest, TheCalendarShowsEachOfTwoRewardsWithItsOwnAmount) {
    decant::PuzzleDatabase database = GameController::LevelDatabase();
    database.challengeRewardDatas[2] = {
        150, {{decant::RewardType::Bottle, 3}, {decant::RewardType::UndoTime, 5}}};
    decant::GameContent::SetLevelDatabase(database);
    OpenCalendarOn(4);
    ASSERT_TRUE(Shown(Cell(2, "bg/multipleRewards")));
    EXPECT_EQ(TextOf(Cell(2, "bg/multipleRewards/rewardText1")), "X3");
    EXPECT_EQ(TextOf(Cell(2, "bg/multipleRewards/rewardText2")), "X5");
}

}  // namespace
