#pragma once

#include "engine/engine_state.h"

namespace engine {

// The accessibility options the engine applies for every game: reduced motion (the ambient clock
// stands still, and animation code asks ReducedMotion() to calm itself) and a text scale (every
// text of the UI drawn larger, shrunk back toward its own size where the larger one would leave
// its box). The game decides and saves them; the engine only holds the current values.
class Accessibility {
public:
    static constexpr float kLargeTextScale = 1.25f;

    static bool ReducedMotion() { return S().reducedMotion; }
    static void SetReducedMotion(bool on) { S().reducedMotion = on; }
    static float TextScale() { return S().textScale; }
    // Clamped to 1..2: smaller than designed would only lose legibility.
    static void SetTextScale(float scale);

private:
    static AccessibilityState& S() { return EngineState::Get().accessibility; }
};

}  // namespace engine
