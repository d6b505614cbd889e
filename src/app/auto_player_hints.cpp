/*
 * Has the bot press the hint button, follow the move it gets, and measure both hints and
 * lost-board verdicts against solver runs of its own. AfterMove is called again while it answers
 * Busy; once it answers Follow, m_move holds the move to play, and AfterHintMove then compares the
 * new board with the length stored before the press. ServeOffer answers the hint's offer page,
 * which AfterMove meanwhile waits out. CheckVerdicts shares none of that state and can run on any
 * resting board.
 */
#include "app/auto_player_hints.h"

#include "board/bottles_manager.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input.h"
#include "flow/game_controller.h"
#include "puzzle/dead_end_check.h"
#include "puzzle/solver.h"
#include "puzzle/solver_state.h"
#include "record/record_manager.h"
#include "ui/ui_controller.h"

namespace decant {

namespace {

double Now() {
    return engine::Time::realtimeSinceStartup();
}

std::vector<BottleValue> BoardNow() {
    std::vector<BottleValue> board;
    for (const BottleController* bottle : BottlesManager::bottleControllers())
        board.push_back(bottle->Value());
    return board;
}

// The live bottles in the form the solver takes. The dividing wall comes from the current level,
// since it is passed apart from the bottles; with no current level the board counts as having
// none.
LevelData BoardAsLevel() {
    const LevelData* level = BottlesManager::CurrentLevel();
    return PositionAsLevel(BoardNow(), level && level->hasDividingWall);
}

// Far beyond the game's own budgets: the offline yardstick.
constexpr SolverLimits kOfflineLimits{2'000'000, 8'000'000, 0};

// Text that tells one position of one build from another. Build 7 with a bottle holding amount 2
// of colour 3, then an empty bottle, gives "7:3x2,||": the bar closes even an empty bottle, so
// bottle order counts.
std::string Key(const std::vector<BottleValue>& board, uint32_t build) {
    std::string key = std::to_string(build) + ":";
    for (const BottleValue& bottle : board) {
        for (const WaterLayer& layer : bottle.Layers)
            key += std::to_string(layer.ColorIndex) + "x" + std::to_string(int(layer.Amount)) + ",";
        key += '|';
    }
    return key;
}

}  // namespace

bool AutoPlayerHints::Click(const std::string& path) {
    engine::ClickResult result = engine::ClickByPath(m_canvas, path);
    if (!result && m_failure.empty())
        m_failure = "cannot click " + path + ": " + result.error;
    return bool(result);
}

AutoPlayerHints::Step AutoPlayerHints::AfterMove(bool wanted) {
    if (!m_pressed) {
        engine::Node* button = m_canvas.Find("Main/btnHint");
        if (!wanted || !button || !button->activeInHierarchy())
            return Step::Done;
        // Solved before the press, so the length belongs to the board the hint is for. -1 marks a
        // length not proven shortest, and AfterHintMove then checks nothing.
        const Solution before = Solver(BoardAsLevel()).Solve();
        m_lengthBefore = before.shortest ? before.length() : -1;
        if (!Click("Main/btnHint"))
            return Step::Done;
        m_pressed = true;
        m_idleSince = -1;
        return Step::Busy;
    }
    if (BottlesManager::HintSource() >= 0) {
        m_pressed = false;
        const auto hint = BottlesManager::Instance().check().Hint();
        if (!hint || !hint->move) {
            m_failure = "the hint's bottles are outlined but the check has no move";
            return Step::Done;
        }
        m_move = *hint->move;
        ++m_followed;
        engine::Log::Info("autoplay: following the hint " + SolutionText({m_move}));
        return Step::Follow;
    }
    if (UIController::IsOpened(UIPageId::Hint) || UIController::IsOpened(UIPageId::Mask)) {
        m_idleSince = -1;
        return Step::Busy;
    }
    // The wait starts on the first call with neither an outline nor a page, and an open page
    // resets it, so time spent on the offer or under the mask does not count towards giving up.
    if (m_idleSince < 0)
        m_idleSince = Now();
    if (Now() - m_idleSince < kGiveUpSeconds)
        return Step::Busy;
    m_pressed = false;  // the offer was declined or its advert closed early
    return Step::Done;
}

std::optional<std::string> AutoPlayerHints::AfterHintMove() {
    if (m_lengthBefore < 0)
        return std::nullopt;
    const Solution after = Solver(BoardAsLevel()).Solve();
    // A move on a shortest path leaves exactly one move fewer: from 9 moves, 8 must remain. The
    // lengths are compared only when the new solution is proven shortest too.
    if (after.solved() && after.shortest && after.length() != m_lengthBefore - 1) {
        return "the hint " + SolutionText({m_move}) + " left a shortest solution of " +
               std::to_string(after.length()) + " moves, not " + std::to_string(m_lengthBefore - 1);
    }
    if (!after.solved())
        return "the hint " + SolutionText({m_move}) + " left a board the solver cannot solve";
    return std::nullopt;
}

// Plays each legal move on a copy of the board and returns the first that leaves it proven
// unsolvable. A search that ends undecided does not count as losing.
std::optional<SolverMove> AutoPlayerHints::LosingMove() const {
    const LevelData position = BoardAsLevel();
    SolverBoard board;
    if (!board.Load(position, nullptr))
        return std::nullopt;
    std::vector<SolverMove> moves;
    board.LegalMoves(board.StartBottles(), moves);
    for (const SolverMove& move : moves) {
        SolverBoard::Bottles after = board.StartBottles();
        SolverBoard::Play(after, move);
        const std::vector<BottleValue> values(after.begin(), after.begin() + board.Count());
        // A move that finishes the board cannot be a losing one.
        if (IsBoardDone(values))
            continue;
        const Solution rest =
            Solver(PositionAsLevel(values, position.hasDividingWall), kOfflineLimits).Solve();
        if (rest.status == SolveStatus::Unsolvable)
            return move;
    }
    return std::nullopt;
}

bool AutoPlayerHints::ServeOffer() {
    if (!UIController::IsOpened(UIPageId::Hint)) {
        m_offerSince = -1;
        m_offerAnswered = false;
        return false;
    }
    if (m_offerSince < 0)
        m_offerSince = Now();
    if (m_offerAnswered || Now() - m_offerSince < 0.8)
        return true;
    const std::string panel = "Hint/trans/panel/";
    auto* advert = m_canvas.FindAs<engine::Button>(panel + "clickBtn");
    std::string choice = "returnBtn";
    if (RecordManager::RecordData().CoinCount() >= GameController::GameDefine().hintCoinCost)
        choice = "coinBtn";
    else if (advert && advert->IsInteractable())
        choice = "clickBtn";
    engine::Log::Info("autoplay: Hint offer: " + choice);
    // A failed click leaves the offer unanswered, so the next call chooses and clicks again.
    m_offerAnswered = Click(panel + choice);
    return true;
}

std::optional<std::string> AutoPlayerHints::CheckVerdicts() {
    if (!BottlesManager::HasInstance() || !BottlesManager::AtRest())
        return std::nullopt;
    BoardCheck& check = BottlesManager::Instance().check();
    const DeadEndReport verdict = check.Verdict();
    const auto* strip = m_canvas.Find("Main/deadEndStrip");
    const bool warned = strip && strip->activeInHierarchy();
    if (verdict.verdict == BoardVerdict::Pending && !warned)
        return std::nullopt;
    const std::vector<BottleValue> board = BoardNow();
    // Each position is judged once, sparing repeated long searches while the board rests. The "w"
    // gives it a second judging if the warning strip appears later.
    if (!m_judged.insert(Key(board, BottlesManager::Build()) + (warned ? "w" : "")).second)
        return std::nullopt;
    if (verdict.verdict == BoardVerdict::Winnable) {
        ++m_winnableSeen;  // a solution was found: nothing to doubt
    } else if (verdict.verdict == BoardVerdict::Unknown) {
        ++m_undecided;
    }
    if (verdict.verdict != BoardVerdict::Lost && !warned)
        return std::nullopt;
    const Solution offline = Solver(BoardAsLevel(), kOfflineLimits).Solve();
    // Only a proof of unsolvability confirms the loss; an undecided offline search is reported as
    // well.
    if (offline.status != SolveStatus::Unsolvable) {
        return std::string(warned ? "the strip warned" : "the check said lost") +
               " on a board the offline solver " +
               (offline.solved() ? "solves in " + std::to_string(offline.length()) + " moves"
                                 : "could not decide");
    }
    ++m_lostConfirmed;
    return std::nullopt;
}

}  // namespace decant
