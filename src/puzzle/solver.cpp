/*
 * Answers three questions about a level: how to solve it, how many opening moves ruin it, and
 * whether a given list of moves really solves it. Solving is delegated to SolveRun, which comes
 * back to SolverBoardMoves to turn the search's moves into positions of the level. Replaying and
 * verifying both look each move up among the board's legal moves before playing it, so the rules
 * stay in SolverBoard alone.
 */
#include "puzzle/solver.h"

#include <algorithm>
#include <span>

#include "puzzle/solve_run.h"
#include "puzzle/solver_search.h"
#include "puzzle/solver_table.h"

namespace decant {

namespace {

using Packed = SolverBoard::Packed;

// The move among those the board accepts on `bottles` that matches source, target and kind;
// false when the board refuses it.
bool FindLegal(const SolverBoard& board, const SolverBoard::Bottles& bottles, int source,
               int target, bool isTap, SolverMove& found) {
    std::vector<SolverMove> legal;
    board.LegalMoves(bottles, legal);
    for (const SolverMove& move : legal) {
        // Amount and colour are not compared; the caller gets the board's own values in `found`
        // and can check them, as Verify does.
        if (move.source == source && move.target == target && move.isTap == isTap) {
            found = move;
            return true;
        }
    }
    return false;
}

bool BoardDone(const SolverBoard& board, const SolverBoard::Bottles& bottles) {
    // Only the first Count() entries of the array belong to the level.
    return IsBoardDone(std::span<const BottleValue>(bottles.data(), size_t(board.Count())));
}

}  // namespace

// The search plays on canonical arrangements; replays its moves from the level's own
// arrangement, translating positions through the sorting permutation at each step.
std::vector<SolverMove> SolverBoardMoves(const SolverBoard& board,
                                         const std::vector<SolverMove>& canonicalMoves) {
    std::vector<SolverMove> result;
    SolverBoard::Bottles bottles = board.StartBottles();
    for (const SolverMove& step : canonicalMoves) {
        // Computed afresh for each move, because a pour changes the contents and with them the
        // sorted order. If permutation[2] is 5, the search's bottle 2 is bottle 5 of the level at
        // this step.
        SolverBoard::Permutation permutation;
        board.Canonical(board.Pack(bottles), &permutation);
        SolverMove move;
        if (!FindLegal(board, bottles, permutation[step.source], permutation[step.target],
                       step.isTap, move)) {
            return {};  // cannot happen: the search only plays accepted moves
        }
        SolverBoard::Play(bottles, move);
        result.push_back(move);
    }
    return result;
}

Solver::Solver(const LevelData& level, SolverLimits limits) : m_level(level), m_limits(limits) {}

Solution Solver::Solve() const {
    SolveRun run(m_level, m_limits);
    // One call is normally enough, since it allows more than the shared budget. The loop matters
    // when exactStates is larger than totalStates and the first call pauses midway.
    while (!run.Step(m_limits.totalStates + 1)) {
    }
    return run.Result();
}

// Plays every legal opening move and searches from the position it leads to. A level that does not
// load gives a report of zeros.
FirstMoveReport Solver::AnalyseFirstMoves() const {
    FirstMoveReport report;
    SolverBoard board;
    if (!board.Load(m_level, nullptr))
        return report;
    const SolverBoard::Bottles& start = board.StartBottles();
    std::vector<SolverMove> firstMoves;
    board.LegalMoves(start, firstMoves);
    report.moves = static_cast<int>(firstMoves.size());
    // No order of moves can finish such a level, so every opening counts as a dead end and no
    // search is run.
    if (!board.ColorsFillWholeBottles()) {
        report.deadEnds = report.moves;
        return report;
    }

    // What one answer proves is kept for the next: every position an exhausted search stored is
    // unsolvable, every position on a found solution solvable.
    SolverTable dead, alive, answers;
    enum : int32_t { kDead = 0, kAlive = 1, kUndecided = 2 };
    SolverSearch search(board);
    for (const SolverMove& move : firstMoves) {
        SolverBoard::Bottles bottles = start;
        SolverBoard::Play(bottles, move);
        const Packed child = board.Canonical(board.Pack(bottles));
        int32_t answer = kUndecided;
        // Different moves can lead to the same canonical position, such as pouring one bottle into
        // either of two identical empty ones. That position is searched once, but each move is
        // still counted below.
        if (const int32_t* known = answers.Find(child)) {
            answer = *known;
        } else {
            SearchOptions options;
            // Ignoring the path length makes the search purely greedy, which suits a question
            // about whether a solution exists and not how long it is.
            options.weightG = 0;
            options.weightH = 1;
            // Each distinct position gets the full budget, so the total work grows with the number
            // of openings.
            options.budget = m_limits.deadEndStates;
            options.dead = &dead;
            options.alive = &alive;
            const SearchOutcome outcome = search.Run(child, options);
            report.statesExplored += std::min(search.Expanded(), options.budget);
            bool inserted = false;
            if (outcome == SearchOutcome::Solved) {
                answer = kAlive;
                for (const Packed& state : search.PathStates())
                    alive.FindOrInsert(state, 1, inserted);
            } else if (outcome == SearchOutcome::Exhausted) {
                answer = kDead;
                search.ForEachState(
                    [&](const Packed& state) { dead.FindOrInsert(state, 0, inserted); });
            }
            // Undecided is remembered as well, so a repeated position does not spend its budget
            // again. Its states go into neither table, as an unfinished search proves nothing
            // about them.
            answers.FindOrInsert(child, answer, inserted);
        }
        if (answer == kDead)
            ++report.deadEnds;
        if (answer == kUndecided)
            ++report.undecided;
    }
    return report;
}

// Stops at the first failure and describes it in `why` when the caller passed one. An empty list
// passes only if the level starts out solved.
bool Solver::Verify(const LevelData& level, const std::vector<SolverMove>& moves,
                    std::string* why) {
    auto fail = [&](const std::string& reason) {
        if (why)
            *why = reason;
        return false;
    };
    SolverBoard board;
    std::string error;
    if (!board.Load(level, &error))
        return fail(error);
    SolverBoard::Bottles bottles = board.StartBottles();
    for (size_t i = 0; i < moves.size(); ++i) {
        const SolverMove& move = moves[i];
        SolverMove legal;
        if (move.source < 0 || move.source >= board.Count() || move.target < 0 ||
            move.target >= board.Count() ||
            !FindLegal(board, bottles, move.source, move.target, move.isTap, legal)) {
            return fail("move " + std::to_string(i) + " (" + SolutionText({move}) +
                        ") is refused by the board");
        }
        // The move is legal but its record disagrees with the board, for example 2 units noted
        // where the board pours 3. It is refused even if the remaining moves would still work.
        if (legal.amount != move.amount || legal.colorIndex != move.colorIndex) {
            return fail("move " + std::to_string(i) + " pours " + std::to_string(legal.amount) +
                        " units of colour " + std::to_string(legal.colorIndex) + ", not " +
                        std::to_string(move.amount) + " of " + std::to_string(move.colorIndex));
        }
        SolverBoard::Play(bottles, legal);
    }
    if (!BoardDone(board, bottles))
        return fail("the board is not solved after the last move");
    return true;
}

// Amounts and colours are left out, so the text alone does not hold all that Verify compares. An
// empty list gives an empty text.
std::string SolutionText(const std::vector<SolverMove>& moves) {
    std::string text;
    for (const SolverMove& move : moves) {
        if (!text.empty())
            text += ' ';
        text += std::to_string(move.source);
        text += move.isTap ? 'v' : '>';
        text += std::to_string(move.target);
    }
    return text;
}

}  // namespace decant
