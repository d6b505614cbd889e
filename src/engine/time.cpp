/*
 * Advances the shared TimeState by one frame per BeginFrame, measuring real time from an origin
 * fixed on first use and adding capped, scaled game time.
 */
#include "engine/time.h"

#include <algorithm>

#include "engine/clock.h"

namespace engine {

double Time::realtimeSinceStartup() {
    TimeState& t = S();
    if (!t.started) {
        t.started = true;
        t.realOrigin = Clock::MonotonicSeconds();
        t.lastFrameReal = 0;
    }
    return Clock::MonotonicSeconds() - t.realOrigin;
}

void Time::BeginFrame(double frameDelta) {
    const double now = realtimeSinceStartup();
    TimeState& t = S();
    t.realDelta = std::max(0.0, now - t.lastFrameReal);
    t.lastFrameReal = now;
    // Stored unscaled because deltaTime() applies the scale itself; a 0.5 s stall at scale 2 adds
    // 0.1 × 2 = 0.2 s to gameTime.
    t.gameDelta = std::clamp(frameDelta, 0.0, kMaxDelta);
    t.gameTime += t.gameDelta * t.timeScale;
    ++t.frameCount;
}

void Time::Reset() {
    Clock::UseSteppedMonotonic(0);
    S() = TimeState{};
    S().started = true;  // real time counts from the stepped clock's zero
}

}  // namespace engine
