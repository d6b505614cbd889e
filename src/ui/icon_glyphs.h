/*
 * Gives the pages one shared set of named icon code points. They are plain numbers, so a mistyped
 * one still compiles and simply selects another picture or none. The values lie in Unicode's
 * private use area, so they have a meaning only together with this font.
 */
#pragma once

#include <cstdint>

// The icon font's code points the pages draw (Font Awesome 4), each declared once. The names
// follow the font's own.
namespace decant::icon {

// As inline constants these are one object across all the source files that include the header.
inline constexpr uint32_t kMusic = 0xF001;
inline constexpr uint32_t kStar = 0xF005;
inline constexpr uint32_t kFilm = 0xF008;
inline constexpr uint32_t kCheck = 0xF00C;
inline constexpr uint32_t kTimes = 0xF00D;
inline constexpr uint32_t kGear = 0xF013;
inline constexpr uint32_t kClock = 0xF017;
inline constexpr uint32_t kInbox = 0xF01C;
inline constexpr uint32_t kRefresh = 0xF021;
inline constexpr uint32_t kLock = 0xF023;
// The three volume glyphs and kMusic are also reached by sprite name through GlyphPicture, so a
// change here shows there too.
inline constexpr uint32_t kVolumeOff = 0xF026;
inline constexpr uint32_t kVolumeDown = 0xF027;
inline constexpr uint32_t kVolumeUp = 0xF028;
inline constexpr uint32_t kFont = 0xF031;
inline constexpr uint32_t kImage = 0xF03E;
inline constexpr uint32_t kAdjust = 0xF042;
inline constexpr uint32_t kPlay = 0xF04B;
inline constexpr uint32_t kForward = 0xF04E;
inline constexpr uint32_t kChevronRight = 0xF054;
inline constexpr uint32_t kInfo = 0xF05A;
inline constexpr uint32_t kBan = 0xF05E;
inline constexpr uint32_t kArrowRight = 0xF061;
inline constexpr uint32_t kPlus = 0xF067;
inline constexpr uint32_t kGift = 0xF06B;
inline constexpr uint32_t kCalendar = 0xF073;
inline constexpr uint32_t kSignOut = 0xF08B;
inline constexpr uint32_t kTrophy = 0xF091;
inline constexpr uint32_t kHandUp = 0xF0A6;
inline constexpr uint32_t kWrench = 0xF0AD;
inline constexpr uint32_t kFlask = 0xF0C3;
inline constexpr uint32_t kMoney = 0xF0D6;
inline constexpr uint32_t kUndo = 0xF0E2;
inline constexpr uint32_t kLightbulb = 0xF0EB;
// The list runs in ascending order except here, where 0xF0E4 follows 0xF0EB. The constants are
// independent, so the order has no effect.
inline constexpr uint32_t kTachometer = 0xF0E4;
inline constexpr uint32_t kFrown = 0xF119;
inline constexpr uint32_t kGamepad = 0xF11B;
inline constexpr uint32_t kShield = 0xF132;
inline constexpr uint32_t kYuan = 0xF157;
inline constexpr uint32_t kFileText = 0xF15C;
inline constexpr uint32_t kHistory = 0xF1DA;
inline constexpr uint32_t kHourglass = 0xF252;
inline constexpr uint32_t kHandPointer = 0xF25A;
inline constexpr uint32_t kPauseCircle = 0xF28B;
inline constexpr uint32_t kShoppingBag = 0xF290;
inline constexpr uint32_t kUniversalAccess = 0xF29A;

}  // namespace decant::icon
