#pragma once

#include <chrono>
#include <functional>

namespace engine {

// The clocks, in one place: the wall clock for the offline-time stamp and the login day, and the
// monotonic clock behind real time. Tests set both.
class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint UtcNow();
    // Replaces the wall clock (tests); an empty function restores the system clock.
    static void SetOverride(std::function<TimePoint()> now);

    // Monotonic seconds: the system's steady clock, or the stepped clock while that is in use.
    static double MonotonicSeconds();
    // Switches the monotonic clock to one that moves only when advanced, starting at `start`:
    // headless runs and tests, where each stepped frame advances it by the frame's length.
    static void UseSteppedMonotonic(double start = 0);
    // Back to the system's steady clock.
    static void UseSystemMonotonic();
    static bool steppedMonotonic();
    // Moves the stepped clock on (a frame, or time spent away between frames); nothing on the
    // system clock, which moves by itself.
    static void AdvanceStepped(double seconds);
};

}  // namespace engine
