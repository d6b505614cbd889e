// The level flow on the real board and record, with the pages stood in for by a set of ids.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "board/bg_controller.h"
#include "board/bottles_manager.h"
#include "board/game_content.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "flow/game_controller.h"
#include "flow/login_day.h"
#include "flow_fixture.h"
#include "platform/host_messages.h"
#include "record/record_manager.h"
#include "support/error_log_guard.h"
#include "support/flow_support.h"

namespace {

using decant::BottlesManager;
using decant::GameContent;
using decant::GameController;
using decant::UIPageId;
using testing::ElementsAre;

class GameControllerTest : public flowtest::FlowTest {};

// The record is left untouched before BootScene, so whatever the checks find in it was written by
// the start-up itself.
TEST_F(GameControllerTest, FirstRunWithAnEmptyRecordUnlocksTheStartersAndFillsTheLists) {
    BootScene();

    const auto& db = GameContent::LevelDatabase();
    auto& r = record();
    EXPECT_THAT(r.UnlockBgNames(), ElementsAre(db.BackGrounds[0].Name));
    EXPECT_THAT(r.UnlockedBottleNames(), ElementsAre(db.Skins[0].Name));
    EXPECT_THAT(r.UnlockedCapNames(), ElementsAre(db.Caps[0].Name));
    EXPECT_EQ(r.SelectedBgName(), db.BackGrounds[0].Name);
    EXPECT_EQ(r.SelectedBottleName(), db.Skins[0].Name);
    EXPECT_EQ(r.SelectCapName(), db.Caps[0].Name);
    EXPECT_EQ(r.MaxCurLevelIndex, 0);
    EXPECT_EQ(r.CurLevelIndex(), 0);
    // One withdrawal flag per cash rule; ResetCashRules keeps the same rule when the list is too
    // short.
    EXPECT_EQ(r.GetRMB.size(), db.cashRules.size());
    EXPECT_EQ(r.normalChallengeAdWatched.size(), 15u);
    EXPECT_EQ(r.loginDayNum, 1) << "no day is counted before a date was stored";
    EXPECT_NE(r.day, 0) << "today is stored";

    // ElementsAre checks the order and the length, so an additional page opened at start-up fails
    // here too.
    EXPECT_THAT(pageCalls, ElementsAre("open Start", "open FlyCoin"));
    EXPECT_THAT(languages, ElementsAre("zh-CN")) << "the system language is passed on";
    EXPECT_TRUE(log.Contains("Game Start... ..."));
    EXPECT_TRUE(std::filesystem::exists(engine::Paths::DataFolder() / "Save" / "GameData.sav"));
    EXPECT_TRUE(BottlesManager::BottlePool()) << "the pools exist after set-up";
}

TEST_F(GameControllerTest, TheBoardStartsOnThePlayersSelectedBackground) {
    const auto& backgrounds = GameContent::LevelDatabase().BackGrounds;
    // The starter is entry 0, so the test needs a second background: with entry 0 a board that
    // ignored the choice would still pass.
    ASSERT_GE(backgrounds.size(), 2u);
    // A returning player (the starters are unlocked) who chose the second background.
    record().UnlockCap(GameContent::LevelDatabase().Caps[0].Name);
    record().UnlockBg(backgrounds[1].Name);
    record().SetSelectedBgName(backgrounds[1].Name);
    BootScene();
    auto* background = engine::Scene::World().AddChild<decant::BgController>();
    background->Update();
    EXPECT_EQ(background->bgSprite(), backgrounds[1].BgSprite);
}

// Only the current level is set before the start. A MaxCurLevelIndex of 5 afterwards must
// therefore have been taken from it.
TEST_F(GameControllerTest, AReturningPlayersLevelCountIsSetFromTheLevelOnce) {
    record().SetCurLevelIndex(5);
    BootScene();
    EXPECT_EQ(record().MaxCurLevelIndex, 5);
    EXPECT_TRUE(log.Contains("give MaxCurLevelIndex5"));
}

TEST_F(GameControllerTest, StartLevelBuildsTheBoardAndOpensTheMainPage) {
    BootScene();
    record().MaxCurLevelIndex = 7;
    // The use count and the extra-bottle flag are moved off their resting values first, so the
    // checks below see StartLevel reset them and not values that were never changed.
    flow().SetItemUseCount(3);
    BottlesManager::SetExtraEmptyBottleGetted(true);
    flow().StartLevel(2);

    EXPECT_EQ(GameController::CurLevelIndex(), 2);
    EXPECT_EQ(GameController::LevelData(), GameContent::LevelDatabase().GetLevel(2));
    EXPECT_TRUE(IsOpen(UIPageId::Main));
    EXPECT_EQ(flow().itemUseCount(), 0);
    EXPECT_FALSE(BottlesManager::ExtraEmptyBottleGetted());
    // The number in both log lines is MaxCurLevelIndex + 1, here 7 + 1 = 8. It does not follow the
    // index passed to StartLevel, which would give 3.
    EXPECT_TRUE(log.Contains("MaxCurLevelIndex 8"));
    EXPECT_TRUE(log.Contains("OnLevelStart levelId:8"));

    // The board is rebuilt during the slide and not inside StartLevel, so the bottles are counted
    // after time has been stepped.
    StepSeconds(1);
    EXPECT_EQ(int(BottlesManager::bottleControllers().size()),
              GameContent::LevelDatabase().GetLevel(2)->BottleCount())
        << "the board slid out, was rebuilt from the level and slid back";
}

TEST_F(GameControllerTest, TheBoardReachesTheFlowThroughItsHooks) {
    BootScene();
    flow().StartLevel(0);
    auto& hooks = BottlesManager::Hooks();
    // ASSERT rather than EXPECT, because the lines below call these hooks and must not run when
    // one is unset.
    ASSERT_TRUE(hooks.levelData && hooks.finishLevel && hooks.inChallengeLevel);
    EXPECT_EQ(hooks.levelData(), GameController::LevelData());
    EXPECT_FALSE(hooks.inChallengeLevel());
    // Called the way the board would call it: the level ends without the test naming the flow
    // controller.
    hooks.finishLevel();
    EXPECT_FALSE(IsOpen(UIPageId::Main));
    EXPECT_TRUE(IsOpen(UIPageId::Settle));
}

TEST_F(GameControllerTest, FinishingAnOrdinaryLevelResetsTheSpeedAndOpensTheSettlePage) {
    BootScene();
    flow().StartLevel(0);
    record().SpeedUpScale = 2;
    engine::Time::SetTimeScale(2);
    record().SetCashPool(1.25);
    // Drops the pages opened by BootScene and StartLevel, so the exact list below holds what
    // FinishLevel asked for and nothing else.
    pageCalls.clear();

    GameController::FinishLevel();
    EXPECT_THAT(pageCalls, ElementsAre("close Main", "open Settle"));
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_DOUBLE_EQ(GameController::CurPoolCash(), 1.25);
    EXPECT_TRUE(log.Contains("abcdeFalse"));

    // The first finish closed Main, and the close hook took it out of openPages. The second call
    // finds the page closed and adds nothing, so the list still has its two entries.
    GameController::FinishLevel();
    EXPECT_THAT(pageCalls, ElementsAre("close Main", "open Settle"))
        << "with the main page closed the level cannot finish twice";
}

// One kind of challenge: which start method to use and which page its win should open.
struct ChallengeCase {
    const char* name;
    bool normal;
    UIPageId settlePage;
};

// Each case plays level 7, breaks off into a challenge, wins it and goes on. The ordinary index
// and the level count must both still be 7 at the end, since a challenge win is not progress in
// the ordinary levels.
TEST_F(GameControllerTest, WinningAChallengeReturnsToTheInterruptedLevelUnderTheSameNumber) {
    const ChallengeCase cases[] = {
        {"sign-in challenge", false, UIPageId::ChallengeLevelSettle},
        {"normal challenge", true, UIPageId::NormalChallengeLevelSettle},
    };
    BootScene();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases share one scene, so the record is put back each time. Without it the sign-in
        // case would leave GETRewardTimes at 1, and the normal case, which expects 0, would fail.
        record().SetCurLevelIndex(7);
        record().MaxCurLevelIndex = 7;
        record().GETRewardTimes = 0;
        record().NormalChallengeIndex = 0;
        flow().StartLevel(7);
        if (c.normal) {
            flow().StartNormalChallengeLevel(1);
            EXPECT_TRUE(GameController::enterNormalChallengeLevel());
            EXPECT_EQ(GameController::LevelData(),
                      GameContent::LevelDatabase().GetNormalChallengeLevel(1));
        } else {
            flow().StartChallengeLevel(1);
            EXPECT_TRUE(GameController::enterChallengeLevel());
            EXPECT_EQ(GameController::LevelData(),
                      GameContent::LevelDatabase().GetChallengeLevel(1));
        }
        EXPECT_EQ(GameController::CurLevelIndex(), 7) << "a challenge leaves the ordinary index";
        // The board asks a single question for both kinds, so this must hold whichever of the two
        // flags is set.
        EXPECT_TRUE(BottlesManager::Hooks().inChallengeLevel());

        GameController::FinishLevel();
        EXPECT_FALSE(GameController::enterChallengeLevel());
        EXPECT_FALSE(GameController::enterNormalChallengeLevel());
        EXPECT_TRUE(IsOpen(c.settlePage));
        // Each kind advances its own counter and leaves the other alone: a sign-in win gives 1 and
        // 0, a normal win 0 and 1.
        EXPECT_EQ(record().GETRewardTimes, c.normal ? 0 : 1);
        EXPECT_EQ(record().NormalChallengeIndex, c.normal ? 1 : 0);

        // The finish has already cleared both challenge flags, yet this advance must return to
        // level 7 and not move on to 8.
        GameController::NextLevel(true);
        EXPECT_EQ(GameController::CurLevelIndex(), 7);
        EXPECT_EQ(GameController::LevelData(), GameContent::LevelDatabase().GetLevel(7));
        EXPECT_EQ(record().CurLevelIndex(), 7);
        EXPECT_EQ(record().MaxCurLevelIndex, 7);
        // Taken out of the set directly, since nothing in this test closes the settle page; the
        // next case then starts without it.
        openPages.erase(c.settlePage);
    }
}

