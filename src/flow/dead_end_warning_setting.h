#pragma once

namespace decant::dead_end_warning {

// The settings page's "Dead-end warning" option, kept in settings.json under this key; on
// unless the player turned it off.
inline constexpr const char* kSettingKey = "deadEndWarning";

bool Chosen();
// Saves the choice and hands it to the board's check.
void Choose(bool on);

}  // namespace decant::dead_end_warning
