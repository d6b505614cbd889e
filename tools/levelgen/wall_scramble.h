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
    // Taps whose bottle below is locked. Nothing can pour into a lock or out of it, but a tap can
    // fill it: it starts part-filled with one colour, and the rest of that colour has to reach the
    // lock through the bottom of the tap bottle above.
    std::vector<int> lockedBelow;
    int emptyBottles = 2;  // empty bottles at the end of the lower side
    int scrambleMoves = 60;
};

// Nullopt when no acceptable scramble turned up: one whose bottles before the empty ones all hold
// liquid and none of them starts complete. Locked bottles must lie before the empty ones.
std::optional<LevelData> ScrambleWall(const WallRecipe& recipe, std::mt19937& rng);

}  // namespace decant::levelgen
