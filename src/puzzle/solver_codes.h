#pragma once

#include <array>
#include <cstdint>

namespace decant {

// What the solver reads of one packed bottle (four 4-bit colour codes from the bottom, 0 for an
// empty slot), looked up rather than recomputed in the search's inner loop.
struct CodeFacts {
    uint8_t fill = 0;       // units held
    uint8_t top = 0;        // colour code of the surface layer, 0 when empty
    uint8_t topRun = 0;     // units of the surface layer
    uint8_t bottom = 0;     // colour code of the bottom layer, 0 when empty
    uint8_t bottomRun = 0;  // units of the bottom layer
    uint8_t layers = 0;     // runs of one colour
};

// Every 16-bit code, filled once per process.
const std::array<CodeFacts, 1 << 16>& AllCodeFacts();

}  // namespace decant
