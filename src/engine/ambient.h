#pragma once

#include "engine/engine_state.h"

namespace engine {

// The clock of ambient animations: motion that only keeps a still screen alive (a button's slow
// pulse, bubbles in resting liquid). It ticks at a modest rate, so a screen whose only motion is
// ambient redraws a few times a second instead of every frame; between ticks such animations hold
// still and the frame loop may sleep. A rate of 0 ticks every frame (runs that step frames as
// fast as they can, where sleeping saves nothing and every frame should look as it always did).
class Ambient {
public:
    static constexpr double kWindowRate = 12;  // ticks per second in a window

    static void SetRate(double ticksPerSecond);
    static double rate() { return S().rate; }
    // Held, ambient animations stand still and never wake the loop (what is left moving on a
    // screen is then only what the player or the game set going). Reduced motion
    // (engine/accessibility.h) holds it too, whatever this says.
    static void Hold(bool held) { S().held = held; }

    // Called once per frame after Time::BeginFrame: decides whether this frame is a tick.
    static void BeginFrame();
    // This frame is a tick: ambient animations move now.
    static bool ticked() { return S().ticked; }
    // Game time (Time::time) at the last tick: what ambient drawing animates by.
    static double time() { return S().time; }
    // The same, in steps of 1 / `stepsPerSecond` while the clock ticks at a rate: for motion so
    // slight that even the tick rate is more than it needs.
    static double TimeInSteps(double stepsPerSecond);
    // Real seconds from now until the next tick (0 when every frame ticks).
    static double SecondsToNextTick();

private:
    static AmbientState& S() { return EngineState::Get().ambient; }
};

}  // namespace engine
