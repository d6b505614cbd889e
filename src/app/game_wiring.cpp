/*
 * Fills the tables of callbacks through which the board, the flow and the mask page call the rest
 * of the game. The lambdas capture nothing and find their target at call time, through static
 * functions, so no table holds a pointer to an object. The board half writes four groups of fields
 * that do not overlap, so their order is free, and then sets up the live board check; the page
 * half fills the flow's and the mask page's tables.
 */
#include "app/game_wiring.h"

#include "board/bg_controller.h"
#include "board/bottles_manager.h"
#include "flow/dead_end_warning_setting.h"
#include "flow/flow_hooks.h"
#include "flow/game_controller.h"
#include "platform/mask_page_hooks.h"
#include "record/record_manager.h"
#include "ui/audio_controller.h"
#include "ui/language_preference.h"
#include "ui/loc.h"
#include "ui/pages/guide_controller.h"
#include "ui/pages/main_page.h"
#include "ui/ui_controller.h"

namespace decant {

namespace {

// The searches' budgets from the tuning, and the player's choice of the warning.
void WireBoardCheck(BoardCheck& check) {
    // Read once, at wiring: unlike the hooks, which ask again at every call, the budgets set here
    // stay until SetBudgets() is called again.
    const GameDefine& define = GameController::GameDefine();
    BoardCheckBudgets budgets;
    budgets.deadEndStates = define.deadEndCheckStates;
    budgets.hint.exactStates = define.hintExactStates;
    budgets.hint.totalStates = define.hintTotalStates;
    budgets.statesPerFrame = define.checkStatesPerFrame;
    check.SetBudgets(budgets);
    check.SetWatching(dead_end_warning::Chosen());
}

void WireBoardToFlow(BoardHooks& hooks) {
    hooks.levelData = [] { return GameController::LevelData(); };
    // The flow keeps two flags; the board gets one answer, true when either is set.
    hooks.inChallengeLevel = [] {
        return GameController::enterChallengeLevel() || GameController::enterNormalChallengeLevel();
    };
    hooks.bottleClicked = [] { GameController::SetBottleClicked(true); };
    hooks.retrySteps = [] { return GameController::retrySteps(); };
    hooks.finishLevel = [] { GameController::FinishLevel(); };
}

void WireBoardToRecord(BoardHooks& hooks) {
    hooks.curLevelIndex = [] { return int(RecordManager::RecordData().CurLevelIndex()); };
    // The record may hold no name; the fallback makes the answer a plain string, so the board
    // never handles an optional.
    hooks.selectedBottleName = [] {
        return RecordManager::RecordData().SelectedBottleName().value_or("");
    };
    hooks.selectedCapName = [] { return RecordManager::RecordData().SelectCapName().value_or(""); };
    hooks.selectedBgName = [] { return RecordManager::RecordData().SelectedBgName().value_or(""); };
}

void WireBoardToPages(BoardHooks& hooks) {
    hooks.updateChallengeSteps = [] { MainPage::UpdateChallengeSteps(); };
    hooks.extraBottleOffered = [] { return MainPage::ExtraBottleOffered(); };
    hooks.boardRebuilt = [] { MainPage::OnBoardRebuilt(); };
    hooks.openChallengeLevelFailed = [] { UIController::Open(UIPageId::ChallengeLevelFailed); };
    // The guide lives in the main page; it may be gone while the board still runs.
    hooks.bottleGuideDisplay = [] {
        if (GuideController::HasInstance())
            GuideController::Instance().BottleGuideDisplay();
    };
    hooks.bottleTapGuideHide = [] {
        if (GuideController::HasInstance())
            GuideController::Instance().BottleTapGuideHide();
    };
    hooks.bottleLocked = [] {
        if (GuideController::HasInstance())
            GuideController::Instance().ShowBottleLocked();
    };
}

void WireBoardToAudio(BoardHooks& hooks) {
    hooks.playSound = [](const std::string& clip) { AudioController::PlaySound(clip); };
    hooks.playPourSound = [](int index) { AudioController::PlayPourSound(index); };
    hooks.vibrate = [](int milliseconds) { AudioController::Vibrate(milliseconds); };
}

void WirePageControllerHooks() {
    // Designated initialisers must follow the order in which the struct declares its members, so a
    // new hook goes in at its declared place.
    FlowHooks::Set({
        .openPage = [](UIPageId id) { UIController::Open(id); },
        .closePage = [](UIPageId id) { UIController::Close(id); },
        .isPageOpened = [](UIPageId id) { return UIController::IsOpened(id); },
        .changeLanguage =
            [](const std::string& language) { language_preference::ApplyAtStart(language); },
    });
    MaskPageHooks::Set([] { UIController::Open(UIPageId::Mask); },
                       [] { UIController::Close(UIPageId::Mask); });
}

}  // namespace

void WireGame() {
    WireBoard();
    WirePageController();
}

void WireBoard() {
    // A reference, so that the groups below write into the manager's own table and not into a
    // copy.
    BoardHooks& board = BottlesManager::Hooks();
    WireBoardToFlow(board);
    WireBoardToRecord(board);
    WireBoardToPages(board);
    WireBoardToAudio(board);
    // Needs the manager itself, not only its static table, so the instance must already exist.
    WireBoardCheck(BottlesManager::Instance().check());
}

void WirePageController() {
    WirePageControllerHooks();
}

}  // namespace decant
