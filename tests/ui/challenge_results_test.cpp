// The results of a sign-in or normal challenge level through the real input path: collecting
// once, doubled or not at all, the failure page's three ways on and the exit page.
#include <gtest/gtest.h>

#include "support/error_log_guard.h"

#include "board/bg_controller.h"
#include "board/bottles_manager.h"
#include "board/game_content.h"
#include "challenge_fixture.h"
#include "engine/ui/text.h"
#include "puzzle/level_data.h"
#include "ui/pages/main_page.h"
#include "ui/shop/content_icon.h"
#include "ui/shop/shop_page.h"

namespace {

using decant::GameController;
using decant::RewardType;
using decant::UIPageId;
using namespace challengetest;

// Plays a challenge to its end and checks what each way off the following page does to the record,
// the flow and the board. EnterSignIn sets the counters so that one chosen challenge is waiting
// and starts it from the calendar; Win or a spent allowance then brings up the result or failure
// page. Collected items reach the record at once, while coins wait in the flow's
// tempChallengeCoinCount until the calendar has flown them. Altered reward data has to be in place
// before a level is loaded. WasteMoves spends step allowances and remembers between calls where
// its layer lies.
class ChallengeResultsTest : public ChallengeTest {
protected:
    // Sign-in challenge `index` entered from the calendar on ordinary level `levelIndex`.
    void EnterSignIn(int index, int levelIndex = 5) {
        // With index challenges won and index + 1 days reached, exactly one is waiting and the
        // calendar starts it: for 16, that is 16 won on day 17.
        record().GETRewardTimes = index;
        record().loginDayNum = index + 1;
        OpenCalendarOn(levelIndex);
        Press(std::string(kCalendar) + "clickBtn");
        ASSERT_TRUE(GameController::enterChallengeLevel());
    }
    // Replaces reward record `index` of the database.
    void SetReward(int index, decant::ChallengeRewardData reward) {
        // Edits a copy and puts the whole database back, so it belongs before EnterSignIn. The
        // index must name an existing record, as nothing here grows the list.
        decant::PuzzleDatabase database = GameController::LevelDatabase();
        database.challengeRewardDatas[size_t(index)] = std::move(reward);
        decant::GameContent::SetLevelDatabase(database);
    }
    decant::ShopPage& Shop() {
        // The shop is reached without being opened, so a test can set and read its chosen tab
        // while a challenge runs.
        return *decant::UIController::GetPage<decant::ShopPage>(UIPageId::Shop);
    }
    std::string TextOf(const std::string& path) {
        auto* text = Find<engine::Text>(path);
        return text ? text->text() : "<none>";
    }
    // Moves that change nothing: one layer into the first empty bottle, then shuttled between
    // the two empty bottles.
    void WasteMoves(int moves) {
        const auto& bottles = decant::BottlesManager::bottleControllers();
        for (int m = 0; m < moves; ++m) {
            // A negative m_holder means that no layer has been moved yet. The first move looks up
            // the empty bottles and fills one from bottle 0. From then on the fields carry the
            // state across calls, so WasteMoves(steps - 1) followed by WasteMoves(1) goes on with
            // the same layer.
            if (m_holder < 0) {
                std::vector<int> empty;
                for (int i = 0; i < int(bottles.size()); ++i) {
                    if (bottles[size_t(i)]->Layers().empty())
                        empty.push_back(i);
                }
                ASSERT_GE(empty.size(), 2u);
                m_empty = {empty[0], empty[1]};
                PourAndSettle(0, m_empty[0]);
                m_holder = m_empty[0];
                continue;
            }
            // With bottles 5 and 6 empty, the moves run 0 to 5, 5 to 6, 6 to 5 and so on. Each one
            // uses up a step and brings the puzzle no nearer to being solved.
            const int to = m_holder == m_empty[0] ? m_empty[1] : m_empty[0];
            PourAndSettle(m_holder, to);
            m_holder = to;
        }
    }

    // A pour, and then until every bottle stands still again.
    void PourAndSettle(int source, int target) {
        Pour(source, target);
        // The next pour starts from the bottle that has just received the layer, so that bottle
        // must be idle again, with no shake running and no bottle counted as active. The wait
        // gives up after 5 s without failing by itself; a pour lost that way shows in the step
        // test's move count.
        StepUntil(
            [] {
                for (const auto* bottle : decant::BottlesManager::bottleControllers()) {
                    if (bottle->State() != decant::BottleState::Idle || bottle->isVibration())
                        return false;
                }
                return decant::BottleController::ActiveBottleCount() == 0;
            },
            5);
    }

