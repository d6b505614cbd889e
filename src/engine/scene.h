#pragma once

#include <memory>

#include "engine/node.h"

namespace engine {

// The live trees: the world (bottles, background, camera), the canvas (pages, in reference units)
// and the persistent root whose nodes survive scene loads (singletons made on demand).
class Scene {
public:
    static Node& World();
    static Node& Canvas();
    static Node& Persistent();

    // Destroys the world and canvas trees and starts empty ones (a scene load).
    static void ResetSceneTrees();
    // Also drops the persistent tree (the app leaving a scene for good).
    static void ResetAll();
};

}  // namespace engine
