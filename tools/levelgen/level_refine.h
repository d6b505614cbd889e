#pragma once

#include <functional>
#include <optional>
#include <random>

#include "levelgen/level_grade.h"
#include "puzzle/level_data.h"

namespace decant::levelgen {

// The board with two units of different colours in different bottles swapped: every bottle keeps
// its amount and every colour its units, neighbouring units of one colour merge into one layer,
// no bottle ends complete and locked bottles are left alone. Nullopt when no such swap turned up
// (a board of one colour).
std::optional<LevelData> SwapUnits(const LevelData& level, std::mt19937& rng);

// Random deals seldom reach the far end of the difficulty the solver can measure; a walk of
// `steps` swaps does, keeping each swap after which `better(swapped, current)` holds. The level
// stays solvable (a swap is only kept once graded) and at least `minLength` moves long.
GradedLevel Refine(GradedLevel level, int steps, int minLength,
                   const std::function<bool(const GradedLevel&, const GradedLevel&)>& better,
                   std::mt19937& rng);

}  // namespace decant::levelgen
