#pragma once

#include <cstdint>
#include <optional>

#include "engine/clock.h"

namespace decant {

// The 64-bit "binary time" form of the offline stamp: the low 62 bits count 100 ns ticks of UTC
// since 0001-01-01 00:00, the top two bits hold the kind of the time. The stamp is always written
// with kind binary 10 (a local time), so stored values are negative. 0 means no stamp.
namespace binary_time {

inline constexpr int64_t kTicksPerSecond = 10'000'000;
// Ticks from 0001-01-01 to 1970-01-01.
inline constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
// The last tick of 9999-12-31, the end of the calendar the form covers.
inline constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

int64_t FromUtc(engine::Clock::TimePoint utc);
// The UTC moment of a stored value; nullopt for 0 and for ticks outside the calendar.
std::optional<engine::Clock::TimePoint> ToUtc(int64_t binary);

}  // namespace binary_time

}  // namespace decant
