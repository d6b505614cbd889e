// Arrows between rectangles on the screen: rows of bottles, two-row boards, a wall of bottles
// and the buttons below them.
#include <gtest/gtest.h>

#include "engine/ui/focus_navigation.h"

namespace {

using engine::InputCommand;
using engine::Rect;

// A bottle's rectangle at a column and row of a grid (60 wide, 200 high, rows 260 apart).
Rect Bottle(float column, float row) {
    return {40 + column * 100, 100 + row * 260, 60, 200};
}

struct ArrowCase {
    const char* what;
    std::vector<Rect> rects;
    size_t from;
    InputCommand arrow;
    std::optional<size_t> expected;
};

// Two rows: 0-3 on top, 4-7 below. An odd count (a walled board's too): 0-4 on top, 5-8 below,
// offset by half a bottle. The buttons of the level page below the board.
const std::vector<Rect> kTwoRows = {Bottle(0, 0), Bottle(1, 0), Bottle(2, 0), Bottle(3, 0),
                                    Bottle(0, 1), Bottle(1, 1), Bottle(2, 1), Bottle(3, 1)};
const std::vector<Rect> kWall = {Bottle(0, 0),   Bottle(1, 0),   Bottle(2, 0),
                                 Bottle(3, 0),   Bottle(4, 0),   Bottle(0.5, 1),
                                 Bottle(1.5, 1), Bottle(2.5, 1), Bottle(3.5, 1)};
const std::vector<Rect> kBoardAndButtons = {
    Bottle(0, 0), Bottle(1, 0), Bottle(2, 0), {20, 700, 80, 80}, {240, 700, 80, 80}};

// A row with a gap, and a bottle of a lower row, half a bottle down, close beside the first.
const std::vector<Rect> kGapAndLowerRow = {Bottle(0, 0), Bottle(1, 0.7f), Bottle(5, 0)};
// A round button above and beside the end of a row.
const std::vector<Rect> kRowAndButtonAbove = {Bottle(0, 0), Bottle(1, 0), {250, 0, 60, 60}};

const ArrowCase kCases[] = {
    {"right stays in its row past a nearer bottle of another", kGapAndLowerRow, 0,
     InputCommand::Right, 2},
    {"right along the row", kTwoRows, 1, InputCommand::Right, 2},
    {"right at the row's end: not the button high above it", kRowAndButtonAbove, 1,
     InputCommand::Right, std::nullopt},
    {"up from the row's end reaches that button", kRowAndButtonAbove, 1, InputCommand::Up, 2},
    {"left along the row", kTwoRows, 1, InputCommand::Left, 0},
    {"right at the row's end: nothing, not the row below", kTwoRows, 3, InputCommand::Right,
     std::nullopt},
    {"down to the bottle below", kTwoRows, 2, InputCommand::Down, 6},
    {"up to the bottle above", kTwoRows, 5, InputCommand::Up, 1},
    {"up from the top row: nothing", kTwoRows, 1, InputCommand::Up, std::nullopt},
    {"left on the lower row stays on it", kTwoRows, 6, InputCommand::Left, 5},
    {"wall: down from a top bottle to the nearest below", kWall, 1, InputCommand::Down, 5},
    {"wall: up from a lower bottle to the nearest above", kWall, 7, InputCommand::Up, 2},
    {"wall: right along the staggered row", kWall, 6, InputCommand::Right, 7},
    {"wall: the last of the top row reaches down", kWall, 4, InputCommand::Down, 8},
    {"down from the board to the button under it", kBoardAndButtons, 0, InputCommand::Down, 3},
    {"down from the right to the nearer button", kBoardAndButtons, 2, InputCommand::Down, 4},
    {"up from a button to the board", kBoardAndButtons, 4, InputCommand::Up, 2},
    {"right between the buttons", kBoardAndButtons, 3, InputCommand::Right, 4},
};

TEST(FocusNavigation, ArrowsFollowTheRowsAndReachTheButtons) {
    for (const ArrowCase& c : kCases) {
        EXPECT_EQ(engine::PickInDirection(c.rects[c.from], c.rects, c.arrow), c.expected) << c.what;
    }
}

}  // namespace
