/*
 * Checks the board's placement arithmetic on a 1080 by 1920 screen: where the bottles of one or
 * two rows stand, and which camera size a bottle count selects.
 */
#include <gtest/gtest.h>

#include "board/board_layout.h"

namespace decant {
namespace {

constexpr engine::Vec2 kScreen{1080, 1920};

TEST(BoardLayoutTest, RowsHaveEqualGapsAtTheEndsAndBetweenBottles) {
    BoardRows five = ComputeBoardRows(5, kScreen, 90, 0.5f, 0.66f, 0.38f);
    EXPECT_EQ(five.upperCount, 5);
    // Five bottles of 90 leave 1080 - 450 = 630 for six gaps of 105, so centres start at 105 + 45
    // and step by 195.
    float x[] = {150, 345, 540, 735, 930};
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(five.centres[size_t(i)].x, x[i]);
        EXPECT_FLOAT_EQ(five.centres[size_t(i)].y, 960);
    }
    // Six: two rows of three, the lower straight below the upper.
    BoardRows six = ComputeBoardRows(6, kScreen, 90, 0.5f, 0.66f, 0.38f);
    EXPECT_EQ(six.upperCount, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(six.centres[size_t(i)].x, six.centres[size_t(i + 3)].x);
        EXPECT_FLOAT_EQ(six.centres[size_t(i)].y, 0.66f * 1920);
        EXPECT_FLOAT_EQ(six.centres[size_t(i + 3)].y, 0.38f * 1920);
    }
    // Seven: four above, three below with wider gaps of their own.
    BoardRows seven = ComputeBoardRows(7, kScreen, 90, 0.5f, 0.66f, 0.38f);
    EXPECT_EQ(seven.upperCount, 4);
    // The lower row's gap is 202.5, against 144 for the four above.
    EXPECT_FLOAT_EQ(seven.centres[4].x, (1080 - 270) / 4.0f + 45);
}

TEST(BoardLayoutTest, CameraSizeFollowsHalfTheBottleCount) {
    std::vector<float> table{6, 6, 6, 6, 6.5f, 7, 7, 7.8f};
    struct Case {
        int bottles;
        float size;
    };
    // Half the count, rounded up, indexes the table from zero: 7 bottles read entry 4, which is
    // 6.5, and 13 read entry 7, which is 7.8.
    for (Case c :
         {Case{5, 6}, {6, 6}, {7, 6.5f}, {8, 6.5f}, {9, 7}, {12, 7}, {13, 7.8f}, {14, 7.8f}}) {
        EXPECT_FLOAT_EQ(CameraSizeFor(c.bottles, table), c.size) << c.bottles;
    }
}

}  // namespace
}  // namespace decant
