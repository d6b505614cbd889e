#pragma once

#include "puzzle/level_data.h"

namespace decant {

// Whether the board shows `level` as it begins, a new level or a restarted one (the record moves
// on to the next level before the board is rebuilt for it).
bool BoardShowsStartOf(const LevelData& level);

}  // namespace decant
