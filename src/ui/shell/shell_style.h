#pragma once

#include <cstdint>

#include "engine/color.h"

// The look of the app shell (loading scene, start, settings and the small pages) beyond the
// shared page style, and the logo's colours, which the window icon repeats.
namespace decant::shell_style {

// Font Awesome 4.7 code points.
namespace icon {
inline constexpr uint32_t kTimes = 0xF00D;
inline constexpr uint32_t kVolumeUp = 0xF028;
inline constexpr uint32_t kVolumeOff = 0xF026;
inline constexpr uint32_t kTachometer = 0xF0E4;
inline constexpr uint32_t kStar = 0xF005;
inline constexpr uint32_t kCheck = 0xF00C;
inline constexpr uint32_t kFileText = 0xF15C;
inline constexpr uint32_t kShield = 0xF132;
inline constexpr uint32_t kHandUp = 0xF0A6;
}  // namespace icon

// The backdrop of the loading scene and the start page: dark at the bottom, mid at the top.
inline constexpr engine::Color kBackdropLow = engine::Color::Hex("#121729");
inline constexpr engine::Color kBackdropHigh = engine::Color::Hex("#2B3A6B");

// The logo bottle: light glass round dark glass, three layers of liquid and a cap.
inline constexpr engine::Color kGlassRim = engine::Color::Hex("#FFFFFFA6");
inline constexpr engine::Color kGlassInside = engine::Color::Hex("#1E2547");
inline constexpr engine::Color kGlassHighlight = engine::Color::Hex("#FFFFFF4D");
inline constexpr engine::Color kLiquidBottom = engine::Color::Hex("#E8413C");
inline constexpr engine::Color kLiquidMiddle = engine::Color::Hex("#F7D038");
inline constexpr engine::Color kLiquidTop = engine::Color::Hex("#3D6FE0");
inline constexpr engine::Color kCap = engine::Color::Hex("#8E4FC9");

// Settings tiles and secondary buttons.
inline constexpr engine::Color kSoundTile = engine::Color::Hex("#4C7DF0");
inline constexpr engine::Color kSpeedTile = engine::Color::Hex("#8E4FC9");
inline constexpr engine::Color kQuietButton = engine::Color::Hex("#8A94A6");
inline constexpr engine::Color kLinkButton = engine::Color::Hex("#EEF1F6");
inline constexpr engine::Color kLink = engine::Color::Hex("#9CC2FF");
inline constexpr engine::Color kStarGold = engine::Color::Hex("#FFC83D");
inline constexpr engine::Color kNotice = engine::Color::Hex("#263238E0");

}  // namespace decant::shell_style
