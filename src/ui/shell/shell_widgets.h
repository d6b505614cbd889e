#pragma once

#include <cstdint>
#include <string>

#include "engine/color.h"
#include "engine/ui/widget.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace decant {

class LocText;

// Builders for the shell's pages, on top of ui_build: the backdrop, the logo bottle, glyphs and
// the two kinds of secondary buttons.
namespace shell_widgets {

// The full-screen gradient of the loading scene and the start page; it takes no taps.
engine::Image* AddBackdrop(engine::Widget& parent, const std::string& name = "backdrop");

// The logo: a glass bottle holding three layers, with a cap, `height` units tall and a little
// over half as wide, centred `position` from the parent's centre. Its parts take no taps.
engine::Widget* AddBottleLogo(engine::Widget& parent, const std::string& name,
                              engine::Vec2 position, float height);

// A round button with a white glyph as its child "icon"; the layout's size sets the diameter.
engine::Button* AddRoundIconButton(engine::Widget& parent, const std::string& name,
                                   uint32_t codepoint, const engine::RectLayout& layout,
                                   engine::Color color);

// A translated text that acts as a link: a clear hit area (the layout, at least a touch target)
// around a label named "label".
engine::Button* AddLinkButton(engine::Widget& parent, const std::string& name,
                              const std::string& term, const engine::RectLayout& layout,
                              engine::Color textColor);

// A light rounded button with a glyph at its left and a translated label in ink: the policy
// links of the panels.
engine::Button* AddPanelLinkButton(engine::Widget& parent, const std::string& name,
                                   const std::string& term, uint32_t codepoint,
                                   const engine::RectLayout& layout);

// An on/off switch at the right end of a row (a track named "switch" with its "knob"), and its
// look for a state: green with the knob right when on, grey with it left when off.
engine::Image* AddRowSwitch(engine::Widget& row);
void ShowRowSwitch(engine::Image& track, bool on);

// A panel's title in ink, `top` units below the panel's top edge.
LocText* AddPanelTitle(engine::Widget& panel, const std::string& term, float top = 110);

}  // namespace shell_widgets

}  // namespace decant