TEST_F(GameControllerTest, ChallengeStartsResetTheClockAndReportTheirOwnNumber) {
    BootScene();
    // Set to true first, so that the false below shows a reset by the challenge start.
    GameController::SetBottleClicked(true);
    flow().StartChallengeLevel(2);
    EXPECT_FALSE(GameController::BottleClicked());
    EXPECT_TRUE(log.Contains("bottleClicked False"));
    // The reported number is the challenge index plus one, 2 + 1 = 3. MaxCurLevelIndex is still 0
    // here, so an ordinary start would have reported 1.
    EXPECT_TRUE(log.Contains("OnLevelStart levelId:3"));
}

TEST_F(GameControllerTest, PastTheLastLevelTheAdvanceDrawsFromLevelsThatExist) {
    // A short list used to draw 400..499 and retry the missing level for ever.
    struct Case {
        // The range a draw may fall in, both ends included.
        int levels, first, last;
    };
    // In each row first equals levels * 4 / 5 in whole numbers and last is levels - 1: 48 / 5
    // gives 9 to 11, 4 / 5 gives 0 to 0, and 2000 / 5 gives 400 to 499.
    const Case cases[] = {{12, 9, 11}, {1, 0, 0}, {500, 400, 499}};
    // A copy, not a reference: the loop replaces the shared database, and the 500-level case must
    // be cut from the full list, not from the one level left by the case before it.
    const auto full = GameContent::LevelDatabase();
    // With fewer levels the resize to 500 would add blank entries instead of cutting the list.
    ASSERT_GE(full.LevelData.size(), 500u);
    BootScene();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.levels);
        auto database = full;
        database.LevelData.resize(size_t(c.levels));
        GameContent::SetLevelDatabase(database);
        // The draw is random, so it is repeated; one draw could land inside the range by luck.
        for (int i = 0; i < 40; ++i) {
            // Back to the last level every time, because the previous draw may have left the
            // record on an earlier one, from where the advance would not have to draw.
            record().SetCurLevelIndex(c.levels - 1);
            const int before = record().MaxCurLevelIndex;
            GameController::CalcuNextLevel(false);
            const int drawn = record().CurLevelIndex();
            EXPECT_GE(drawn, c.first);
            EXPECT_LE(drawn, c.last);
            EXPECT_EQ(GameController::CurLevelIndex(), drawn);
            EXPECT_EQ(GameController::LevelData(), GameContent::LevelDatabase().GetLevel(drawn));
            // The count rises by one even when the drawn level has a lower index than the one just
            // left.
            EXPECT_EQ(record().MaxCurLevelIndex, before + 1);
        }
    }
    EXPECT_FALSE(log.Contains("is null"));
}

