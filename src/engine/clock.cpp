/*
 * Answers time queries from two process-wide settings, a replacement wall clock and an optional
 * stepped time, and falls back to the system clocks while they are unset. The two are independent,
 * so switching one leaves the other as it was.
 */
#include "engine/clock.h"

#include <optional>

namespace engine {

namespace {

std::function<Clock::TimePoint()>& Override() {
    static std::function<Clock::TimePoint()> now;
    return now;
}

std::optional<double>& Stepped() {
    static std::optional<double> seconds;
    return seconds;
}

}  // namespace

Clock::TimePoint Clock::UtcNow() {
    auto& now = Override();
    return now ? now() : std::chrono::system_clock::now();
}

void Clock::SetOverride(std::function<TimePoint()> now) {
    Override() = std::move(now);
}

double Clock::MonotonicSeconds() {
    if (const auto& stepped = Stepped())
        return *stepped;
    using namespace std::chrono;
    // The first call that gets here fixes the zero point, which then survives switching to the
    // stepped clock and back.
    static const auto start = steady_clock::now();
    return duration<double>(steady_clock::now() - start).count();
}

void Clock::UseSteppedMonotonic(double start) {
    Stepped() = start;
}

void Clock::UseSystemMonotonic() {
    Stepped().reset();
}

bool Clock::steppedMonotonic() {
    return Stepped().has_value();
}

void Clock::AdvanceStepped(double seconds) {
    // Zero, negative and NaN steps are dropped, so advancing cannot move time backwards.
    if (auto& stepped = Stepped(); stepped && seconds > 0)
        *stepped += seconds;
}

}  // namespace engine
