#pragma once

#include <cstdint>
#include <string>

#include "engine/color.h"
#include "engine/ui/widget.h"
#include "ui/icon_glyphs.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace decant {

class LocText;

// Pieces the offer pages share (the help offers, the red envelope, the game speed): one panel
// shape, one close button, one advert button, so the four read as one family.
namespace offer_widgets {

inline constexpr engine::Color kHalo = engine::Color::Hex("#E4ECFF");
inline constexpr engine::Color kHaloGlyph = engine::Color::Hex("#4C7DF0");
inline constexpr engine::Color kAdvertEdge = engine::Color::Hex("#E08E00");
// The coin button: dark enough that both a white and a coral price read on it.
inline constexpr engine::Color kCoinButton = engine::Color::Hex("#3B4A66");
inline constexpr engine::Color kCoinButtonEdge = engine::Color::Hex("#27324A");
inline constexpr engine::Color kHint = engine::Color::Hex("#E5484D");

inline constexpr engine::Vec2 kWideButton{640, 150};
inline constexpr float kCloseButtonSize = 120;

// A layout `y` units below the top edge of the parent, centred across it.
engine::RectLayout FromTop(float y, engine::Vec2 size, float x = 0);

// The round close button in the panel's top right corner, a white cross on grey.
engine::Button* AddCloseButton(engine::Widget& panel, const std::string& name);

// A pale disc with a glyph, straddling the panel's top edge.
engine::Image* AddHalo(engine::Widget& panel, uint32_t glyph, float diameter = 220);

// An amber button with a film glyph and a translated label: a rewarded advert. The glyph and
// label sit in a child "activeState" (child 0), so a caller can add a "forbidState" after it.
engine::Button* AddAdvertButton(engine::Widget& parent, const std::string& name,
                                const std::string& term, const engine::RectLayout& layout);

}  // namespace offer_widgets

}  // namespace decant
