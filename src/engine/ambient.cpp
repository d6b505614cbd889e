#include "engine/ambient.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/time.h"

namespace engine {

namespace {

// Held by a caller, or by the player's choice of reduced motion.
bool Held(const AmbientState& a) {
    return a.held || EngineState::Get().accessibility.reducedMotion;
}

}  // namespace

void Ambient::SetRate(double ticksPerSecond) {
    AmbientState& a = S();
    a.rate = std::max(0.0, ticksPerSecond);
    a.nextTick = 0;
}

void Ambient::BeginFrame() {
    AmbientState& a = S();
    const double now = Time::realtimeSinceStartup();
    a.ticked = !Held(a) && (a.rate <= 0 || now >= a.nextTick);
    if (!a.ticked)
        return;
    a.time = Time::time();
    // On a fixed grid, so a late frame does not push every later tick back.
    if (a.rate > 0)
        a.nextTick = (std::floor(now * a.rate) + 1) / a.rate;
}

double Ambient::TimeInSteps(double stepsPerSecond) {
    AmbientState& a = S();
    if (a.rate <= 0 || stepsPerSecond <= 0)
        return a.time;
    return std::floor(a.time * stepsPerSecond) / stepsPerSecond;
}

double Ambient::SecondsToNextTick() {
    AmbientState& a = S();
    if (Held(a))
        return std::numeric_limits<double>::infinity();
    if (a.rate <= 0)
        return 0;
    return std::max(0.0, a.nextTick - Time::realtimeSinceStartup());
}

}  // namespace engine