TEST_F(GameControllerTest, AMissingOrdinaryLevelMovesOnToTheNextOne) {
    BootScene();
    record().SetCurLevelIndex(3);
    auto database = GameContent::LevelDatabase();
    // Leaves indices 0 to 5, so 9 is missing while 4, the level the flow should end on, exists.
    database.LevelData.resize(6);
    GameContent::SetLevelDatabase(database);
    flow().StartLevel(9);
    EXPECT_TRUE(log.Contains("level 9 is null"));
    // The flow goes on from the record's level, 3 + 1 = 4, and not from the missing index 9.
    EXPECT_EQ(GameController::CurLevelIndex(), 4);
    EXPECT_EQ(record().CurLevelIndex(), 4);
    EXPECT_TRUE(IsOpen(UIPageId::Main));
}

TEST_F(GameControllerTest, PastTheLastSignInChallengeTheChallengesComeRoundAgain) {
    // The calendar counted past the last challenge level: each tap used to skip an ordinary
    // level unplayed.
    BootScene();
    const auto& database = GameContent::LevelDatabase();
    const int count = int(database.ChallengeLevelData.size());
    // Level 3 is expected below, so there must be at least four; with three, 3 * count + 3 would
    // come round to 0.
    ASSERT_GE(count, 4);
    record().SetCurLevelIndex(7);
    record().MaxCurLevelIndex = 7;
    flow().StartLevel(7);

    // The last number that still has a level of its own. Winning it raises the counter to count,
    // the first number past the end.
    record().GETRewardTimes = count - 1;
    flow().StartChallengeLevel(record().GETRewardTimes);
    EXPECT_EQ(GameController::LevelData(), database.GetChallengeLevel(count - 1));
    GameController::FinishLevel();
    EXPECT_EQ(record().GETRewardTimes, count);
    GameController::NextLevel(true);
    openPages.erase(UIPageId::ChallengeLevelSettle);

    struct Case {
        int challengeNumber, level;
    };
    // The expected level is the remainder of the number by count. With four levels, 4 gives 0, 5
    // gives 1 and 15 gives 3.
    for (const Case& c : {Case{count, 0}, Case{count + 1, 1}, Case{3 * count + 3, 3}}) {
        SCOPED_TRACE(c.challengeNumber);
        flow().StartChallengeLevel(c.challengeNumber);
        EXPECT_TRUE(GameController::enterChallengeLevel());
        EXPECT_EQ(GameController::LevelData(), database.GetChallengeLevel(c.level));
        // The index on the board is the one after coming round, not the number that was passed in.
        EXPECT_EQ(GameController::LevelIndexOnBoard(), c.level);
        EXPECT_EQ(record().CurLevelIndex(), 7) << "the ordinary level stays where it was";
        EXPECT_EQ(record().MaxCurLevelIndex, 7);
    }
    EXPECT_FALSE(log.Contains("is null"));
}

