/*
 * Decides ticks by real time but records game time for drawing, so between ticks, or while held,
 * the recorded time stays put.
 */
#include "engine/ambient.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/time.h"

namespace engine {

void Ambient::SetRate(double ticksPerSecond) {
    s_rate = std::max(0.0, ticksPerSecond);
    s_nextTick = 0;
}

void Ambient::BeginFrame() {
    const double now = Time::realtimeSinceStartup();
    s_ticked = !s_held && (s_rate <= 0 || now >= s_nextTick);
    if (!s_ticked)
        return;
    s_time = Time::time();
    // On a fixed grid, so a late frame does not push every later tick back.
    if (s_rate > 0)
        s_nextTick = (std::floor(now * s_rate) + 1) / s_rate;
}

double Ambient::TimeInSteps(double stepsPerSecond) {
    if (s_rate <= 0 || stepsPerSecond <= 0)
        return s_time;
    return std::floor(s_time * stepsPerSecond) / stepsPerSecond;
}

double Ambient::SecondsToNextTick() {
    if (s_held)
        return std::numeric_limits<double>::infinity();
    if (s_rate <= 0)
        return 0;
    return std::max(0.0, s_nextTick - Time::realtimeSinceStartup());
}

void Ambient::Reset() {
    s_rate = 0;
    s_nextTick = 0;
    s_time = 0;
    s_ticked = true;
    s_held = false;
}

}  // namespace engine
