#pragma once

#include <string>

#include "puzzle/game_define.h"
#include "puzzle/puzzle_database.h"

namespace decant {

// Throws engine::AssetError (naming `file`, the JSON path and the level and bottle) when the
// database breaks what the game relies on: at least one ordinary level; at least one skin,
// background and cap; at least 8 camera sizes; per level at most 14 bottles, at least one full
// bottle, no more full bottles than bottle entries, at least one layer to sort and no negative
// step or time allowance, and a hard mark on ordinary levels only; layers of 1 to 4
// whole units in palette colours; no bottle above 4 units; at least one cash tier, with advert
// thresholds above 0 that rise from tier to tier.
void ValidatePuzzleDatabase(const PuzzleDatabase& database, const std::string& file);

// Throws engine::AssetError when a tuning value is outside what the rules can count with: prices
// and coin gains from 0 to the coin ceiling (99999), an extra-bottle limit from 0 to 14, finite
// row heights within the screen (0 to 1) and a finite pipe offset.
void ValidateGameDefine(const GameDefine& define, const std::string& file);

}  // namespace decant
