/*
 * Keeps real time, read from a monotonic clock, apart from game time, the sum of clamped and
 * scaled frame deltas. BeginFrame advances both and is meant to run once per frame. Reset restarts
 * them at zero on a stepped clock.
 */
#include "engine/time.h"

#include <algorithm>

#include "engine/clock.h"

namespace engine {

double Time::realtimeSinceStartup() {
    if (!s_started) {
        s_started = true;
        s_realOrigin = Clock::MonotonicSeconds();
        s_lastFrameReal = 0;
    }
    return Clock::MonotonicSeconds() - s_realOrigin;
}

void Time::BeginFrame(double frameDelta) {
    // Must come before s_lastFrameReal is read, since the first call sets the origin and zeroes
    // it.
    const double now = realtimeSinceStartup();
    s_realDelta = std::max(0.0, now - s_lastFrameReal);
    s_lastFrameReal = now;
    s_gameDelta = std::clamp(frameDelta, 0.0, kMaxDelta);
    s_gameTime += s_gameDelta * s_timeScale;
    ++s_frameCount;
}

void Time::Reset() {
    Clock::UseSteppedMonotonic(0);
    s_gameDelta = 0;
    s_realDelta = 0;
    s_timeScale = 1;
    // Keeps the next realtimeSinceStartup call from replacing the zero origin.
    s_started = true;
    s_realOrigin = 0;
    s_lastFrameReal = 0;
    s_gameTime = 0;
    s_frameCount = 0;
}

}  // namespace engine
