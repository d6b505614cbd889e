#pragma once

// Header-only: places objects of the game folders, which the support library does not link.

#include "engine/scene.h"

namespace testsupport {

// A long-lived object of the game under the persistent root, for a test of one part of the game
// (a whole game comes from a GameContext). It answers T::Instance() in the test's instance table;
// the one already placed is kept.
template <class T>
T& Place() {
    if (!T::HasInstance())
        engine::Scene::Persistent().AddChild<T>();
    return T::Instance();
}

}  // namespace testsupport
