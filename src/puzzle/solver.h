#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "puzzle/level_data.h"
#include "puzzle/solver_state.h"

namespace decant {

// Search budgets, in states taken from the open list. They bound time and memory and, being
// counts rather than clock readings, keep every result reproducible.
struct SolverLimits {
    // A* with an admissible estimate first: a solution found within this is the shortest.
    int64_t exactStates = 150'000;
    // Then ever greedier searches share what is left of this.
    int64_t totalStates = 2'000'000;
    // Deciding whether a first move leaves the level solvable.
    int64_t deadEndStates = 20'000;
};

enum class SolveStatus { Solved, Unsolvable, OutOfBudget, InvalidLevel };

struct Solution {
    SolveStatus status = SolveStatus::OutOfBudget;
    // True when the exact search finished: no shorter solution exists.
    bool shortest = false;
    std::vector<SolverMove> moves;  // in board positions of the level
    int64_t statesExplored = 0;
    std::string error;  // why a level is invalid

    bool solved() const { return status == SolveStatus::Solved; }
    int length() const { return static_cast<int>(moves.size()); }
};

// How forgiving the opening is: of the moves the board accepts at the start, how many leave a
// position from which the level can no longer be solved.
struct FirstMoveReport {
    int moves = 0;
    int deadEnds = 0;
    int undecided = 0;  // the budget ran out before the answer was known
    int64_t statesExplored = 0;

    double DeadEndShare() const { return moves == 0 ? 0.0 : double(deadEnds) / moves; }
};

class Solver {
public:
    explicit Solver(const LevelData& level, SolverLimits limits = {});

    // A shortest solution when the exact search finishes within its budget, otherwise a short
    // one from a weighted search.
    Solution Solve() const;
    FirstMoveReport AnalyseFirstMoves() const;

    // Plays `moves` from the level's start through the board's rules: true when each is accepted
    // (with the recorded amount and colour) and the board ends solved.
    static bool Verify(const LevelData& level, const std::vector<SolverMove>& moves,
                       std::string* why = nullptr);

private:
    LevelData m_level;
    SolverLimits m_limits;
};

// "0>3 2>3 1v5": source, '>' for a pour or 'v' for a tap, target.
std::string SolutionText(const std::vector<SolverMove>& moves);

}  // namespace decant
