/*
 * Answers the test adverts on screen by clicking their buttons, then compares the record with a
 * snapshot to see what the game granted. A press that counts leaves its snapshot in m_before;
 * while one is held Serve presses nothing, and each call of Serve first lets CheckAnswer settle it
 * or find its deadline passed. A failure, once set, stays, and Serve then returns true without
 * pressing again.
 */
#include "app/auto_player_adverts.h"

#include "engine/log.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input.h"
#include "flow/game_controller.h"
#include "record/record_manager.h"

namespace decant {

namespace {

constexpr const char* kInterstitialClose = "AdsDummyCanvas/InterstitialPanel/panel/btnClose";
constexpr const char* kRewardPanel = "AdsDummyCanvas/RewardPanel";
constexpr const char* kRewardButton = "AdsDummyCanvas/RewardPanel/panel/btnReward";
constexpr const char* kRewardClose = "AdsDummyCanvas/RewardPanel/panel/btnClose";

double Now() {
    return engine::Time::realtimeSinceStartup();
}

}  // namespace

AutoPlayerAdverts::AutoPlayerAdverts(engine::Canvas& canvas, std::function<bool(double)> chance)
    : m_canvas(canvas), m_chance(std::move(chance)) {}

void AutoPlayerAdverts::CheckAnswer() {
    if (!m_before || m_failure)
        return;
    const RecordData& record = RecordManager::RecordData();
    // Nothing may be granted here, so a single change is enough to fail. An open video panel
    // counts only after a not-ready tap; at an early close the panel was already open.
    if (!m_before->paidExpected) {
        std::string granted;
        if (engine::Node* panel = m_canvas.Find(kRewardPanel);
            m_before->notReady && panel && panel->activeInHierarchy())
            granted = "opened a video";
        else if (record.totalADNum > m_before->advertsWatched)
            granted = "counted as watched";
        else if (record.UndoTimes() > m_before->undoTimes)
            granted = "added undos";
        else if (record.BottleAmount() > m_before->bottleAmount)
            granted = "added extra bottles";
        else if (GameController::CurLevelIndex() != m_before->levelIndex)
            granted = "moved to another level";
        if (!granted.empty()) {
            m_failure =
                std::string(m_before->notReady ? "a tap on an advert that was not ready "
                                               : "a rewarded advert closed before its end ") +
                granted;
            return;
        }
    } else if (record.totalADNum > m_before->advertsWatched) {
        m_before.reset();  // paid
        return;
    }
    // A press at 10.0 is watched until 11.5. Silence up to then is the right answer when nothing
    // was to be paid, and a failure when a payment was due.
    if (Now() < m_before->until)
        return;
    if (m_before->paidExpected)
        m_failure = "a rewarded advert watched to its end paid nothing";
    m_before.reset();
}

AutoPlayerAdverts::Before AutoPlayerAdverts::RecordNow(bool paidExpected) const {
    const RecordData& record = RecordManager::RecordData();
    return {.paidExpected = paidExpected,
            .advertsWatched = record.totalADNum,
            .undoTimes = record.UndoTimes(),
            .bottleAmount = record.BottleAmount(),
            .levelIndex = GameController::CurLevelIndex(),
            .until = Now() + kAnswerSeconds};
}

bool AutoPlayerAdverts::PressNotReady(const std::string& path) {
    if (m_before)
        return false;
    // Taken before the click, so that a change made during the click itself still shows against
    // it.
    Before before = RecordNow(false);
    before.notReady = true;
    engine::ClickResult pressed = engine::ClickByPath(m_canvas, path);
    // An interactable button took an ordinary press, whose advert may rightly open and pay, so no
    // watch is set up.
    if (!pressed || pressed.interactable)
        return false;
    m_before = before;
    ++m_notReady;
    return true;
}

bool AutoPlayerAdverts::Serve() {
    CheckAnswer();
    // The bot waits for the answer, so nothing it does itself can pass for one.
    if (m_failure || m_before)
        return true;
    // An interstitial covers everything until it is closed.
    if (engine::Node* close = m_canvas.Find(kInterstitialClose);
        close && close->activeInHierarchy()) {
        engine::ClickByPath(m_canvas, kInterstitialClose);
        return true;
    }
    engine::Node* panel = m_canvas.Find(kRewardPanel);
    if (!panel || !panel->activeInHierarchy())
        return false;
    // The video pays once its countdown has ended and its reward button comes alive.
    auto* reward = m_canvas.FindAs<engine::Button>(kRewardButton);
    if (!reward || !reward->activeInHierarchy() || !reward->IsInteractable() || Now() < m_nextPress)
        return true;
    // Set before the outcome is known, so a press that misses also waits out the spacing; the next
    // try draws anew whether to close early.
    m_nextPress = Now() + kPressSpacing;
    const bool closeEarly = m_chance(kCloseShare);
    const Before before = RecordNow(!closeEarly);
    engine::ClickResult pressed =
        engine::ClickByPath(m_canvas, closeEarly ? kRewardClose : kRewardButton);
    // Only a press that reached a live control is counted and watched; otherwise a missed click
    // would later be reported as a video that paid nothing.
    if (pressed && pressed.interactable) {
        m_before = before;
        ++(closeEarly ? m_closedEarly : m_watched);
    }
    return true;
}

}  // namespace decant