TEST_F(GameControllerTest, AMissingChallengeLevelLeavesTheOrdinaryLevelAlone) {
    auto database = GameContent::LevelDatabase();
    database.ChallengeLevelData.clear();
    // Two normal challenges remain, at 0 and 1, so index 2 is the first one missing. The sign-in
    // list is emptied altogether, as any level left in it could be reached by coming round.
    database.NormalChallengeLevelData.resize(2);
    GameContent::SetLevelDatabase(database);
    BootScene();
    record().SetCurLevelIndex(3);
    record().MaxCurLevelIndex = 3;
    const std::function<void()> starts[] = {
        [&] { flow().StartChallengeLevel(0); },
        [&] { flow().StartChallengeLevel(-1); },
        [&] { flow().StartNormalChallengeLevel(2); },
    };
    for (const auto& start : starts) {
        // Cleared for every start, so a message left by an earlier one cannot satisfy the checks.
        log.Clear();
        start();
        EXPECT_TRUE(log.Contains("challenge level"));
        EXPECT_TRUE(log.Contains("is null"));
        EXPECT_FALSE(GameController::enterChallengeLevel());
        EXPECT_FALSE(GameController::enterNormalChallengeLevel());
        EXPECT_EQ(record().CurLevelIndex(), 3);
        EXPECT_EQ(record().MaxCurLevelIndex, 3);
        // No ordinary level was started in this test, so Main could be open only if the failed
        // challenge start had opened it.
        EXPECT_FALSE(IsOpen(UIPageId::Main));
    }
}

