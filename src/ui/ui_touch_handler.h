#pragma once

#include <optional>

#include "engine/math.h"

namespace engine {
class Canvas;
}

namespace decant {

class BottleController;

// What a touch on the board met: a bottle's body, or its tap marker.
struct BoardHit {
    BottleController* bottle = nullptr;
    bool tapMarker = false;
};

// The board's touch receiver: the presses no page takes are cast from the main camera into the
// world and handed to the board as a tap on a bottle's body or on its tap.
class UITouchHandler {
public:
    // Makes the canvas's router send the presses no widget takes here.
    static void Install(engine::Canvas& canvas);

    // One press at a camera screen point (pixels, origin bottom-left). Nothing without a hit.
    static void OnPointerClick(engine::Vec2 cameraScreenPoint);

    // The topmost collider of the board under a world point: tap markers lie over bodies, and a
    // later bottle over an earlier one. Colliders follow the bottle's transform, so a raised or
    // tilted bottle is hit where it is drawn.
    static std::optional<BoardHit> Raycast(engine::Vec2 worldPoint);
    // With quick taps: a bottle away from its place (pouring, returning) whose resting body would
    // hold the point, so a tap where the player expects it is remembered for it.
    static BottleController* AwayBottleAt(engine::Vec2 worldPoint);

    // The colliders in a bottle's own space: the body is the sprite's 0.9 x 3.2 rectangle, the
    // tap marker a disc around the tap at the lower right.
    static constexpr engine::Rect kBodyCollider{-0.45f, -1.6f, 0.9f, 3.2f};
    static constexpr float kTapColliderRadius = 0.3f;
};

}  // namespace decant
