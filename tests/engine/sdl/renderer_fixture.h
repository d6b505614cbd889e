/*
 * Gives drawing tests an off-screen canvas and ways to compare its pixels with expected colours.
 * SetUp() clears the canvas to the background, a test draws through Context() or the renderer
 * itself, and Pixels() reads the result back for Inked() or EXPECT_PIXEL_NEAR. Both comparisons go
 * through ToRgb() and Distance(), so alpha plays no part in them.
 */
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/paths.h"
#include "engine/sdl/sdl_renderer.h"
#include "support/asset_folder.h"
#include "support/engine_fixture.h"

namespace rendertest {

struct Rgb {
    int r, g, b;
};
inline Rgb ToRgb(engine::Color c) {
    return {c.R8(), c.G8(), c.B8()};
}
inline Rgb ToRgb(uint32_t pixel) {
    return {engine::PixelImage::Red(pixel), engine::PixelImage::Green(pixel),
            engine::PixelImage::Blue(pixel)};
}
// The largest difference in a single channel, not a sum: (10, 20, 30) against (12, 15, 30) is 5.
// Tolerances are therefore per channel.
inline int Distance(Rgb a, Rgb b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// A 200 x 200 software renderer without a window, on the build's fonts.
class OffscreenTest : public testsupport::EngineTest {
protected:
    static constexpr int kSize = 200;
    const engine::Color kBackground = engine::Color::Hex("#1B2A49");

    void SetUp() override {
        EngineTest::SetUp();
        engine::Paths::SetAssetFolder(testsupport::GameAssetFolder());
        std::string error;
        renderer = engine::SdlRenderer::CreateOffscreen(kSize, kSize, &error);
        // A fatal failure in SetUp() keeps the test body from running, so tests may use the
        // renderer without checking it.
        ASSERT_TRUE(renderer) << error;
        renderer->Clear(kBackground);
    }
    void TearDown() override {
        // Released by hand because a member would otherwise live until the fixture is destroyed,
        // after the base class has torn down.
        renderer.reset();
        EngineTest::TearDown();
    }

    engine::DrawContext Context(engine::Affine2 toScreen = {}, float alpha = 1) {
        return {*renderer, toScreen, alpha};
    }
    engine::PixelImage Pixels() {
        std::string error;
        auto image = renderer->ReadPixels(&error);
        EXPECT_TRUE(image) << error;
        // A failed read is reported above and yields an empty image, so an empty result is never
        // dereferenced.
        return image ? *image : engine::PixelImage{};
    }
    // Pixels of `image` inside `rect` that differ from the background.
    int Inked(const engine::PixelImage& image, engine::Rect rect, int tolerance = 24) const {
        int count = 0;
        // Edges are cut to whole pixels, and right and bottom are exclusive: x 10.5 with width 5
        // covers columns 10 to 14. The rectangle must lie within the image, as no bounds are
        // checked here.
        for (int y = int(rect.y); y < int(rect.y + rect.h); ++y) {
            for (int x = int(rect.x); x < int(rect.x + rect.w); ++x) {
                if (Distance(ToRgb(image.At(x, y)), ToRgb(kBackground)) > tolerance)
                    ++count;
            }
        }
        return count;
    }

    std::unique_ptr<engine::SdlRenderer> renderer;
};

// The colour at (x, y) is `expected` within `tolerance` per channel.
template <class C>
::testing::AssertionResult PixelNear(const engine::PixelImage& image, int x, int y, C expected,
                                     int tolerance) {
    Rgb got = ToRgb(image.At(x, y)), want = ToRgb(expected);
    if (Distance(got, want) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "at (" << x << ", " << y << "): got " << got.r << "," << got.g << "," << got.b
           << " want " << want.r << "," << want.g << "," << want.b;
}
// A macro, so that a failure is reported at the line of the test that used it. The full
// qualification lets it work from any namespace.
#define EXPECT_PIXEL_NEAR(image, x, y, expected, tolerance) \
    EXPECT_TRUE(::rendertest::PixelNear((image), (x), (y), (expected), (tolerance)))

}  // namespace rendertest
