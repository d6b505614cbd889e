#pragma once

#include <cstdint>
#include <string>

#include "engine/color.h"
#include "engine/ui/widget.h"
#include "ui/icon_glyphs.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace decant {

class LocText;

// The pieces the level-loop pages share (HUD, result page, flying coins), so the coin counter
// the coins fly to sits exactly over the counters of the pages below it.
namespace level_widgets {

// Font Awesome 4.7 code points.
namespace icon = decant::icon;

// Button faces beyond the shared style: calm blue helps, one colour per mode button.
inline constexpr engine::Color kHelpButton = engine::Color::Hex("#4C7DF0");
inline constexpr engine::Color kMenuButton = engine::Color::Hex("#5B6B8C");
inline constexpr engine::Color kChallengeButton = engine::Color::Hex("#8E4FC9");
inline constexpr engine::Color kNormalChallengeButton = engine::Color::Hex("#178F7E");
inline constexpr engine::Color kBadge = engine::Color::Hex("#263238");
inline constexpr engine::Color kRedDot = engine::Color::Hex("#FF3B30");
inline constexpr engine::Color kCoinRim = engine::Color::Hex("#D9951E");
inline constexpr engine::Color kPill = engine::Color::Hex("#00000059");

// Diameters in reference units: help buttons, the smaller menu buttons, stock badges.
inline constexpr float kHelpButtonSize = 170;
inline constexpr float kMenuButtonSize = 140;
inline constexpr float kBadgeSize = 64;

// The coin counter at the top left, the same on every level-loop page.
inline constexpr engine::Vec2 kCoinPillPosition{200, -110};  // from the top-left corner
inline constexpr engine::Vec2 kCoinPillSize{320, 104};

// A round button of `diameter` with a soft darker bottom edge and a white glyph as child 0
// ("icon"), at `position` from `anchor` of the parent.
engine::Button* AddRoundButton(engine::Widget& parent, const std::string& name, uint32_t codepoint,
                               engine::Vec2 anchor, engine::Vec2 position, float diameter,
                               engine::Color color);

// A small disc (a stock count, a marker) centred `offset` from the parent's centre. It takes no
// taps itself, so a press on it reaches the button below.
engine::Image* AddBadge(engine::Widget& parent, const std::string& name, engine::Vec2 offset,
                        float diameter, engine::Color color);

// A gold coin with a darker rim.
engine::Image* AddCoin(engine::Widget& parent, const std::string& name,
                       const engine::RectLayout& layout);

// The translucent coin counter pill at the top left: a coin and a number.
struct CoinPill {
    engine::Image* pill = nullptr;
    engine::Image* coin = nullptr;
    engine::Text* count = nullptr;
};
CoinPill AddCoinPill(engine::Widget& parent, const std::string& pillName,
                     const std::string& coinName, const std::string& countName);

// A caption under a button, small print in white with a shadow.
LocText* AddCaption(engine::Widget& parent, const std::string& name, const std::string& term,
                    engine::Vec2 offset, float width);

}  // namespace level_widgets

}  // namespace decant
