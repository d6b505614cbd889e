#include "engine/clock.h"

namespace engine {

namespace {
std::function<Clock::TimePoint()>& Override() {
    static std::function<Clock::TimePoint()> now;
    return now;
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
    using namespace std::chrono;
    static const auto start = steady_clock::now();
    return duration<double>(steady_clock::now() - start).count();
}

}  // namespace engine
