#pragma once

namespace decant::quick_taps {

// The "Quick taps" option, kept in settings.json under this key.
inline constexpr const char* kSettingKey = "quickTaps";

// The player's choice. A player without one gets it decided once and saved: on for a new player,
// off for one who has won levels with the exact taps already.
bool Chosen();
// Saves the choice and hands it to the board.
void Choose(bool on);

}  // namespace decant::quick_taps
