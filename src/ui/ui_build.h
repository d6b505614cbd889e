#pragma once

#include <cstdint>
#include <string>

#include "engine/color.h"
#include "engine/ui/widget.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace engine

namespace decant {

class LocText;

// Small builders for page layouts in the game's style, so pages read as their structure.
namespace ui_build {

// A full-screen dimming layer that takes every tap, so the board below stays untouched.
engine::Image* AddScrim(engine::Widget& parent, const std::string& name = "scrim");
// A rounded white panel of `size` at `position` from the parent's centre.
engine::Image* AddPanel(engine::Widget& parent, const std::string& name, engine::Vec2 size,
                        engine::Vec2 position = {0, 0});
// A label showing a term's translation.
LocText* AddTermText(engine::Widget& parent, const std::string& name, const std::string& term,
                     const engine::RectLayout& layout, float fontSize, engine::Color color);
// A rounded button with a translated label named "label".
engine::Button* AddTermButton(engine::Widget& parent, const std::string& name,
                              const std::string& term, const engine::RectLayout& layout,
                              engine::Color color);

// A glyph of the icon font (Font Awesome code points).
engine::Text* AddGlyph(engine::Node& parent, const std::string& name, uint32_t codepoint,
                       const engine::RectLayout& layout, float size,
                       engine::Color color = engine::Color::White());

}  // namespace ui_build

}  // namespace decant
