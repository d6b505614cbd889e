#pragma once

#include <cstdint>
#include <string>

#include "engine/ui/widget.h"

namespace engine {
class Button;
}

namespace decant::shell_widgets {

// A settings row with an on/off switch at its right end: a panel link button (glyph, label)
// whose child "switch" is the track and "switch/knob" the knob. The row takes the tap.
engine::Button* AddSwitchRow(engine::Widget& parent, const std::string& name,
                             const std::string& term, uint32_t codepoint,
                             const engine::RectLayout& layout);
// The track's colour and the knob's side for `on`.
void ShowSwitch(engine::Button& row, bool on);

}  // namespace decant::shell_widgets
