#pragma once

#include <string>

#include "engine/color.h"

namespace decant {

// The tab the debugger window shows.
enum class DebugType {
    Instruct = 0,
    Console = 1,
    Memory = 2,
    System = 3,
    Screen = 4,
    Quality = 5,
    Environment = 6
};

// One captured log line.
struct LogData {
    std::string time;  // local time, "HH:mm:ss"
    std::string type;  // "Info", "Warning", "Error" or "Fatal"
    std::string message;
    std::string stackTrace;
};

// The console's colours: Unity-like pure white, yellow and red, so a tester reads them at a glance.
namespace debug_colors {
inline constexpr engine::Color kWhite = engine::Color::White();
inline constexpr engine::Color kYellow{1, 0.92f, 0.016f, 1};
inline constexpr engine::Color kRed{1, 0, 0, 1};
inline constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
}  // namespace debug_colors

}  // namespace decant
