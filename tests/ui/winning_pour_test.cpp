// Leaving a level while its winning pour still runs: the pour's end belongs to the board it
// solved, so it neither finishes (and pays for) the level that replaced it nor the same level
// built again. Each way out is tried at every moment of the winning pour, through the real
// buttons.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "board/bottles_manager.h"
#include "board/game_content.h"
#include "challenge_fixture.h"
#include "platform/ads/ads_dummy_controller.h"
#include "puzzle/level_data.h"
#include "ui/pages/main_page.h"

namespace {

using decant::GameController;
using decant::UIPageId;
using namespace challengetest;

// Two bottles of two units of one colour: the one pour 0 -> 1 solves it.
decant::LevelData OnePourLevel(decant::RestrictType restrict, int steps) {
    decant::LevelData level;
    level.FullBottleCount = 2;
    level.EmptyBottleCount = 0;
    level.restrictType = restrict;
    level.steps = steps;
    level.time = 600;
    for (int i = 0; i < 2; ++i) {
        decant::BottleData bottle;
        bottle.WaterLayers.push_back(decant::WaterLayer(2, 3));
        level.BottleData.push_back(bottle);
    }
    return level;
}

enum class Way { GiveUp, ExitConfirm, Restart, Skip };

struct WayCase {
    const char* name;
    Way way;
};

// Names the case in failure messages rather than its bytes.
void PrintTo(const WayCase& c, std::ostream* out) {
    *out << c.name;
}

constexpr int kLevel = 11;  // the ordinary level the challenges interrupt (shown as 12)
constexpr int kStepFrames = 6;
constexpr const char* kInterstitialClose = "AdsDummyCanvas/InterstitialPanel/panel/btnClose";

class WinningPourTest : public ChallengeTest, public testing::WithParamInterface<WayCase> {
protected:
    void SetUp() override {
        ChallengeTest::SetUp();
        decant::AdsDummyHandler::SetReadiness(decant::AdsReadiness::Always);
        decant::PuzzleDatabase database = GameController::LevelDatabase();
        // GiveUp and Restart leave through the failure page the winning move raises (its
        // allowance is that one move); ExitConfirm through the exit page of a free challenge.
        const bool failurePage = way() == Way::GiveUp || way() == Way::Restart;
        database.ChallengeLevelData[0] = failurePage ? OnePourLevel(decant::RestrictType::Steps, 1)
                                                     : OnePourLevel(decant::RestrictType::None, 0);
        database.LevelData[size_t(kLevel)] = OnePourLevel(decant::RestrictType::None, 0);
        decant::GameContent::SetLevelDatabase(database);
        record().loginDayNum = 1;
        record().GETRewardTimes = 0;
        PlayLevel(kLevel);
    }
    Way way() const { return GetParam().way; }

