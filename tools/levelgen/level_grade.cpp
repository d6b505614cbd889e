/*
 * Solves a candidate level to accept or drop it, and scores levels from the solver's figures. The
 * dead-end share in that score comes from a separate solver run, so AnalyseOpening has to follow
 * Grade before Difficulty is read.
 */
#include "levelgen/level_grade.h"

#include <cmath>

namespace decant::levelgen {

double GradedLevel::Difficulty() const {
    return LevelDifficulty(Length(), firstMoves.DeadEndShare(), solution.statesExplored);
}

double LevelDifficulty(int length, double deadEndShare, int64_t statesExplored) {
    // The added 1 makes zero states score 0: 20 moves, a share of 0.5 and 1023 states give 20 *
    // 1.5 + 10 = 40.
    return length * (1 + deadEndShare) + std::log2(1.0 + double(statesExplored));
}

std::optional<GradedLevel> Grade(LevelData level, int minLength, const SolverLimits& limits) {
    GradedLevel graded;
    graded.solution = Solver(level, limits).Solve();
    if (!graded.solution.solved() || graded.solution.length() < minLength)
        return std::nullopt;
    level.Solution = SolutionText(graded.solution.moves);
    graded.level = std::move(level);
    return graded;
}

void AnalyseOpening(GradedLevel& graded, const SolverLimits& limits) {
    graded.firstMoves = Solver(graded.level, limits).AnalyseFirstMoves();
}

}  // namespace decant::levelgen
