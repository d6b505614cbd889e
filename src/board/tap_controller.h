#pragma once

#include "engine/node.h"

namespace decant {

// Marks the touch area of a bottle's tap: a touch on it is a tap move of the bottle that owns it
// (its parent), not a tap on the bottle's body.
class TapController : public engine::Node {
public:
    explicit TapController(std::string name = "tapMarker") : Node(std::move(name)) {}
};

}  // namespace decant
