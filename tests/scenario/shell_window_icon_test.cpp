// The window icon drawn in code: the logo's layers where the logo puts them, the backdrop round
// it, soft edges and clear corners.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "app/app_icon.h"
#include "engine/color.h"
#include "ui/shell/shell_style.h"

namespace {

namespace style = decant::shell_style;

constexpr int kSize = 64;

struct Pixel {
    int r, g, b, a;
};

Pixel At(const std::vector<uint32_t>& icon, int x, int y) {
    const uint32_t p = icon[size_t(y) * kSize + x];
    return {int(p >> 24), int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF)};
}

void ExpectColour(const std::vector<uint32_t>& icon, int x, int y, engine::Color expected,
                  const char* what) {
    const Pixel p = At(icon, x, y);
    EXPECT_NEAR(p.r, expected.R8(), 3) << what;
    EXPECT_NEAR(p.g, expected.G8(), 3) << what;
    EXPECT_NEAR(p.b, expected.B8(), 3) << what;
    EXPECT_EQ(p.a, 255) << what;
}

TEST(AppIconTest, TheLogoBottleSitsOnTheBackdropWithSoftEdgesAndClearCorners) {
    const std::vector<uint32_t> icon = decant::DrawAppIcon(kSize);
    ASSERT_EQ(icon.size(), size_t(kSize) * kSize);

    for (auto [x, y] : {std::pair{0, 0}, {kSize - 1, 0}, {0, kSize - 1}, {kSize - 1, kSize - 1}})
        EXPECT_EQ(At(icon, x, y).a, 0) << "corner " << x << "," << y;
    // The three layers, top to bottom, down the middle of the bottle.
    ExpectColour(icon, kSize / 2, 28, style::kLiquidTop, "top layer");
    ExpectColour(icon, kSize / 2, 38, style::kLiquidMiddle, "middle layer");
    ExpectColour(icon, kSize / 2, 49, style::kLiquidBottom, "bottom layer");
    // Beside the bottle, the backdrop: lighter near the top than near the bottom.
    const Pixel high = At(icon, 6, 12), low = At(icon, 6, kSize - 12);
    EXPECT_EQ(high.a, 255);
    EXPECT_GT(high.b, low.b);

    const bool softEdge = std::any_of(icon.begin(), icon.end(), [](uint32_t p) {
        const uint32_t a = p & 0xFF;
        return a > 0 && a < 255;
    });
    EXPECT_TRUE(softEdge) << "the rounded tile is anti-aliased";
    EXPECT_EQ(decant::DrawAppIcon(8).size(), 16u * 16u) << "never smaller than 16 pixels";
}

}  // namespace
