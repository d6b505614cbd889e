#pragma once

#include <optional>
#include <random>

#include "puzzle/level_data.h"

namespace decant::levelgen {

// A random deal of coloured blocks into bottles: the classic position of full bottles and empty
// ones, or a tighter one whose free room is spread over the bottles.
struct DealRecipe {
    int colors = 2;         // colours in play, four units each
    int extraFilled = 0;    // bottles with liquid beyond one per colour; their room becomes holes
    int emptyBottles = 2;   // empty bottles at the end of the board
    double blockiness = 0;  // chance that neighbouring units of a colour stay together as a block

    int FilledBottles() const { return colors + extraFilled; }
    int BottleCount() const { return FilledBottles() + emptyBottles; }
};

// Colours are numbered 0 .. colors - 1; AssignPalette maps them onto palette indexes. No two
// neighbouring layers of a bottle share a colour and no bottle starts complete. Nullopt when the
// blocks cannot be placed (they nearly always can).
std::optional<LevelData> Deal(const DealRecipe& recipe, std::mt19937& rng);

// Replaces colour numbers 0 .. n-1 by n distinct palette indexes drawn at random, so neighbouring
// levels do not all look alike. Needs paletteSize >= the colours used.
void AssignPalette(LevelData& level, int paletteSize, std::mt19937& rng);

// Fills the authoring figures: the numbers of 2-unit and 3-unit layers.
void CountBlocks(LevelData& level);

// The number of distinct colours a level uses.
int ColorCount(const LevelData& level);

// The number of locked bottles of a level.
int LockCount(const LevelData& level);

}  // namespace decant::levelgen
