#pragma once

#include <cstdint>

#include "puzzle/level_data.h"

namespace decant::levelgen {

// Two boards are alike when one becomes the other by renaming its colours and reordering its
// bottles: the player meets the same puzzle twice. The wall and the empty bottles count; the
// play type does not (a hidden copy is still a copy).

// Equal for alike boards; unequal values prove two boards differ.
uint64_t BoardFingerprint(const LevelData& level);

// Exact: searches for the colour renaming and bottle order that make one board the other.
bool BoardsAlike(const LevelData& a, const LevelData& b);

}  // namespace decant::levelgen
