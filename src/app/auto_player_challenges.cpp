// The bot's way through the challenges: which it enters, how it means each to end, and what it
// presses on their pages.
#include <algorithm>

#include "app/auto_player.h"
#include "app/play_script.h"
#include "board/bottle_controller.h"
#include "board/bottles_manager.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input.h"
#include "flow/game_controller.h"
#include "puzzle/level_data.h"
#include "record/record_manager.h"
#include "ui/challenge/challenge_rules.h"
#include "ui/ui_controller.h"

namespace decant {

namespace {

constexpr const char* kCalendarStart = "Challenge/content/panel/clickBtn";
constexpr const char* kCalendarClose = "Challenge/content/panel/closeBtn";
constexpr const char* kCalendarMask = "Challenge/aMask";
constexpr const char* kListClose = "NormalChallenge/content/panel/closeBtn";
constexpr const char* kListView = "NormalChallenge/content/panel/scrollView";
constexpr const char* kPreviewPanel = "FirstNormalChallenge/content/panel/";
constexpr const char* kSignInSettle = "ChallengeLevelSettle/content/panel/";
constexpr const char* kFailed = "ChallengeLevelFailed/content/panel/";
constexpr const char* kExit = "ChallengeLevelExit/content/panel/";
constexpr const char* kNormalSettle = "NormalChallengeLevelSettle/content/panel/";
constexpr const char* kConfirm = "NormalChallengeConfirm/panel/";
// Ordinary levels between two visits of the normal-challenge list.
constexpr int kListEvery = 12;
// Real seconds a failure page must stay open, with the bot free to act, before it answers again.
constexpr double kReanswerSeconds = 2;
// After this many tries at one sign-in challenge the bot only plays to win.
constexpr int kSignInTriesBeforeWinning = 3;

std::string CellButton(int index) {
    return std::string(kListView) + "/contentFieldFather/" + std::to_string(index) +
           "/btnChallenge";
}

bool InChallenge() {
    return GameController::enterChallengeLevel() || GameController::enterNormalChallengeLevel();
}

// The first normal challenge that is unlocked and has not paid yet; -1 when none.
int OpenNormalChallenge() {
    const auto& unlock = GameController::LevelDatabase().normalChallengeUnlockLevel;
    for (int i = 0; i < int(unlock.size()); ++i) {
        if (!challenge_rules::IsNormalChallengeLocked(i, GameController::CurLevelIndex(), unlock) &&
            !RecordManager::RecordData().IsRewardGot(i)) {
            return i;
        }
    }
    return -1;
}

}  // namespace

// ----- small helpers -----

bool AutoPlayer::Shown(const std::string& path) const {
    engine::Node* node = m_canvas.Find(path);
    return node && node->activeInHierarchy();
}

bool AutoPlayer::Interactable(const std::string& path) const {
    auto* button = dynamic_cast<engine::Button*>(m_canvas.Find(path));
    return button && button->activeInHierarchy() && button->IsInteractable();
}

bool AutoPlayer::Chance(double p) {
    return std::uniform_real_distribution<double>(0, 1)(m_random) < p;
}

bool AutoPlayer::Settled(UIPageId page) {
    const double now = engine::Time::realtimeSinceStartup();
    auto [it, fresh] = m_openSince.try_emplace(page, now);
    return !fresh && now - it->second >= kPageOpenSeconds && now >= m_nextPageAction;
}

void AutoPlayer::CountPass(UIPageId resultPage) {
    if (m_countedResult == resultPage)
        return;
    m_countedResult = resultPage;
    ++m_challengesWon;
    ForgetPlan();
}

void AutoPlayer::ForgetPlan() {
    m_planned = false;
    m_moves.clear();
    m_moveUnderWay = false;
    m_tapStage = 0;
    m_offeredThisLevel = false;
    m_wasteStage = -1;
    m_pendingTap = -1;
    m_clockTouched = false;
    m_skipWanted = m_skipPressed = m_settingsWanted = false;
    m_restartAfter = -1;
    m_hintPending = m_followingHint = m_blunderPending = false;
    m_blunderStage = 0;
    m_hints.Forget();
}

// ----- the pages -----

bool AutoPlayer::HandleChallengePages() {
    // Entries are counted as the flags come on; a restart keeps them on and is not counted again.
    if (GameController::enterChallengeLevel() && !m_wasSignIn)
        ++m_signInEntered;
    if (GameController::enterNormalChallengeLevel() && !m_wasNormal)
        ++m_normalEntered;
    m_wasSignIn = GameController::enterChallengeLevel();
    m_wasNormal = GameController::enterNormalChallengeLevel();

    auto pressed = [this] {
        m_nextPageAction = engine::Time::realtimeSinceStartup() + kPageActionSpacing;
    };
    const std::string confirm = kConfirm, normalSettle = kNormalSettle, preview = kPreviewPanel,
                      exit = kExit, failed = kFailed, signIn = kSignInSettle;

    // Topmost first: the pages are drawn in the order of their creation.
    if (UIController::IsOpened(UIPageId::NormalChallengeConfirm)) {
        if (Settled(UIPageId::NormalChallengeConfirm)) {
            TryClick(Interactable(confirm + "confirmBtn") && Chance(0.5) ? confirm + "confirmBtn"
                                                                         : confirm + "closeBtn");
            pressed();
        }
        return true;
    }
    if (UIController::IsOpened(UIPageId::NormalChallengeLevelSettle)) {
        CountPass(UIPageId::NormalChallengeLevelSettle);
        if (Settled(UIPageId::NormalChallengeLevelSettle) &&
            Interactable(normalSettle + "closeBtn")) {
            TryClick(Interactable(normalSettle + "rewardBtn") && Chance(0.3)
                         ? normalSettle + "rewardBtn"
                         : normalSettle + "closeBtn");
            pressed();
        }
        return true;
    }
    if (UIController::IsOpened(UIPageId::FirstNormalChallenge)) {
        if (Settled(UIPageId::FirstNormalChallenge)) {
            if (Shown(preview + "firstLevelConfirmBtn"))
                TryClick(preview + "firstLevelConfirmBtn");
            else if (Interactable(preview + "confirmBtn") && Chance(0.8))
                TryClick(preview + "confirmBtn");
            else
                TryClick(preview + "closeBtn");
            ForgetPlan();
            pressed();
        }
        return true;
    }
    if (UIController::IsOpened(UIPageId::NormalChallenge)) {
        if (Settled(UIPageId::NormalChallenge)) {
            const int target = OpenNormalChallenge();
            if (target >= 0 && Interactable(CellButton(target))) {
                // A cell scrolled out of the view cannot be pressed: swipe the list towards it.
                if (!TryClick(CellButton(target))) {
                    if (auto* view = m_canvas.FindAs<engine::Widget>(kListView)) {
                        auto toScreen = view->LocalToScreen();
                        const engine::Vec2 centre = toScreen->Apply(view->localRect().Center());
                        const float step = view->localRect().w * 0.3f * toScreen->a;
                        m_canvas.input().PointerDown(centre);
                        m_canvas.input().PointerMove({centre.x - step, centre.y});
                        m_canvas.input().PointerUp({centre.x - step, centre.y});
                    }
                }
            } else {
                TryClick(kListClose);
            }
            pressed();
        }
        return true;
    }
    if (UIController::IsOpened(UIPageId::ChallengeLevelExit)) {
        if (Settled(UIPageId::ChallengeLevelExit)) {
            TryClick(exit + "clickBtn");
            ForgetPlan();
            pressed();
        }
        return true;
    }
    if (!UIController::IsOpened(UIPageId::ChallengeLevelFailed))
        m_failedPageAnswered = false;
    if (UIController::IsOpened(UIPageId::ChallengeLevelFailed)) {
        // One answer per opening: after a retry's advert the page is still closing, and a
        // second answer would count a failure that never was. A page still open a while after
        // the bot could act again (its advert was closed early) is answered again.
        const int64_t frame = engine::Time::frameCount();
        if (m_failedPageAnswered) {
            if (frame != m_failedLastFrame + 1)
                m_failedWaitSince = engine::Time::realtimeSinceStartup();
            m_failedLastFrame = frame;
            if (engine::Time::realtimeSinceStartup() - m_failedWaitSince < kReanswerSeconds)
                return true;
        }
        if (Settled(UIPageId::ChallengeLevelFailed)) {
            if (!m_failedPageAnswered)
                ++m_failures;
            m_failedPageAnswered = true;
            m_failedLastFrame = frame;
            m_failedWaitSince = engine::Time::realtimeSinceStartup();
            if (Shown(failed + "signInRetryBtn") && Chance(0.5)) {
                TryClick(failed + "signInRetryBtn");
                ForgetPlan();
            } else if (Interactable(failed + "challengeRetryBtn") && m_failures < 2) {
                // The board stays as it is; the plan goes on with the fresh allowance.
                TryClick(failed + "challengeRetryBtn");
                m_levelStart = engine::Time::time();
            } else {
                TryClick(failed + "clickBtn");
                ForgetPlan();
            }
            pressed();
        }
        return true;
    }
    if (UIController::IsOpened(UIPageId::ChallengeLevelSettle)) {
        CountPass(UIPageId::ChallengeLevelSettle);
        if (Settled(UIPageId::ChallengeLevelSettle)) {
            if (Interactable(signIn + "rewardBtn") && Chance(0.4))
                TryClick(signIn + "rewardBtn");
            else if (Chance(0.15))
                TryClick(signIn + "returnBtn");
            else if (Shown(signIn + "normalBtn"))
                TryClick(signIn + "normalBtn");
            else
                TryClick(signIn + "normalMiddleBtn");
            pressed();
        }
        return true;
    }
    if (UIController::IsOpened(UIPageId::Challenge)) {
        // While the won coins fly the page takes no press and closes by itself.
        if (Shown(kCalendarMask))
            return true;
        if (Settled(UIPageId::Challenge)) {
            if (m_wantSignIn && Interactable(kCalendarStart)) {
                TryClick(kCalendarStart);
                ++m_signInAttempts;
                ForgetPlan();
            } else {
                TryClick(kCalendarClose);
            }
            m_wantSignIn = false;
            pressed();
        }
        return true;
    }
    return false;
}

// ----- entering -----

bool AutoPlayer::MaybeEnterChallenge() {
    if (InChallenge() || m_offeredThisLevel)
        return false;
    m_offeredThisLevel = true;
    ++m_levelsSinceList;
    if (Interactable("Main/btnChallenge")) {
        const RecordData& record = RecordManager::RecordData();
        const bool waiting =
            challenge_rules::ChallengeAvailable(record.GETRewardTimes, record.loginDayNum);
        // Now and then the calendar is only looked at.
        if (waiting || Chance(0.03)) {
            m_wantSignIn = waiting;
            return TryClick("Main/btnChallenge");
        }
    }
    if (m_levelsSinceList >= kListEvery && Interactable("Main/btnNormalChallenge") &&
        OpenNormalChallenge() >= 0) {
        m_levelsSinceList = 0;
        return TryClick("Main/btnNormalChallenge");
    }
    return false;
}

void AutoPlayer::ChooseChallengeMode() {
    m_mode = ChallengeMode::Win;
    m_failures = 0;
    if (!InChallenge())
        return;
    if (GameController::enterChallengeLevel() && m_signInAttempts > kSignInTriesBeforeWinning)
        return;
    const double roll = std::uniform_real_distribution<double>(0, 1)(m_random);
    if (roll < 0.2)
        m_mode = ChallengeMode::Abandon;
    else if (roll < 0.4)
        m_mode = ChallengeMode::RunOut;
}

// ----- losing on purpose -----

bool AutoPlayer::PlayToLose() {
    if (!InChallenge() || m_mode == ChallengeMode::Win)
        return false;
    const LevelData* level = GameController::LevelData();
    if (!level)
        return false;
    if (m_mode == ChallengeMode::Abandon) {
        if (Interactable("Main/btnExitChallenge") && BottlesManager::AtRest()) {
            TryClick("Main/btnExitChallenge");
            m_mode = ChallengeMode::Win;  // the exit page takes it from here
        }
        return true;
    }
    if (level->restrictType == RestrictType::Time) {
        // One touch starts the clock; a second puts the bottle down. Then the time runs out.
        if (!m_clockTouched && BottlesManager::AtRest()) {
            m_clockTouched = true;
            Tap(0, false);
            m_pendingTap = 0;
        } else if (m_pendingTap >= 0) {
            Tap(m_pendingTap, false);
            m_pendingTap = -1;
        }
        return true;
    }
    if (level->restrictType != RestrictType::Steps) {
        m_mode = ChallengeMode::Win;
        return false;
    }
    // Moves to no purpose, one layer shuttled between two empty bottles until none are left.
    if (m_pendingTap >= 0) {
        Tap(m_pendingTap, false);
        m_pendingTap = -1;
        return true;
    }
    if (!BottlesManager::AtRest())
        return true;
    const auto& bottles = BottlesManager::bottleControllers();
    if (m_wasteStage < 0) {
        std::vector<int> empty;
        int source = -1;
        for (int i = 0; i < int(bottles.size()); ++i) {
            const BottleController& bottle = *bottles[size_t(i)];
            if (bottle.bottleType() != BottleType::Normal)
                continue;
            if (bottle.Layers().empty())
                empty.push_back(i);
            else if (source < 0)
                source = i;
        }
        if (empty.size() < 2 || source < 0 || level->hasDividingWall) {
            m_mode = ChallengeMode::Win;
            return false;
        }
        m_emptyA = empty[0];
        m_emptyB = empty[1];
        Tap(source, false);
        m_pendingTap = m_emptyA;
        m_wasteStage = m_emptyA;
        return true;
    }
    const int from = m_wasteStage, to = from == m_emptyA ? m_emptyB : m_emptyA;
    Tap(from, false);
    m_pendingTap = to;
    m_wasteStage = to;
    return true;
}

}  // namespace decant
