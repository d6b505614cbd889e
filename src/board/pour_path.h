#pragma once

#include "engine/math.h"
#include "engine/tween.h"

namespace engine {
class Node;
}

namespace decant {

// The way a pouring bottle travels between its place and the pour. A straight line would sweep
// it diagonally through its neighbours; instead it keeps to the higher end's height while it
// moves across: up first on the way out (the goal is above the target's mouth), across first on
// the way back, then down. Depth follows the whole way evenly.
engine::Vec3 PointOnRaisedPath(engine::Vec3 from, engine::Vec3 to, float t);

// A world-space move of `node` along that path from wherever it is when the tween starts.
engine::Tween RaisedMoveTo(engine::Node* node, engine::Vec3 to, float seconds);

}  // namespace decant
