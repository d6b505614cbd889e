#pragma once

#include <string>
#include <string_view>

namespace decant {

// Which language the game speaks: the system's (English when none of ours serves it), unless the
// player chose one on the settings page, which settings.json keeps under "language". The command
// line's --lang (the web address's ?lang=) is applied over this by the callers, for one run.
namespace language_preference {

inline constexpr const char* kSettingKey = "language";

// The start-up choice, made by the loading scene and again by the game flow.
void ApplyAtStart(std::string_view systemLanguage);
// The player's pick: switch to a shipped language by its code and remember it. An unknown code
// changes nothing.
void Choose(const std::string& code);

}  // namespace language_preference

}  // namespace decant
