#pragma once

#include <optional>
#include <vector>

#include "engine/input_command.h"
#include "engine/math.h"

namespace engine {

class Canvas;
class Widget;

// Keyboard and gamepad focus among the controls of a canvas.

// The controls focus may land on now, in drawing order (bottom first): those a tap at their
// centre would press and that would act on it. Hidden, covered, fading and disabled controls
// are left out.
std::vector<Widget*> FocusableControls(Canvas& canvas);

// The candidate an arrow from `from` reaches (screen rectangles, y down), or nullopt when none
// lies that way. Candidates level with `from` across the arrow (the same row for Left/Right,
// the same column for Up/Down) come first, the nearest along the arrow; otherwise the nearest,
// with the distance across the arrow weighing double, so Up from a bottle of a lower row reaches
// the bottle above it rather than one far to the side. Others count only within 45 degrees of
// the arrow. `direction` is Up, Down, Left or Right.
std::optional<size_t> PickInDirection(const Rect& from, const std::vector<Rect>& candidates,
                                      InputCommand direction);

}  // namespace engine