TEST_F(GameControllerTest, WithoutOrdinaryLevelsAMissingLevelStopsInsteadOfRecursing) {
    // Declared before the flow runs, because an error line the test has not announced would fail
    // it.
    testsupport::ExpectErrorLog("the database holds no ordinary level");
    auto database = GameContent::LevelDatabase();
    database.LevelData.clear();
    GameContent::SetLevelDatabase(database);
    BootScene();

    flow().StartLevel(0);
    // Both messages are expected: the requested level is reported missing first, and then the
    // search for another one gives up because there is none to move on to.
    EXPECT_TRUE(log.Contains("level 0 is null"));
    EXPECT_TRUE(log.Contains("holds no ordinary level"));
    EXPECT_EQ(GameController::LevelData(), nullptr);
    EXPECT_FALSE(IsOpen(UIPageId::Main));
    EXPECT_EQ(record().MaxCurLevelIndex, 0) << "nothing advanced";
}

TEST_F(GameControllerTest, ResetCashRulesPadsTheWithdrawalFlagsToTheTiers) {
    BootScene();
    const size_t tiers = GameContent::LevelDatabase().cashRules.size();
    // Shorter than the tier list, and true, so that a kept flag can be told from one added by the
    // padding.
    record().GetRMB = {true};
    flow().ResetCashRules();
    EXPECT_TRUE(log.Contains("reset cash rules callback1"));
    ASSERT_EQ(record().GetRMB.size(), tiers);
    EXPECT_TRUE(record().GetRMB[0]) << "existing flags are kept";

    record().GetRMB.assign(tiers + 2, false);
    flow().ResetCashRules();
    EXPECT_EQ(record().GetRMB.size(), tiers + 2) << "a longer list is left alone";

    // Emptied again, so a full list afterwards can come only from the posted message, which names
    // the target and the method as strings.
    record().GetRMB.clear();
    platform.hostMessages().Post("GameController", "ResetCashRules", "");
    platform.hostMessages().DeliverPendingMessages();
    EXPECT_EQ(record().GetRMB.size(), tiers) << "the host reaches it by name";
}

// BootScene is left out on purpose: the start-up stores today's date itself, and the first check
// below would then have no new day to count.
TEST_F(GameControllerTest, TimeCheckCountsADayAndStoresTodaysHour) {
    using namespace std::chrono;
    // 2024-03-11 12:00 UTC; the stored date is derived from the same clock in local time, so the
    // test holds in any time zone.
    auto now = sys_days{2024y / March / 11} + 12h;
    testsupport::SetClock(now);
    decant::CalendarHour today = decant::LocalCalendarHour(now);
    // Exactly 24 hours earlier through the same conversion, so the stored date is one day behind
    // and the count goes from 1 to 2.
    decant::CalendarHour yesterday = decant::LocalCalendarHour(now - 24h);
    record().year = yesterday.year;
    record().month = yesterday.month;
    record().day = yesterday.day;
    record().hour = yesterday.hour;

    flow().TimeCheck();
    EXPECT_EQ(record().loginDayNum, 2);
    EXPECT_EQ(record().year, today.year);
    EXPECT_EQ(record().month, today.month);
    EXPECT_EQ(record().day, today.day);
    EXPECT_EQ(record().hour, today.hour);

    // The first check stored today's date, so this one compares today with itself.
    flow().TimeCheck();
    EXPECT_EQ(record().loginDayNum, 2) << "a second check on the same day counts nothing";
}

// Hours are not carried into days and may take more than two digits. 3725 is 1 * 3600 + 2 * 60 +
// 5, so 01:02:05; one second after 99:59:59 the hours widen to 100.
TEST(GameControllerHelpers, InvertTimePrintsAtLeastTwoDigitsEach) {
    const std::pair<int, const char*> cases[] = {
        {0, "00:00:00"},
        {59, "00:00:59"},
        {60, "00:01:00"},
        {3725, "01:02:05"},
        {359999, "99:59:59"},
        {360000, "100:00:00"},
        {3600 * 1234 + 61, "1234:01:01"},
    };
    for (auto [seconds, text] : cases)
        EXPECT_EQ(GameController::invertTime(seconds), text) << seconds;
}

// The numbers are random, so the bounds and the rounding are checked over many draws, with both
// ends of the range allowed.
TEST(GameControllerHelpers, GetRandomNumberStaysInRangeAtTheGivenDecimals) {
    for (int i = 0; i < 200; ++i) {
        double value = GameController::GetRandomNumber(0.2, 0.35, 2);
        EXPECT_GE(value, 0.2);
        EXPECT_LE(value, 0.35);
        // At two decimals a hundred times the value must be whole. The tolerance is needed because
        // most such decimals have no exact binary form: 0.29 * 100 comes out slightly below 29.
        EXPECT_NEAR(value * 100, std::round(value * 100), 1e-9) << value;
    }
}

}  // namespace
