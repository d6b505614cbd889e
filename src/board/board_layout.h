#pragma once

#include <optional>
#include <vector>

#include "engine/math.h"

namespace decant {

// A tap bottle's pipe hangs this far right of the bottle's centre.
inline constexpr float kPipeOffsetX = 0.025f;

// Where the bottles of a board stand, in screen pixels (origin bottom-left).
struct BoardRows {
    int upperCount = 0;  // bottles 0 .. upperCount-1 form the upper (or only) row
    std::vector<engine::Vec2> centres;
};

// One row below 6 bottles, else two (the upper one holds the odd bottle); in each row the gaps
// at both ends equal the gaps between bottles of width `bottleWidth`.
BoardRows ComputeBoardRows(int bottleCount, engine::Vec2 screen, float bottleWidth, float oneRow,
                           float twoRowUpper, float twoRowLower);

// A desktop window's board: a board without a wall lies in one row across a window wider than
// the 9:16 column when its bottles fit side by side at the size a phone shows them against its
// width (the camera closes in by the column's aspect). Widths are in screen pixels.
struct WideRow {
    float cameraSize = 0;  // the framing for the row
    float rowWidth = 0;    // the part of the screen the row spreads over, centred
};
// nullopt: the usual layout. `glassWidth` is a bottle's drawn width in world units.
std::optional<WideRow> ComputeWideRow(int bottleCount, engine::Vec2 screen, float tableSize,
                                      float glassWidth, bool hasWall);

// The camera size for a board of n bottles: table[ceil(n / 2)], clamped to the table.
float CameraSizeFor(int bottleCount, const std::vector<float>& table);

}  // namespace decant
