/*
 * Draws numbers from one generator in the engine state, so the same seed and order of calls repeat
 * a run's values.
 */
#include "engine/random.h"

#include <cmath>
#include <limits>

#include "engine/engine_state.h"

namespace engine {

std::mt19937& Random::Engine() {
    return EngineState::Get().random->engine;
}

void Random::InitState(uint32_t seed) {
    Engine().seed(seed);
}

int Random::Range(int min, int max) {
    if (max <= min)
        return min;
    // The distribution includes both ends, hence max - 1: Range(0, 3) gives 0, 1 or 2.
    return std::uniform_int_distribution<int>(min, max - 1)(Engine());
}

float Random::Range(float min, float max) {
    if (max <= min)
        return min;
    // uniform_real_distribution is half-open; widen it by one ulp so max is reachable.
    float hi = std::nextafter(max, std::numeric_limits<float>::max());
    float v = std::uniform_real_distribution<float>(min, hi)(Engine());
    return v > max ? max : v;
}

float Random::value() {
    return Range(0.0f, 1.0f);
}

}  // namespace engine
