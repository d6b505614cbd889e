#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The one random source of the game, seedable (`--seed`), so a run can be replayed.
class Random {
public:
    static void InitState(uint32_t seed);
    // [min, max): the maximum is never returned; min when max <= min.
    static int Range(int min, int max);
    // [min, max]: both ends can be returned.
    static float Range(float min, float max);
    // [0, 1].
    static float value();
    static std::mt19937& Engine();
};

// The generator behind Random: owned by the engine state.
struct RandomSource {
    std::mt19937 engine{std::random_device{}()};
};

}  // namespace engine
