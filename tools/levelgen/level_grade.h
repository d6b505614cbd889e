#pragma once

#include <optional>

#include "puzzle/level_data.h"
#include "puzzle/solver.h"

namespace decant::levelgen {

struct GradedLevel {
    LevelData level;
    Solution solution;
    FirstMoveReport firstMoves;

    int Length() const { return solution.length(); }
    // One figure for how hard the solver finds the level: the moves it takes, weighed up by the
    // share of first moves that already lose it, plus the binary log of the states searched. Needs
    // AnalyseOpening.
    double Difficulty() const;
};

// The figure behind GradedLevel::Difficulty, for measures taken elsewhere (the chart).
double LevelDifficulty(int length, double deadEndShare, int64_t statesExplored);

// The level with its solution (also written into its Solution text), or nullopt when it cannot
// be solved within the budget or is over in fewer than `minLength` moves.
std::optional<GradedLevel> Grade(LevelData level, int minLength, const SolverLimits& limits = {});

// Adds the first-move analysis; kept apart because only the chosen candidate needs it.
void AnalyseOpening(GradedLevel& graded, const SolverLimits& limits = {});

}  // namespace decant::levelgen
