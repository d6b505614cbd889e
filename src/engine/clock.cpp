/*
 * Serves a replaceable wall clock and a monotonic clock that can be stepped by hand, both
 * overrides living in the current engine state.
 */
#include "engine/clock.h"

#include <optional>

#include "engine/engine_state.h"

namespace engine {

namespace {

std::function<Clock::TimePoint()>& Override() {
    return EngineState::Get().clock.wallOverride;
}

std::optional<double>& Stepped() {
    return EngineState::Get().clock.stepped;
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
    // Set on the first unstepped call, so readings count from there, starting near 0.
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
    // Zero and negative steps are dropped, so advancing never moves time backwards.
    if (auto& stepped = Stepped(); stepped && seconds > 0)
        *stepped += seconds;
}

}  // namespace engine
