#pragma once

#include "engine/color.h"
#include "engine/node.h"
#include "engine/tween.h"

namespace decant {

// The stream of a pour, pooled by the board ("Spout"). Shown from the source's lip (or tap) down
// to just above the target's bottom, with a gently wobbling width.
class SpoutController : public engine::Node {
public:
    SpoutController();

    // Puts the stream at `position` (world) with its y scale = `height`, in `color`, and plays the
    // width wobble.
    void Show(engine::Vec3 position, float height, engine::Color color, int colorIndex = -1);
    // Stops the wobble, hides the stream and returns it to its pool.
    void Hide();

    bool rendererShown = false;
    engine::Color color;
    int colorIndex = -1;  // into the palette: the symbol the stream carries; -1 for none

private:
    engine::Tween m_width;
};

}  // namespace decant
