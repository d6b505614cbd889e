#pragma once

#include <optional>
#include <random>
#include <vector>

#include "puzzle/level_data.h"

namespace decant::levelgen {

// A board split by the dividing wall, scrambled by moves played backwards from a sorted board:
// every backward step is checked against the board's own rules played forwards, so the level is
// solvable by construction. (Random deals of such boards are nearly all unsolvable: liquid below
// the wall can never rise.)
struct WallRecipe {
    int half = 4;           // bottles on each side
    int colors = 5;         // four units each
    std::vector<int> taps;  // upper positions that carry a tap (below half)
    int emptyBottles = 2;   // empty bottles at the end of the lower side
    int scrambleMoves = 60;
};

// Nullopt when no acceptable scramble turned up: one whose bottles before the empty ones all hold
// liquid and none of them starts complete.
std::optional<LevelData> ScrambleWall(const WallRecipe& recipe, std::mt19937& rng);

}  // namespace decant::levelgen
