#pragma once

#include <string>

#include "puzzle/puzzle_database.h"

namespace decant {

// Throws engine::AssetError (naming `file`, the JSON path and the level and bottle) when the
// database breaks what the game relies on: at least one skin, background and cap; at least 8
// camera sizes; at most 14 bottles per level and no more full bottles than bottle entries; layers
// of 1 to 4 whole units in palette colours; no bottle above 4 units; at least one cash tier,
// with advert thresholds above 0 that rise from tier to tier.
void ValidatePuzzleDatabase(const PuzzleDatabase& database, const std::string& file);

}  // namespace decant
