#include "levelgen/level_grade.h"

namespace decant::levelgen {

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
