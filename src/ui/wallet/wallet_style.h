#pragma once

#include <cstdint>

#include "engine/color.h"
#include "ui/icon_glyphs.h"

// The look shared by the wallet and the withdrawal record: a warm red header for cash, light
// rows on the white panel, green for what can be taken.
namespace decant::wallet_style {

// Font Awesome 4.7 code points.
namespace icon = decant::icon;

inline constexpr engine::Color kHeaderLow = engine::Color::Hex("#E8413C");
inline constexpr engine::Color kHeaderHigh = engine::Color::Hex("#F28C28");
inline constexpr engine::Color kRow = engine::Color::Hex("#F2F4F8");
inline constexpr engine::Color kTrack = engine::Color::Hex("#DDE2EA");
inline constexpr engine::Color kCashDisc = engine::Color::Hex("#FFE3D6");
inline constexpr engine::Color kCash = engine::Color::Hex("#E8413C");
inline constexpr engine::Color kQuiet = engine::Color::Hex("#8A94A6");
inline constexpr engine::Color kNotice = engine::Color::Hex("#263238E0");

// The panel of both pages: clear of the top edge and of the banner strip at the bottom.
inline constexpr float kPanelSide = 50;
inline constexpr float kPanelTop = 190;  // below the coin counter of the page beneath
inline constexpr float kPanelBottomAboveBanner = 50;
inline constexpr float kCloseButtonSize = 140;

}  // namespace decant::wallet_style