    // The reward's own picture (the shop cell's drawing of it), not the generic flask.
    void ExpectPicture(decant::ItemType kind, const std::string& sprite) {
        // The frame holds two pictures, of which one should be visible: skinIcon when the reward
        // can be drawn, icon when it cannot, as in the malformed rewards test.
        const std::string frame =
            std::string(kSignInSettle) + "item1/skinBackgroundImage/skinImage/";
        auto* picture = Find<decant::ContentIcon>(frame + "skinIcon");
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(picture->activeInHierarchy());
        EXPECT_EQ(picture->kind(), kind);
        EXPECT_EQ(picture->sprite(), sprite);
        EXPECT_FALSE(Shown(frame + "icon")) << "no flask beside it";
    }

    std::array<int, 2> m_empty{};
    int m_holder = -1;
};

TEST_F(ChallengeResultsTest, ChallengeSixteenGrantsRewardRecordTwoOnce) {
    // 16 is two whole weeks and 2 days (2 * 7 + 2), hence record 2: 150 coins, one bottle and one
    // undo.
    EnterSignIn(16);
    const int bottles = record().BottleAmount(), undos = record().UndoTimes();
    Win();
    ASSERT_TRUE(IsOpen(UIPageId::ChallengeLevelSettle));
    EXPECT_EQ(TextOf(std::string(kSignInSettle) + "rewardCoinText"), "150");
    EXPECT_TRUE(Shown(std::string(kSignInSettle) + "item2"));
    EXPECT_TRUE(Shown(std::string(kSignInSettle) + "normalBtn"));
    EXPECT_FALSE(Shown(std::string(kSignInSettle) + "normalMiddleBtn"));
    EXPECT_FALSE(Interactable(std::string(kSignInSettle) + "rewardBtn")) << "no advert ready";
    // No settling time, so the second click comes before the page has had time to animate away.
    // Its result is not checked, because the button may rightly refuse the press; what counts is
    // that the amounts below are granted once.
    Press(std::string(kSignInSettle) + "normalBtn", 0);
    Click(std::string(kSignInSettle) + "normalBtn");  // a second press grants nothing more
    EXPECT_EQ(record().BottleAmount(), bottles + 1);
    EXPECT_EQ(record().UndoTimes(), undos + 1);
    // 150 and not 300, so the second press added no coins either.
    EXPECT_EQ(flow().tempChallengeCoinCount(), 150);
}

TEST_F(ChallengeResultsTest, DoubledBottlesStopAtTheLimit) {
    SetReward(3, {120, {{RewardType::Bottle, 3}}});
    decant::AdsDummyHandler::SetReadiness(decant::AdsReadiness::Always);
    EnterSignIn(3);
    // One below the limit: doubling three bottles would give 4 + 2 * 3 = 10, so the limit cuts the
    // grant to a single bottle. The coins still double in full, from 120 to 240.
    record().SetBottleAmount(4);
    Win();
    // Taken after the win and before the press, so the increase of one belongs to this video
    // alone.
    const int ads = record().totalADNum;
    Press(std::string(kSignInSettle) + "rewardBtn");
    EXPECT_EQ(record().BottleAmount(), 4) << "only once the advert has paid";
    WatchAdvert();
    EXPECT_EQ(record().BottleAmount(), GameController::GameDefine().emptyBottleLimit);
    // The literal pins the limit itself; with another value, the start of 4 would no longer sit
    // just below it.
    EXPECT_EQ(record().BottleAmount(), 5);
    EXPECT_EQ(flow().tempChallengeCoinCount(), 240);
    EXPECT_EQ(record().totalADNum, ads + 1);
}

TEST_F(ChallengeResultsTest, ReturningCreditsNothingButTheDayCounts) {
    EnterSignIn(0);
    const int coins = record().CoinCount(), bottles = record().BottleAmount();
    Win();
    Press(std::string(kSignInSettle) + "returnBtn");
    ASSERT_TRUE(IsOpen(UIPageId::Challenge));
    EXPECT_EQ(flow().tempChallengeCoinCount(), 0);
    // There are no coins to fly, yet the calendar still opens and closes by itself. Waiting for
    // that gives a late credit time to show before the balance is compared.
    LetCoinsLand();
    EXPECT_EQ(record().CoinCount(), coins);
    EXPECT_EQ(record().BottleAmount(), bottles);
    EXPECT_EQ(record().GETRewardTimes, 1);
}

TEST_F(ChallengeResultsTest, ASkinRewardIsWornAtOnceAndTheNextAmountShowsItsTextsAgain) {
    // Starts on a tab this reward does not lead to, so finding Bottle chosen later shows that
    // collecting the skin moved it.
    Shop().SetNowChosen(decant::ItemType::Cap);
    EnterSignIn(6);
    const int bottles = record().BottleAmount();
    Win();
    EXPECT_TRUE(Shown(std::string(kSignInSettle) + "normalMiddleBtn"));
    EXPECT_FALSE(Shown(std::string(kSignInSettle) + "normalBtn"));
    EXPECT_FALSE(Shown(std::string(kSignInSettle) + "rewardBtn")) << "a skin cannot be doubled";
    EXPECT_FALSE(Shown(std::string(kSignInSettle) + "item1/rewardText"));
    EXPECT_TRUE(Shown(std::string(kSignInSettle) + "item1/skinBackgroundImage"));
    const auto& skinData = GameController::LevelDatabase().Skins[1];
    ExpectPicture(decant::ItemType::Bottle, skinData.BottleSprite);
    Press(std::string(kSignInSettle) + "normalMiddleBtn");
    const std::string skin = skinData.Name;
    EXPECT_EQ(record().SelectedBottleName(), skin);
    EXPECT_TRUE(record().IsBottleUnlocked(skin));
    EXPECT_EQ(record().BottleAmount(), bottles + 1) << "the second reward";
    EXPECT_EQ(Shop().nowChosen(), decant::ItemType::Bottle) << "the shop's next tab";
    LetCoinsLand();
    // Storing the skin's name in the record is not enough: each bottle on the ordinary level's
    // board has to be drawn with it.
    for (const auto* bottle : decant::BottlesManager::bottleControllers())
        EXPECT_EQ(bottle->look().bottleSprite, skinData.BottleSprite);

    // The next sign-in challenge pays an amount: its label and amount are shown again.
    record().loginDayNum = 8;
    // The first win raised the count to 7, so day 8 leaves challenge 7 waiting. The result page
    // hid its label and amount for the skin, and has to bring them back for a reward paid by
    // amount.
    Press("Main/btnChallenge");
    Press(std::string(kCalendar) + "clickBtn");
    Win();
    EXPECT_TRUE(Shown(std::string(kSignInSettle) + "item1/rewardText"));
    EXPECT_TRUE(Shown(std::string(kSignInSettle) + "item1/rewardAmountText"));
    EXPECT_EQ(TextOf(std::string(kSignInSettle) + "item1/rewardAmountText"), "X1");
    EXPECT_FALSE(Shown(std::string(kSignInSettle) + "item1/skinBackgroundImage"));
}

TEST_F(ChallengeResultsTest, ABackgroundRewardChangesTheBoardsBackground) {
    // Challenge 13 ends the second week as 6 ends the first (13 = 7 + 6), and its first reward is
    // background 1.
    EnterSignIn(13);
    Win();
    const auto& bg = GameController::LevelDatabase().BackGrounds[1];
    ExpectPicture(decant::ItemType::Background, bg.BgSprite);
    Press(std::string(kSignInSettle) + "normalMiddleBtn");
    // The record and the board are checked separately, since a choice can be stored without the
    // background being redrawn.
    EXPECT_EQ(record().SelectedBgName(), bg.Name);
    EXPECT_EQ(decant::BgController::Instance().bgSprite(), bg.BgSprite);
    EXPECT_TRUE(record().IsBgUnlocked(bg.Name));
    EXPECT_EQ(Shop().nowChosen(), decant::ItemType::Background);
}

TEST_F(ChallengeResultsTest, MalformedRewardsAreLoggedAndGrantNothingOfThem) {
    // Two similar texts are told apart here: "is not in the Skins list" is there once the result
    // page is open, and "is not in Skins" is looked for after the collect button. Neither contains
    // the other, so each count below stands for its own message.
    testsupport::ExpectErrorLog("is not in the Skins list");
    testsupport::ExpectErrorLog("is not in Skins");
    testsupport::ExpectErrorLog("has no item reward");
    // Both records are set before any level is on the board: replacing the database under a
    // running level would leave the flow's level pointing at freed memory.
    SetReward(2, {90, {{RewardType::BottleSkin, 99}, {RewardType::Background, 0}}});
    SetReward(3, {70, {}});
    EnterSignIn(2);
    const auto selected = record().SelectedBottleName();
    Win();
    ASSERT_TRUE(IsOpen(UIPageId::ChallengeLevelSettle));
    EXPECT_GE(LogCount("reward index 99 is not in the Skins list"), 1);
    const std::string frame = std::string(kSignInSettle) + "item1/skinBackgroundImage/skinImage/";
    EXPECT_FALSE(Shown(frame + "skinIcon")) << "no such skin to draw";
    EXPECT_TRUE(Shown(frame + "icon")) << "the flask stands in";
    EXPECT_TRUE(Shown(std::string(kSignInSettle) + "item2")) << "shown, never granted";
    Press(std::string(kSignInSettle) + "normalMiddleBtn");
    EXPECT_EQ(record().SelectedBottleName(), selected);
    EXPECT_GE(LogCount("reward index 99 is not in Skins"), 1);
    // The unusable items do not cost the player the record's coins.
    EXPECT_EQ(flow().tempChallengeCoinCount(), 90);

    // No item reward at all: coins only.
    record().loginDayNum = 4;
    // The calendar is still up for the flight of the first 90 coins and has to be gone before
    // btnChallenge is pressed. Three challenges are won by now, so day 4 starts challenge 3 with
    // its empty reward list.
    LetCoinsLand();
    Press("Main/btnChallenge");
    Press(std::string(kCalendar) + "clickBtn");
    Win();
    EXPECT_FALSE(Shown(std::string(kSignInSettle) + "item1"));
    Press(std::string(kSignInSettle) + "normalMiddleBtn");
    EXPECT_EQ(flow().tempChallengeCoinCount(), 70);
}

TEST_F(ChallengeResultsTest, ContinuingAStepChallengeGrantsItsAllowanceAgain) {
    decant::AdsDummyHandler::SetReadiness(decant::AdsReadiness::Always);
    // A normal challenge with a move allowance and two empty bottles to shuttle between.
    const auto& levels = GameController::LevelDatabase().NormalChallengeLevelData;
    // Searches the data instead of naming an index, so reordered levels do not matter. Fewer than
    // two empty bottles would leave WasteMoves nothing to shuttle between.
    int index = 0;
    while (index < int(levels.size()) &&
           (levels[size_t(index)].restrictType != decant::RestrictType::Steps ||
            levels[size_t(index)].EmptyBottleCount < 2 || levels[size_t(index)].hasDividingWall))
        ++index;
    ASSERT_LT(index, int(levels.size())) << "no such challenge in the data";
    PlayLevel(180);
    GameController::SetCurNormalChallengeLevelIndex(index);
    flow().StartNormalChallengeLevel(index);
    StepSeconds(0.7);
    // Read from the running level and used for both rounds, so the test holds for whatever
    // allowance the data gives.
    const int steps = GameController::LevelData()->steps;
    ASSERT_EQ(GameController::LevelData()->restrictType, decant::RestrictType::Steps);
    // Stops one short of the allowance: with 20 steps, the failure page must be absent after 19
    // moves and up after the 20th.
    WasteMoves(steps - 1);
    // Shows that the pours were accepted. Refused ones would leave the allowance unspent, and the
    // next check would pass without testing anything.
    EXPECT_EQ(int(decant::BottlesManager::MoveOpStack().size()), steps - 1);
    EXPECT_FALSE(IsOpen(UIPageId::ChallengeLevelFailed));
    WasteMoves(1);
    ASSERT_TRUE(IsOpen(UIPageId::ChallengeLevelFailed)) << "the allowance is used up";
    StepSeconds(0.6);
    EXPECT_FALSE(Shown(std::string(kFailed) + "signInRetryBtn"));
    Press(std::string(kFailed) + "challengeRetryBtn");
    WatchAdvert();
    EXPECT_FALSE(IsOpen(UIPageId::ChallengeLevelFailed));
    EXPECT_EQ(GameController::retrySteps(), steps);
    EXPECT_EQ(TextOf("Main/challengeTitle/textChallengeStepsCount"), std::to_string(steps))
        << "redrawn with the fresh allowance";
    // Carries on with the layer where it lay at the failure, so continuing has to keep the board.
    // On a rebuilt one that bottle would be empty and these pours would not count.
    WasteMoves(steps - 1);
    EXPECT_FALSE(IsOpen(UIPageId::ChallengeLevelFailed));
    WasteMoves(1);
    EXPECT_TRUE(IsOpen(UIPageId::ChallengeLevelFailed)) << "and again after those";
}

TEST_F(ChallengeResultsTest, GivingUpReturnsToTheLevelItWasBegunOn) {
    EnterSignIn(1, 11);  // a timed challenge begun on level 12
    EXPECT_EQ(GameController::LevelData()->restrictType, decant::RestrictType::Time);
    // The clock waits for the first tap; without it the allowance would not run down. The extra
    // second carries the test past the end.
    TapBottle(0);
    StepSeconds(GameController::LevelData()->time + 1);
    ASSERT_TRUE(IsOpen(UIPageId::ChallengeLevelFailed));
    StepSeconds(1.1);
    // The retry button depends on the kind of challenge: a sign-in one restarts from here, a
    // normal one continues through an advert, as in the step test above.
    EXPECT_TRUE(Shown(std::string(kFailed) + "signInRetryBtn"));
    EXPECT_FALSE(Shown(std::string(kFailed) + "challengeRetryBtn"));
    Press(std::string(kFailed) + "clickBtn");
    EXPECT_FALSE(GameController::enterChallengeLevel());
    // Neither the current nor the highest index may move because of a challenge. Levels are shown
    // counting from one, so index 11 reads 12.
    EXPECT_EQ(record().CurLevelIndex(), 11);
    EXPECT_EQ(record().MaxCurLevelIndex, 11);
    EXPECT_EQ(TextOf("Main/levelTitle/textLevel"), " 12 ");
    EXPECT_EQ(GameController::LevelData(), GameController::LevelDatabase().GetLevel(11));
}

TEST_F(ChallengeResultsTest, RestartingASignInChallengeRebuildsIt) {
    EnterSignIn(1);
    TapBottle(0);
    StepSeconds(GameController::LevelData()->time + 1);
    StepSeconds(1.1);
    Press(std::string(kFailed) + "signInRetryBtn");
    // Unlike giving up, a restart stays inside the challenge and puts the same database entry back
    // on the board.
    EXPECT_TRUE(GameController::enterChallengeLevel());
    EXPECT_FALSE(IsOpen(UIPageId::ChallengeLevelFailed));
    EXPECT_EQ(GameController::LevelData(), &GameController::LevelDatabase().ChallengeLevelData[1]);
    // 1 * 60 + 15 = 75 seconds. No bottle has been tapped since the restart, so the clock still
    // shows the whole allowance.
    EXPECT_EQ(TextOf("Main/textChallengeTimeClock"), "00:01:15") << "a fresh clock";
}

TEST_F(ChallengeResultsTest, TheExitPageLeavesOnlyAChallenge) {
    PlayLevel(11);
    // Opened directly, as this part runs on an ordinary level. Press insists on an interactable
    // button, so the click does arrive and it is the page that does nothing with it.
    decant::UIController::Open(UIPageId::ChallengeLevelExit);
    StepSeconds(0.6);
    Press(std::string(kExit) + "clickBtn");
    EXPECT_TRUE(IsOpen(UIPageId::ChallengeLevelExit)) << "a plain level: nothing happens";
    EXPECT_EQ(record().CurLevelIndex(), 11);
    Press(std::string(kExit) + "cancelBtn");
    EXPECT_FALSE(IsOpen(UIPageId::ChallengeLevelExit));

    EnterSignIn(0, 11);
    Press("Main/btnExitChallenge");
    // Dismissing has to close the page and keep the challenge running; the second press of
    // btnExitChallenge relies on both.
    Press(std::string(kExit) + "returnBtn");
    EXPECT_TRUE(GameController::enterChallengeLevel()) << "dismissed: the challenge goes on";
    Press("Main/btnExitChallenge");
    Press(std::string(kExit) + "clickBtn");
    EXPECT_FALSE(GameController::enterChallengeLevel());
    EXPECT_TRUE(IsOpen(UIPageId::Challenge)) << "back to the calendar";
    EXPECT_EQ(record().CurLevelIndex(), 11);
    EXPECT_EQ(TextOf("Main/levelTitle/textLevel"), " 12 ");
    // Leaving is not winning: the count stays at 0, so the same challenge is still waiting on the
    // calendar.
    EXPECT_EQ(record().GETRewardTimes, 0);
}

}  // namespace
