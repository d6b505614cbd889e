/*
 * Answers the offer pages and spends the helps for the bot, one small step per call, so that no
 * call blocks the frame. ServeOffers watches for an open offer, lets it settle, then presses one
 * of its buttons and holds the frame until the page is gone. AfterMove works in two phases joined
 * by m_pressed and m_waitUntil: one call presses a help and returns Busy, and later calls wait,
 * then judge the press by the size of the move stack. StartLevel must run before a board's first
 * move, since it renews the level's allowance of helps.
 */
#include "app/auto_player_helps.h"

#include "app/auto_player_adverts.h"

#include "board/bottles_manager.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input.h"
#include "record/record_manager.h"
#include "ui/pages/help_offer_page.h"
#include "ui/ui_controller.h"

namespace decant {

namespace {

constexpr int kFirstUndoLevel = 1;
constexpr int kFirstExtraBottleLevel = 2;

double Now() {
    return engine::Time::realtimeSinceStartup();
}

}  // namespace

// Clearing m_pressed drops a wait left from the previous board, whose stack size means nothing on
// this one. The offer state and the first failure live on across levels.
void AutoPlayerHelps::StartLevel(int levelIndex) {
    m_levelIndex = levelIndex;
    m_undos = 0;
    m_bottleAsked = false;
    m_pressed = Pressed::None;
}

bool AutoPlayerHelps::Click(const std::string& path) {
    engine::ClickResult result = engine::ClickByPath(m_canvas, path);
    if (!result && m_failure.empty())
        m_failure = "cannot click " + path + ": " + result.error;
    return bool(result);
}

bool AutoPlayerHelps::Shown(const std::string& path) const {
    engine::Node* node = m_canvas.Find(path);
    return node && node->activeInHierarchy();
}

bool AutoPlayerHelps::ServeOffers() {
    // Splash stands for "no offer is open" here.
    UIPageId offer = UIPageId::Splash;
    if (UIController::IsOpened(UIPageId::ExtraUndo))
        offer = UIPageId::ExtraUndo;
    else if (UIController::IsOpened(UIPageId::ExtraBottle))
        offer = UIPageId::ExtraBottle;
    if (offer == UIPageId::Splash) {
        m_offerSince = -1;
        m_offerAnswered = false;
        m_notReadyTried = false;
        return false;
    }
    if (m_offerSince < 0)
        m_offerSince = Now();
    // Once answered, the offer still takes the frame until its page closes, so it is not pressed
    // twice.
    if (m_offerAnswered || Now() - m_offerSince < kSettleSeconds)
        return true;
    const std::string panel = std::string(ToString(offer)) + "/trans/panel/";
    auto* advert = m_canvas.FindAs<engine::Button>(panel + "clickBtn");
    std::string choice;
    if (RecordManager::RecordData().CoinCount() >= HelpOfferPage::kPrice) {
        choice = "coinBtn";
    } else if (advert && advert->IsInteractable()) {
        choice = "clickBtn";
    } else if (advert && m_adverts && !m_notReadyTried) {
        // Once per offer, a tap on the advert that is not ready; the offer stays open.
        m_notReadyTried = true;
        // After such a tap the offer counts as unanswered. The next call finds m_notReadyTried set
        // and closes the page, unless the advert or the coins have become available.
        if (m_adverts->PressNotReady(panel + "clickBtn"))
            return true;
        choice = "returnBtn";
    } else {
        choice = "returnBtn";
    }
    engine::Log::Info("autoplay: " + std::string(ToString(offer)) + " offer: " + choice);
    m_offerAnswered = Click(panel + choice);
    // A start in the future lengthens the wait: after a failed click at 10.0 s it becomes 11.0,
    // and the next try comes at 11.8.
    if (!m_offerAnswered)
        m_offerSince = Now() + 1;  // try again a little later
    return true;
}

AutoPlayerHelps::Step AutoPlayerHelps::AfterMove(bool canUndo) {
    if (m_pressed != Pressed::None) {
        if (Now() < m_waitUntil)
            return Step::Busy;
        // A stack of 5 before the press and 4 now means the move was taken back. If it is still 5,
        // as when an offer opened instead, the result is Done. Adding 1 on the left avoids an
        // unsigned wrap when the stack was empty.
        const bool undone =
            m_pressed == Pressed::Undo && BottlesManager::MoveOpStack().size() + 1 == m_stackBefore;
        m_pressed = Pressed::None;
        return undone ? Step::Replay : Step::Done;
    }
    // A help whose button the level hides (challenges, wall levels) is not there to press.
    if (canUndo && m_levelIndex >= kFirstUndoLevel && m_undos < kUndosPerLevel &&
        Shown("Main/btnUndo")) {
        // Counted before the click, so a failing button uses up the allowance instead of being
        // tried without end.
        ++m_undos;
        m_stackBefore = BottlesManager::MoveOpStack().size();
        if (!Click("Main/btnUndo"))
            return Step::Done;
        m_pressed = Pressed::Undo;
    } else if (m_levelIndex >= kFirstExtraBottleLevel && !m_bottleAsked &&
               Shown("Main/btnExtraBottle")) {
        // Set before the click for the same reason: one request per level, whether or not it
        // succeeds.
        m_bottleAsked = true;
        if (!Click("Main/btnExtraBottle"))
            return Step::Done;
        m_pressed = Pressed::ExtraBottle;
    } else {
        return Step::Done;
    }
    m_waitUntil = Now() + kSettleSeconds;
    return Step::Busy;
}

}  // namespace decant
