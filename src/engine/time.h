#pragma once

#include <cstdint>

namespace engine {

// The frame clock. Game code takes time only from here, so a test that steps frames by hand
// controls every timed step.
class Time {
public:
    // A frame's real delta is capped, so a stall (debugger, slow load) never jumps the game.
    static constexpr double kMaxDelta = 0.1;

    static float deltaTime() { return float(s_unscaledDelta * s_timeScale); }
    static float unscaledDeltaTime() { return float(s_unscaledDelta); }
    static float timeScale() { return s_timeScale; }
    static void SetTimeScale(float scale) { s_timeScale = scale < 0 ? 0 : scale; }
    // Real seconds since start-up, advanced by the frame loop (capped deltas included).
    static double realtimeSinceStartup() { return s_realtime; }
    // Scaled game seconds since start-up.
    static double time() { return s_gameTime; }
    static int64_t frameCount() { return s_frameCount; }

    // Starts a frame whose real duration was `realDelta` seconds.
    static void BeginFrame(double realDelta);
    // Back to the state at start-up (tests).
    static void Reset();

private:
    static inline double s_unscaledDelta = 0;
    static inline float s_timeScale = 1;
    static inline double s_realtime = 0;
    static inline double s_gameTime = 0;
    static inline int64_t s_frameCount = 0;
};

}  // namespace engine
