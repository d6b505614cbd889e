/*
 * Runs the game from start-up through one level after another. Awake prepares the record and the
 * board's pools, and Start opens the first pages. The methods that start a level look up its data,
 * rebuild the board and open the main page; FinishLevel closes that page and opens a result page,
 * and NextLevel advances the record and starts the following level. Progress lives in the shared
 * record, while the challenge flags and the paid extra bottle live on the instance, which static
 * methods reach through Instance().
 */
#include "flow/game_controller.h"

#include <fmt/format.h>
#include <cmath>

#include "board/bg_controller.h"
#include "board/bottles_manager.h"
#include "board/game_content.h"
#include "engine/app.h"
#include "engine/clock.h"
#include "engine/log.h"
#include "engine/platform_services.h"
#include "engine/random.h"
#include "engine/time.h"
#include "flow/flow_hooks.h"
#include "flow/login_day.h"
#include "flow/replay_range.h"
#include "platform/analytics/analytics_manager.h"
#include "platform/app_manager.h"
#include "platform/platform_bridge.h"
#include "record/record_manager.h"
#include "record/time_controller.h"

namespace decant {

namespace {

// One flag per normal challenge in the record.
constexpr int kNormalChallengeCount = 15;
constexpr float kRefreshInterval = 0.5f;
// The name the host addresses the flow controller by.
constexpr const char* kHostObjectName = "GameController";

const char* BoolText(bool value) {
    return value ? "True" : "False";
}

}  // namespace

GameController::GameController() = default;

GameController::~GameController() {
    // Tokens are unique in the process: whichever bridge is current, only this registration goes.
    if (auto* bridge = PlatformBridge::CurrentOrNull(); bridge && m_hostToken)
        bridge->hostMessages().Unregister(kHostObjectName, m_hostToken);
}

// ----- scene -----

void GameController::Awake() {
    if (engine::App* app = engine::App::current())
        app->SetTargetFrameRate(60);
    AppManager::Init();
    FlowHooks::ChangeLanguage(engine::PlatformServices::Current().SystemLanguage());
    UnlockStarterCosmetics();
    TimeCheck();
    RecordData& record = Record();
    // Zero counts as not set, so the value is seeded from the current index: a record standing at
    // level index 5 gets 5. At index 0 this just writes 0 again.
    if (record.MaxCurLevelIndex == 0) {
        record.MaxCurLevelIndex = record.CurLevelIndex();
        engine::Log::Info("give MaxCurLevelIndex" + std::to_string(record.MaxCurLevelIndex));
    }
    SaveRecord();
    BottlesManager::Instance().InitPools();
    // The token keeps a repeated Awake from registering twice. The handler captures this, so the
    // registration must not outlive the object; the destructor removes it.
    if (!m_hostToken) {
        m_hostToken = PlatformBridge::Current().hostMessages().Register(
            kHostObjectName,
            {{"ResetCashRules", [this](const std::string&) { ResetCashRules(); }}});
    }
}

void GameController::Start() {
    FlowHooks::OpenPage(UIPageId::Start);
    FlowHooks::OpenPage(UIPageId::FlyCoin);
    SaveRecord();
    engine::Log::Info("Game Start... ...");
    RecordData& record = Record();
    // Only an empty list is filled, so flags already in the record survive. A list that is merely
    // shorter than the tiers is grown by ResetCashRules.
    if (record.GetRMB.empty())
        record.GetRMB.assign(LevelDatabase().cashRules.size(), false);
    if (record.normalChallengeAdWatched.empty())
        record.normalChallengeAdWatched.assign(kNormalChallengeCount, false);
}

void GameController::Update() {
    if (engine::App* app = engine::App::current(); app && app->backPressed())
        AppManager::ExitGame();
    m_updateTimer += engine::Time::deltaTime();
    // The timer restarts from zero and drops any excess, so refreshes are at least half a second
    // apart: about every 30 frames at 60 frames per second.
    if (m_updateTimer >= kRefreshInterval) {
        m_updateTimer = 0;
        m_canRefresh = true;
    }
}

void GameController::UnlockStarterCosmetics() {
    RecordData& record = Record();
    const PuzzleDatabase& database = LevelDatabase();
    // Any unlocked cap marks the starter set as already given, so the player's later selections
    // are not overwritten at the next start.
    if (!record.UnlockedCapNames().empty())
        return;
    // All three lists are checked before anything is unlocked, so an incomplete database leaves
    // the record untouched rather than half filled.
    if (database.Caps.empty() || database.BackGrounds.empty() || database.Skins.empty()) {
        engine::Log::Error("GameController: the database lacks a starter background, skin or cap");
        return;
    }
    const std::string& cap = database.Caps.front().Name;
    if (record.IsCapUnlocked(cap))
        return;
    const std::string& bg = database.BackGrounds.front().Name;
    const std::string& skin = database.Skins.front().Name;
    record.UnlockBg(bg);
    record.SetSelectedBgName(bg);
    record.UnlockBottle(skin);
    record.SetSelectedBottleName(skin);
    record.UnlockCap(cap);
    record.SetSelectCapName(cap);
}

// ----- levels -----

void GameController::StartLevel(int levelIndex) {
    m_curLevelIndex = levelIndex;
    m_levelData = LevelDatabase().GetLevel(levelIndex);
    if (!m_levelData)
        return SkipMissingLevel(levelIndex);
    // The reported number comes from MaxCurLevelIndex, not from levelIndex, because replays past
    // the last level pick an index at random while this count keeps rising. With 100 levels, the
    // play after the last may load index 36 and still be reported as 101.
    const int levelNumber = Record().MaxCurLevelIndex + 1;
    engine::Log::Warning("MaxCurLevelIndex " + std::to_string(levelNumber));
    AnalyticsManager::OnLevelStart(std::to_string(levelNumber), "");
    BuildBoardAndOpenMain(levelIndex);
}

void GameController::StartChallengeLevel(int levelIndex) {
    // The wrapped number selects the data and goes to the board; analytics below still gets the
    // unwrapped one, plus one.
    const int level = SignInChallengeLevel(levelIndex);
    m_levelData = LevelDatabase().GetChallengeLevel(level);
    if (!m_levelData)
        return RefuseMissingChallenge(levelIndex);
    // Raised only once the data is known to exist. FinishLevel reads this flag to choose the
    // result page and to leave the ordinary progress where it was.
    m_enterChallengeLevel = true;
    SetBottleClicked(false);
    AnalyticsManager::OnLevelStart(std::to_string(levelIndex + 1), "");
    BuildBoardAndOpenMain(level);
}

void GameController::StartNormalChallengeLevel(int levelIndex) {
    // Unlike the sign-in challenges, this index is not wrapped: one without data is refused.
    m_levelData = LevelDatabase().GetNormalChallengeLevel(levelIndex);
    if (!m_levelData)
        return RefuseMissingChallenge(levelIndex);
    m_enterNormalChallengeLevel = true;
    SetBottleClicked(false);
    AnalyticsManager::OnLevelStart(std::to_string(levelIndex + 1), "");
    BuildBoardAndOpenMain(levelIndex);
}

void GameController::BuildBoardAndOpenMain(int levelIndex) {
    // Comes first because it asks whether the board being left was finished, which must be settled
    // before InitBottles sets up the next one.
    ReturnUnusedExtraBottle();
    m_levelIndexOnBoard = levelIndex;
    m_itemUseCount = 0;
    BottlesManager::SetExtraEmptyBottleGetted(false);
    BottlesManager::Instance().InitBottles();
    FlowHooks::OpenPage(UIPageId::Main);
}

int GameController::SignInChallengeLevel(int challengeNumber) {
    // The calendar keeps counting login days after the last challenge level has been won: the
    // player meets the challenges again from the first, as the calendar's rewards already cycle.
    const int count = int(LevelDatabase().ChallengeLevelData.size());
    // With 7 challenge levels, numbers 0 to 6 stay as they are, 7 becomes 0 and 9 becomes 2. The
    // test for a positive count also avoids a modulo by zero.
    return count > 0 && challengeNumber >= count ? challengeNumber % count : challengeNumber;
}

void GameController::RefuseMissingChallenge(int levelIndex) {
    // A challenge stands outside the ordinary levels: a missing one must not move them on, or
    // each tap of the calendar would skip an ordinary level unplayed.
    engine::Log::Warning("challenge level " + std::to_string(levelIndex) + " is null");
    // A flag left up from an earlier challenge would make FinishLevel settle the next ordinary
    // level as a challenge.
    m_enterChallengeLevel = false;
    m_enterNormalChallengeLevel = false;
}

void GameController::ReturnUnusedExtraBottle() {
    if (!m_extraBottlePaid)
        return;
    // Cleared before the finished test, so one payment is settled once: either the bottle counted
    // towards a finished board, or exactly one goes back to the stock.
    m_extraBottlePaid = false;
    if (BottlesManager::Finished())
        return;
    RecordData& record = Record();
    record.SetBottleAmount(record.BottleAmount() + 1);
    engine::Log::Info("the paid extra bottle went back to the stock");
    SaveRecord();
}

void GameController::SkipMissingLevel(int levelIndex) {
    engine::Log::Warning("level " + std::to_string(levelIndex) + " is null");
    // The advance lands on a level that exists; should even that be missing (a database without
    // ordinary levels), stop here rather than advance for ever.
    if (m_skippingMissingLevel) {
        engine::Log::Error("GameController: no ordinary level to move on to");
        return;
    }
    // CalcuNextLevel calls StartLevel directly, which comes back here if that level is missing
    // too. The flag is up only during this nested call, so the recursion ends after one skip and
    // later misses are handled afresh.
    m_skippingMissingLevel = true;
    CalcuNextLevel(false);
    m_skippingMissingLevel = false;
}

void GameController::FinishLevel() {
    // Without an open main page there is no level to finish. Since the page is closed next, a
    // repeated call stops here instead of counting the same challenge twice.
    if (!FlowHooks::IsPageOpened(UIPageId::Main))
        return;
    FlowHooks::ClosePage(UIPageId::Main);
    GameController& self = Instance();
    RecordData& record = Record();
    if (self.m_enterChallengeLevel || self.m_enterNormalChallengeLevel) {
        if (self.m_enterChallengeLevel) {
            self.m_enterChallengeLevel = false;
            record.GETRewardTimes += 1;
            FlowHooks::OpenPage(UIPageId::ChallengeLevelSettle);
        } else {
            self.m_enterNormalChallengeLevel = false;
            record.NormalChallengeIndex += 1;
            FlowHooks::OpenPage(UIPageId::NormalChallengeLevelSettle);
        }
        // The NextLevel through which the result page leaves brings the player back to the
        // ordinary level the challenge interrupted, under the same level number.
        record.SetCurLevelIndex(record.CurLevelIndex() - 1);
        // Both counters drop together: from 11 they go to 10, and AdvanceRecordToNextLevel raises
        // them to 11 again.
        record.MaxCurLevelIndex -= 1;
        return;
    }
    engine::Log::Info(std::string("abcde") + BoolText(self.m_enterNormalChallengeLevel));
    if (record.SpeedUpScale != 0)
        TimeController::StartGame();
    self.m_curPoolCash = record.CashPool();
    FlowHooks::OpenPage(UIPageId::Settle);
}

void GameController::NextLevel(bool withTransition) {
    CalcuNextLevel(withTransition);
}

void GameController::CalcuNextLevel(bool /*withTransition*/) {
    const int next = AdvanceRecordToNextLevel();
    // A negative index means there is no ordinary level to start; the board and pages then stay as
    // they are.
    if (next >= 0)
        Instance().StartLevel(next);
}

int GameController::AdvanceRecordToNextLevel() {
    const int levelCount = int(LevelDatabase().LevelData.size());
    ReplayRange replay = ReplayRangeFor(levelCount);
    // Tested before the record is touched, so a database without levels does not raise the level
    // count.
    if (replay.empty()) {
        engine::Log::Error("GameController: the database holds no ordinary level");
        return -1;
    }
    RecordData& record = Record();
    int next = record.CurLevelIndex() + 1;
    record.MaxCurLevelIndex += 1;
    // With 100 levels, index 99 leads to 100, which does not exist, so a level from the replay
    // range is drawn instead. MaxCurLevelIndex has already gone up by one regardless of the draw.
    if (next >= levelCount)
        next = engine::Random::Range(replay.first, replay.last + 1);
    Instance().m_getInsertRedEnvelope = false;
    record.SetCurLevelIndex(next);
    SaveRecord();
    return next;
}

// ----- login days -----

void GameController::TimeCheck() {
    RecordData& record = Record();
    CalendarHour today = LocalCalendarHour(engine::Clock::UtcNow());
    CalendarHour stored{record.year, record.month, record.day, record.hour};
    const LoginCheck check = CheckLoginDay(stored, today);
    if (check.newDay)
        record.loginDayNum += 1;
    // The stored date is replaced whether or not a new day began, with the values CheckLoginDay
    // chose. Nothing is saved here; Awake does that afterwards.
    record.day = check.store.day;
    record.hour = check.store.hour;
    record.month = check.store.month;
    record.year = check.store.year;
}

void GameController::ResetCashRules() {
    RecordData& record = Record();
    engine::Log::Info("reset cash rules callback" + std::to_string(record.GetRMB.size()));
    const size_t tiers = LevelDatabase().cashRules.size();
    // The list only ever grows: existing flags keep their values, new tiers start as false, and
    // surplus entries stay.
    if (record.GetRMB.size() < tiers)
        record.GetRMB.resize(tiers, false);
}

// ----- helpers -----

std::string GameController::invertTime(int leftseconds) {
    const int hours = leftseconds / 3600;
    // For 3725 seconds this gives 62 - 60 = 2 minutes, after 1 hour and with 5 seconds left:
    // "01:02:05". Hours are not wrapped at a day, so 90000 seconds reads "25:00:00".
    const int minutes = leftseconds / 60 - hours * 60;
    const int seconds = leftseconds % 60;
    return fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds);
}

double GameController::GetRandomNumber(double minimum, double maximum, int Len) {
    // The game's one seedable source (--seed), so a run replays; r is in [0, 1).
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double value = (maximum - minimum) * unit(engine::Random::Engine()) + minimum;
    // Len is the number of decimals kept. With 2 the scale is 100, so 0.125 becomes 12.5, rounds
    // to 12 and returns 0.12. Rounding can also yield the maximum itself, although the draw stays
    // below 1.
    const double scale = std::pow(10.0, Len);
    // nearbyint rounds halves to even under the default rounding mode.
    return std::nearbyint(value * scale) / scale;
}

// ----- static properties -----

const PuzzleDatabase& GameController::LevelDatabase() {
    return GameContent::LevelDatabase();
}

const decant::GameDefine& GameController::GameDefine() {
    return GameContent::GameDefine();
}

bool GameController::IsBottleFull() {
    return BottlesManager::IsBottleFull();
}

bool GameController::IsColorWrong() {
    return BottlesManager::IsColorWrong();
}

void GameController::SetBottleClicked(bool clicked) {
    Instance().m_bottleClicked = clicked;
    engine::Log::Info(std::string("bottleClicked ") + BoolText(clicked));
}

}  // namespace decant
