#pragma once

#include <chrono>
#include <functional>

namespace engine {

// The wall clock, in one place: the offline-time stamp and anything else that needs the date reads
// it here, so tests can set the moment.
class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint UtcNow();
    // Replaces the clock (tests); an empty function restores the system clock.
    static void SetOverride(std::function<TimePoint()> now);
    // Monotonic seconds, for frame pacing and real-time spacing.
    static double MonotonicSeconds();
};

}  // namespace engine
