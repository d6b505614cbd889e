#pragma once

#include "engine/color.h"

namespace decant::ui_style {

// One family for every page (see the art direction): white panels on a dimmed board, green
// primary buttons, amber advert buttons, dark ink on panels and white text on the board.
inline constexpr engine::Color kScrim = engine::Color::Hex("#00000080");
// Opaque: at 95 % the finished board's bottles and texts ghost through a panel.
inline constexpr engine::Color kPanel = engine::Color::Hex("#FFFFFF");
inline constexpr engine::Color kInk = engine::Color::Hex("#263238");
inline constexpr engine::Color kPrimary = engine::Color::Hex("#34C759");
inline constexpr engine::Color kPrimaryEdge = engine::Color::Hex("#248A3D");
inline constexpr engine::Color kAdvert = engine::Color::Hex("#FFB020");
inline constexpr engine::Color kDisabled = engine::Color::Hex("#B8BDC7");
inline constexpr engine::Color kCoin = engine::Color::Hex("#FFC83D");
inline constexpr engine::Color kTextShadow = engine::Color::Hex("#00000066");

// Font sizes on the reference canvas.
inline constexpr float kTitleSize = 72;
inline constexpr float kNumberSize = 64;
inline constexpr float kButtonLabelSize = 44;
inline constexpr float kBodySize = 38;
inline constexpr float kSmallSize = 30;

inline constexpr float kPanelCorner = 48;
inline constexpr float kButtonCorner = 40;

}  // namespace decant::ui_style
