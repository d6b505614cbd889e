#pragma once

#include <cstdint>
#include <random>

namespace decant::levelgen {

// The generator of one level: seeded from the run's seed, the level list and the index alone,
// so each level is the same whatever order or thread builds it.
inline std::mt19937 LevelRandom(uint64_t seed, uint64_t list, uint64_t index) {
    uint64_t x = seed * 0x9e3779b97f4a7c15ULL + list * 0xc2b2ae3d27d4eb4fULL + index + 1;
    for (int round = 0; round < 2; ++round) {
        x ^= x >> 30;
        x *= 0xbf58476d1ce4e5b9ULL;
        x ^= x >> 27;
        x *= 0x94d049bb133111ebULL;
        x ^= x >> 31;
    }
    return std::mt19937(static_cast<uint32_t>(x ^ (x >> 32)));
}

}  // namespace decant::levelgen
