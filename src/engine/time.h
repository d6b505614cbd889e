#pragma once

#include <cstdint>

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
    static float deltaTime() { return float(s_gameDelta * s_timeScale); }
    // Real seconds since the previous frame started, uncapped.
    static float unscaledDeltaTime() { return float(s_realDelta); }
    static float timeScale() { return s_timeScale; }
    static void SetTimeScale(float scale) { s_timeScale = scale < 0 ? 0 : scale; }
    // Real seconds since start-up, read from the monotonic clock at the moment of the call.
    static double realtimeSinceStartup();
    // Scaled game seconds since start-up.
    static double time() { return s_gameTime; }
    static int64_t frameCount() { return s_frameCount; }

    // Starts a frame that comes `frameDelta` seconds after the previous one (the game-time step,
    // capped here). Real time is read from the clock, not taken from the argument.
    static void BeginFrame(double frameDelta);
    // Back to the state at start-up, on a stepped monotonic clock at zero (tests and benchmarks
    // step time by hand).
    static void Reset();

private:
    static inline double s_gameDelta = 0;
    static inline double s_realDelta = 0;
    static inline float s_timeScale = 1;
    static inline double s_realOrigin = 0;
    static inline double s_lastFrameReal = 0;
    static inline double s_gameTime = 0;
    static inline int64_t s_frameCount = 0;
    static inline bool s_started = false;
};

}  // namespace engine
