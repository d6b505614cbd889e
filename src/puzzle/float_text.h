#pragma once

#include <string>

namespace decant {

// A float in the shortest text that reads back as the same value: 3 -> "3", 2.5 -> "2.5".
// The game's log lines and text forms print numbers this way.
std::string FloatText(float value);

}  // namespace decant
