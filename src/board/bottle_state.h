#pragma once

#include <cstdint>

namespace decant {

// A bottle's animation state. Only Idle and PourIn bottles accept taps.
enum class BottleState : int32_t {
    Idle = 0,        // at rest
    PourIn = 1,      // liquid is arriving; it may still be tapped as a target
    PourViaTap = 2,  // draining through its tap
    MoveTo = 3,      // moving to its target
    PourOut = 4,     // tilted over the target and pouring
    MoveBack = 5,    // returning to its rest position
};

}  // namespace decant
