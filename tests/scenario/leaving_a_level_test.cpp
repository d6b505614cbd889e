// What a player keeps when leaving a level before its flow ends: a win shown on the settle page
// is credited when the app pauses or quits, and an extra bottle paid for a level left unfinished
// goes back to the stock.
#include <gtest/gtest.h>

#include "board/bottles_manager.h"
#include "engine/ui/canvas.h"
#include "flow/game_controller.h"
#include "game_harness.h"
#include "puzzle/solver.h"
#include "ui/pages/settle_page.h"
#include "ui/ui_controller.h"

namespace {

using decant::GameController;
using decant::UIPageId;

constexpr const char* kNextLevel = "Settle/content/nextLevelBtn";

class LeavingALevelTest : public scenario::ScenarioTest {
protected:
    // A player on ordinary level `index`, the board at rest.
    void PlayFrom(int index) {
        Boot({.ads = decant::AdsReadiness::Never});
        game().Record().SetCurLevelIndex(index);
        game().Record().MaxCurLevelIndex = index;
        ASSERT_TRUE(game().Click("Start/startBtn"));
        game().StepSeconds(1.5);
        ASSERT_TRUE(game().IsOpen(UIPageId::Main));
        ASSERT_TRUE(game().WaitUntilBoardIsIdle());
    }
    void Tap(int bottle) {
        std::string error;
        ASSERT_TRUE(game().TapBottle(bottle, &error)) << error;
        game().Step();
    }
    // Wins the level on the board with the solver's taps; the settle page is open after.
    void Win() {
        auto solution = decant::Solver(*GameController::LevelData()).Solve();
        ASSERT_TRUE(solution.solved());
        for (const auto& move : solution.moves) {
            Tap(move.source);
            Tap(move.target);
            ASSERT_TRUE(game().WaitUntilBoardIsIdle());
        }
        ASSERT_TRUE(game().StepUntil([&] { return game().IsOpen(UIPageId::Settle); }, 5));
    }
    int Reward() {
        return decant::UIController::GetPage<decant::SettlePage>(UIPageId::Settle)->randomCoin;
    }
    int Bottles() const { return int(decant::BottlesManager::bottleControllers().size()); }
};

TEST_F(LeavingALevelTest, QuittingOnTheSettlePageCreditsTheWin) {
    PlayFrom(3);
    const int coinsBefore = game().Record().CoinCount();
    Win();
    const int reward = Reward();
    game().Quit();
    auto saved = game().RecordFile();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->CurLevelIndex(), 4) << "the next start plays the next level";
    EXPECT_EQ(saved->MaxCurLevelIndex, 4);
    EXPECT_EQ(saved->CoinCount(), coinsBefore + reward);
}

TEST_F(LeavingALevelTest, APauseCreditsTheWinOnceAndThePageStillLeadsOn) {
    PlayFrom(1);  // before the interstitials, which would cover the page
    const int coinsBefore = game().Record().CoinCount();
    Win();
    const int reward = Reward();
    game().context().OnApplicationPause(true);
    game().context().OnApplicationPause(false);
    auto saved = game().RecordFile();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->CurLevelIndex(), 2);
    EXPECT_EQ(saved->CoinCount(), coinsBefore + reward);
    EXPECT_TRUE(game().IsOpen(UIPageId::Settle)) << "the page and its offer stay";
    // A second pause credits nothing more.
    game().context().OnApplicationPause(true);
    game().context().OnApplicationPause(false);

    ASSERT_TRUE(game().StepUntil(
        [&] {
            engine::Node* next = game().canvas().Find(kNextLevel);
            return next && next->activeInHierarchy();
        },
        3));
    auto click = game().Click(kNextLevel);
    ASSERT_TRUE(click) << click.error << " " << game().State()["openPages"].dump();
    ASSERT_TRUE(game().StepUntil([&] { return game().IsOpen(UIPageId::Main); }, 5));
    EXPECT_EQ(GameController::CurLevelIndex(), 2) << "not a level further";
    EXPECT_EQ(game().Record().CurLevelIndex(), 2);
    EXPECT_EQ(game().Record().CoinCount(), coinsBefore + reward) << "paid once";
    EXPECT_EQ(game().TextAt("Main/coinPanel/textCoin"), std::to_string(coinsBefore + reward));
}

TEST_F(LeavingALevelTest, APaidExtraBottleComesBackWhenItsLevelIsLeftUnfinished) {
    PlayFrom(12);
    game().Record().SetBottleAmount(1);
    const int bottles = Bottles();
    ASSERT_TRUE(game().Click("Main/btnExtraBottle"));
    game().Step();
    ASSERT_EQ(Bottles(), bottles + 1);
    ASSERT_EQ(game().Record().BottleAmount(), 0);

    // Off to the daily challenge and back: the level restarts without the bottle.
    GameController::Instance().StartChallengeLevel(0);
    game().StepSeconds(1);
    EXPECT_EQ(game().Record().BottleAmount(), 1) << "the stock has it again";
    EXPECT_EQ(game().RecordFile()->BottleAmount(), 1);
    GameController::Instance().StartChallengeLevel(0);
    game().StepSeconds(1);
    EXPECT_EQ(game().Record().BottleAmount(), 1) << "given back once";
}

TEST_F(LeavingALevelTest, AnExtraBottleUsedToWinIsNotGivenBack) {
    PlayFrom(3);
    game().Record().SetBottleAmount(1);
    ASSERT_TRUE(game().Click("Main/btnExtraBottle"));
    game().Step();
    ASSERT_EQ(game().Record().BottleAmount(), 0);
    Win();
    game().Quit();
    EXPECT_EQ(game().RecordFile()->BottleAmount(), 0);
}

}  // namespace