    // The level the way leaves, on the board and at rest.
    void Begin() {
        if (way() == Way::Skip) {
            // The level's interstitial comes a second after the main page opens; a player
            // closes it.
            StepSeconds(decant::MainPage::kInterstitialDelay);
            if (Shown(kInterstitialClose))
                Press(kInterstitialClose, 0.1);
            return;
        }
        if (!IsOpen(UIPageId::Challenge))
            Press("Main/btnChallenge");
        Press(std::string(kCalendar) + "clickBtn");
        ASSERT_TRUE(GameController::enterChallengeLevel());
        StepSeconds(0.7);
    }
    void WinningMove() {
        TapBottle(0);
        TapBottle(1);
        ASSERT_EQ(decant::BottleController::ActiveBottleCount(), 1) << "the winning pour runs";
    }
    // Right after the winning move: what the way needs open before its decisive press.
    void Prepare() {
        if (way() == Way::ExitConfirm) {
            ASSERT_TRUE(Click("Main/btnExitChallenge").interactable);
        }
        if (way() == Way::Skip) {
            ASSERT_TRUE(Click("Main/btnSkipLevel").interactable);
        }
    }
    // The decisive press; false while its button cannot take it yet.
    bool Leave() {
        switch (way()) {
            case Way::GiveUp:
                return TakenBy(std::string(kFailed) + "clickBtn");
            case Way::Restart:
                return TakenBy(std::string(kFailed) + "signInRetryBtn");
            case Way::ExitConfirm:
                return TakenBy(std::string(kExit) + "clickBtn");
            case Way::Skip:
                // The video reports itself watched and goes, as the host's would.
                decant::AdsDummyHandler::Instance().OnRewardVideoWatched();
                decant::AdsDummyHandler::Instance().adsDummyController()->rewardPanel().SetActive(
                    false);
                return true;
        }
        return false;
    }
    bool TakenBy(const std::string& path) {
        if (!Interactable(path))
            return false;
        auto result = Click(path);
        return result && result.interactable;
    }
    // Frames from the winning move until the level finishes when the player does nothing.
    int FramesToFinish() {
        Begin();
        WinningMove();
        int frames = 0;
        while (IsOpen(UIPageId::Main) && frames < 600) {
            Step();
            ++frames;
        }
        EXPECT_FALSE(IsOpen(UIPageId::Main)) << "the level finishes on its own";
        // Back to the start for the moments: leave whichever result page it opened.
        for (UIPageId page :
             {UIPageId::Settle, UIPageId::ChallengeLevelSettle, UIPageId::ChallengeLevelFailed,
              UIPageId::ChallengeLevelExit, UIPageId::Challenge})
            decant::UIController::Close(page);
        GameController::SetEnterChallengeLevel(false);
        record().GETRewardTimes = 0;
        PlayLevel(kLevel);
        return frames;
    }
};

TEST_P(WinningPourTest, LeavingDuringTheWinningPourFinishesNothing) {
    const int finish = FramesToFinish();
    int latest = -1;
    for (int moment = 0; moment < finish; moment += kStepFrames) {
        SCOPED_TRACE("pressed " + std::to_string(moment) + " frames after the winning move");
        const int coins = record().CoinCount();
        const int rewards = record().GETRewardTimes;
        Begin();
        WinningMove();
        Prepare();
        int frame = 0;
        for (; frame < moment; ++frame)
            Step();
        // Pressed at the moment, or as soon after it as the button takes the press.
        bool left = false;
        for (; frame < finish && !(left = Leave()); ++frame)
            Step();
        if (!left)
            continue;  // the level finished first: an ordinary win
        latest = std::max(latest, frame);
        bool settled = false, challengePaid = false;
        for (int i = 0; i < 5 * 60; ++i) {
            Step();
            settled |= IsOpen(UIPageId::Settle);
            challengePaid |= IsOpen(UIPageId::ChallengeLevelSettle);
        }
        EXPECT_FALSE(settled) << "no ordinary level was finished";
        EXPECT_FALSE(challengePaid) << "no challenge was finished";
        EXPECT_EQ(record().CoinCount(), coins);
        EXPECT_EQ(record().GETRewardTimes, rewards);
        const int expectedLevel = way() == Way::Skip ? kLevel + 1 : kLevel;
        EXPECT_EQ(record().CurLevelIndex(), expectedLevel);
        EXPECT_EQ(record().MaxCurLevelIndex, expectedLevel);
        EXPECT_EQ(GameController::enterChallengeLevel(), way() == Way::Restart);
        EXPECT_TRUE(IsOpen(UIPageId::Main) || IsOpen(UIPageId::Challenge));
        EXPECT_FALSE(decant::BottlesManager::IsDone()) << "a fresh board, not yet solved";
        // The next moment starts from the ordinary level again.
        decant::UIController::Close(UIPageId::Challenge);
        GameController::SetEnterChallengeLevel(false);
        PlayLevel(kLevel);
    }
    // The moments reached the pour's last steps, where the board slides out under it.
    EXPECT_GE(latest, finish - 2 * kStepFrames);
}

INSTANTIATE_TEST_SUITE_P(Ways, WinningPourTest,
                         testing::Values(WayCase{"GiveUp", Way::GiveUp},
                                         WayCase{"ExitConfirm", Way::ExitConfirm},
                                         WayCase{"Restart", Way::Restart},
                                         WayCase{"Skip", Way::Skip}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
