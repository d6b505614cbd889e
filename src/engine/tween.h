#pragma once

#include "engine/node.h"

namespace engine {

// Placeholder surface of the tween library; the full library replaces this header.
class TweenManager {
public:
    // Steps every running tween: scaled ones by Time::deltaTime, then unscaled ones.
    static void Update();
    // Ends every tween whose target is `target`.
    static void Kill(Node* target);
    static void KillAll();
};

}  // namespace engine
