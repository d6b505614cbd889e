/*
 * Checks the conversion between floating-point numbers and text in both directions: writing gives
 * the shortest text that reads back to the same value, and reading accepts a complete number or
 * returns nullopt.
 */
#include "engine/float_chars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(FloatCharsTest, ShortestTextsReadBackAsTheSameValue) {
    EXPECT_EQ(engine::ShortestText(0.1f), "0.1");
    EXPECT_EQ(engine::ShortestText(0.1), "0.1");
    EXPECT_EQ(engine::ShortestText(2.0f), "2");
    EXPECT_EQ(engine::ShortestText(-0.35), "-0.35");
    for (float value : {1.0f / 3, 123456.79f, 1e-7f, 3.4e38f, -2.5f}) {
        // The comparison is exact on purpose: a text one digit too short would read back as a
        // neighbouring float.
        EXPECT_EQ(engine::ParseFloat(engine::ShortestText(value)), value)
            << engine::ShortestText(value);
    }
    // 0.1 + 0.2 differs from 0.3 in its last bit, and 5e-324 is the smallest positive double.
    for (double value : {1.0 / 3, 0.1 + 0.2, 1e300, 5e-324}) {
        EXPECT_EQ(engine::ParseDouble(engine::ShortestText(value)), value)
            << engine::ShortestText(value);
    }
}

TEST(FloatCharsTest, ParsingTakesTheWholeTextOrNothing) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    for (const Case& c : std::initializer_list<Case>{{"1.5", 1.5},
                                                     {"-2", -2.0},
                                                     {"1e3", 1000.0},
                                                     {"", std::nullopt},
                                                     {"12a", std::nullopt},
                                                     {" 12", std::nullopt},
                                                     {"+1", std::nullopt},
                                                     {"1e999", std::nullopt}}) {
        EXPECT_EQ(engine::ParseDouble(c.text), c.value) << '"' << c.text << '"';
    }
    // 1e39 fits a double but exceeds the largest float, about 3.4e38.
    EXPECT_EQ(engine::ParseFloat("1e39"), std::nullopt) << "beyond float";
    EXPECT_EQ(engine::ParseFloat("0.25"), 0.25f);
}

}  // namespace
