#pragma once

#include <cstdint>

#include "engine/engine_state.h"

namespace engine {

// The frame clock. Game code takes time only from here, so a test that steps frames by hand
// controls every timed step.
//
// Two times run side by side. Game time advances by each frame's delta, capped so that a stall
// (a debugger, a slow load, the app in the background) never jumps the board, and scaled by the
// game speed. Real time is the monotonic clock (Clock::MonotonicSeconds): it counts every second
// that passes, paused or not, and no game speed touches it; advert spacing, the tips page and page
// animations run on it.
class Time {
public:
    static constexpr double kMaxDelta = 0.1;

    // Scaled game seconds of this frame.
    static float deltaTime() { return float(S().gameDelta * S().timeScale); }
    // Real seconds since the previous frame started, uncapped.
    static float unscaledDeltaTime() { return float(S().realDelta); }
    static float timeScale() { return S().timeScale; }
    static void SetTimeScale(float scale) { S().timeScale = scale < 0 ? 0 : scale; }
    // Real seconds since start-up, read from the monotonic clock at the moment of the call.
    static double realtimeSinceStartup();
    // Scaled game seconds since start-up.
    static double time() { return S().gameTime; }
    static int64_t frameCount() { return S().frameCount; }

    // Starts a frame that comes `frameDelta` seconds after the previous one (the game-time step,
    // capped here). Real time is read from the clock, not taken from the argument.
    static void BeginFrame(double frameDelta);
    // Back to the state at start-up, on a stepped monotonic clock at zero (tests and benchmarks
    // step time by hand).
    static void Reset();

private:
    static TimeState& S() { return EngineState::Get().time; }
};

}  // namespace engine
