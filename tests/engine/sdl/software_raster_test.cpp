#include "engine/sdl/software_raster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/sdl/sdl_renderer.h"
#include "renderer_fixture.h"

namespace {

using engine::raster::FillTriangles;
using engine::raster::Target;

constexpr uint32_t kBlack = 0xFF000000u;

// A small ARGB canvas with the whole of it as the clip.
struct Canvas {
    int width, height;
    std::vector<uint32_t> pixels;
    Canvas(int w, int h, uint32_t fill = kBlack)
        : width(w), height(h), pixels(size_t(w * h), fill) {}
    Target target(SDL_Rect clip) { return {pixels.data(), width, width, height, true, clip}; }
    Target target() { return target({0, 0, width, height}); }
    uint32_t at(int x, int y) const { return pixels[size_t(y * width + x)]; }
    int count(uint32_t value) const {
        int n = 0;
        for (uint32_t p : pixels)
            n += p == value;
        return n;
    }
};

SDL_Vertex V(float x, float y, SDL_Color c) {
    return {{x, y}, c, {0, 0}};
}

int Red(uint32_t p) {
    return int(p >> 16 & 0xFF);
}
int Alpha(uint32_t p) {
    return int(p >> 24);
}

TEST(SoftwareRasterTest, PixelsWhoseCentresAreInsideAreFilledOnce) {
    // A square of two triangles with sub-pixel corners, and a fan of a hexagon: a translucent
    // colour shows a double fill along a shared edge as a brighter seam and a gap as black.
    const SDL_Color half{255, 0, 0, 128};
    struct Case {
        const char* name;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        int expectedPixels;  // -1: just one uniform value inside
    };
    std::vector<Case> cases = {
        // Centres x + 0.5 in [2.3, 9.6) are columns 2..9 minus column 2 (2.5 >= 2.3 is in): 2..9;
        // rows the same: an 8 x 8 block.
        {"square",
         {V(2.3f, 2.3f, half), V(9.6f, 2.3f, half), V(9.6f, 9.6f, half), V(2.3f, 9.6f, half)},
         {0, 1, 2, 0, 2, 3},
         64},
        {"hexagon fan", {}, {}, -1},
    };
    for (int k = 0; k < 6; ++k) {
        float a = float(k) * 3.14159265f / 3;
        cases[1].vertices.push_back(V(10 + 7.3f * std::cos(a), 10 + 7.3f * std::sin(a), half));
    }
    cases[1].indices = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5};

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(20, 20);
        FillTriangles(canvas.target(), c.vertices, c.indices);
        const uint32_t once = canvas.at(10, 10) == kBlack ? canvas.at(5, 5) : canvas.at(10, 10);
        EXPECT_EQ(Red(once), 128);
        int inked = 0;
        for (uint32_t p : canvas.pixels) {
            if (p != kBlack) {
                ++inked;
                EXPECT_EQ(p, once) << "a pixel filled twice or by part";
            }
        }
        if (c.expectedPixels >= 0)
            EXPECT_EQ(inked, c.expectedPixels);
        else
            EXPECT_NEAR(inked, 2.598 * 7.3 * 7.3, 8);  // the hexagon's area
    }
}

TEST(SoftwareRasterTest, BlendsLikeSdlSourceOver) {
    struct Case {
        uint32_t dst;
        SDL_Color src;
        int red, alpha;
    };
    const Case cases[] = {
        {0xFF000000u, {255, 0, 0, 128}, 128, 255},  // half red over opaque black
        {0xFF00FF00u, {255, 0, 0, 255}, 255, 255},  // opaque replaces
        {0xFF808080u, {0, 0, 0, 0}, 128, 255},      // fully clear leaves the pixel
        {0x00000000u, {255, 0, 0, 64}, 64, 64},     // onto a clear canvas alpha builds up
        {0x80FF0000u, {0, 0, 0, 128}, 127, 192},
    };
    for (const Case& c : cases) {
        Canvas canvas(4, 4, c.dst);
        std::vector<SDL_Vertex> v = {V(0, 0, c.src), V(4, 0, c.src), V(0, 4, c.src)};
        FillTriangles(canvas.target(), v, std::vector<int>{0, 1, 2});
        EXPECT_NEAR(Red(canvas.at(0, 0)), c.red, 1) << std::hex << c.dst;
        EXPECT_NEAR(Alpha(canvas.at(0, 0)), c.alpha, 1) << std::hex << c.dst;
    }
}

TEST(SoftwareRasterTest, VertexColoursInterpolateAcrossTheTriangle) {
    Canvas canvas(101, 4);
    const SDL_Color black{0, 0, 0, 255}, red{255, 0, 0, 255};
    std::vector<SDL_Vertex> v = {V(0, 0, black), V(101, 0, red), V(101, 4, red), V(0, 4, black)};
    FillTriangles(canvas.target(), v, std::vector<int>{0, 1, 2, 0, 2, 3});
    for (int x : {0, 25, 50, 75, 100})
        EXPECT_NEAR(Red(canvas.at(x, 2)), 255.0 * (x + 0.5) / 101, 1.5) << x;
}

TEST(SoftwareRasterTest, StaysInsideTheClipAndSkipsBrokenTriangles) {
    Canvas canvas(10, 10);
    const SDL_Color white{255, 255, 255, 255};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<SDL_Vertex> v = {V(-50, -50, white), V(100, -50, white), V(-50, 100, white),
                                 V(60, 60, white),   V(nan, 1, white),   V(5, 5, white)};
    // A huge triangle clipped to 3..6 x 2..4, then out-of-range indices, NaN, a zero-area one and
    // a sliver far wider than int can count (its one row, y = 3, is inside the first already).
    FillTriangles(canvas.target({3, 2, 4, 3}), v,
                  std::vector<int>{0, 1, 2, 0, 1, 9, -1, 2, 3, 4, 5, 3, 5, 5, 5, 6, 7, 5});
    EXPECT_EQ(canvas.count(0xFFFFFFFFu), 12);
    EXPECT_EQ(canvas.at(3, 2), 0xFFFFFFFFu);
    EXPECT_EQ(canvas.at(6, 4), 0xFFFFFFFFu);
    EXPECT_EQ(canvas.at(7, 4), kBlack);
    EXPECT_EQ(canvas.at(3, 5), kBlack);
}

// Through the renderer: its own fills and SDL's texture draws land in the order they were asked.
class SoftwareFillOrderTest : public rendertest::OffscreenTest {};

TEST_F(SoftwareFillOrderTest, FillsAndSpritesKeepTheirOrder) {
    uint32_t blue = 0x0000FFFFu;  // 0xRRGGBBAA
    std::vector<uint32_t> pixels(16 * 16, blue);
    engine::TextureRef texture = renderer->CreateTexture(16, 16, pixels);
    ASSERT_TRUE(texture);
    auto quad = [](float x, float y, float size, engine::Color color) {
        return std::vector<engine::Vertex>{{{x, y}, color, {0, 0}},
                                           {{x + size, y}, color, {1, 0}},
                                           {{x + size, y + size}, color, {1, 1}},
                                           {{x, y + size}, color, {0, 1}}};
    };
    const std::vector<int> indices = {0, 1, 2, 0, 2, 3};
    const engine::Color white = engine::Color::White(), red(1, 0, 0, 1);
    renderer->DrawGeometry(quad(20, 20, 60, white), indices, texture.get());  // blue sprite
    renderer->DrawGeometry(quad(40, 40, 60, red), indices, nullptr);          // red on top
    renderer->DrawGeometry(quad(70, 70, 60, white), indices, texture.get());  // blue on top again
    engine::PixelImage image = Pixels();
    EXPECT_PIXEL_NEAR(image, 30, 30, engine::Color(0, 0, 1, 1), 2);
    EXPECT_PIXEL_NEAR(image, 50, 50, red, 2);
    EXPECT_PIXEL_NEAR(image, 90, 90, engine::Color(0, 0, 1, 1), 2);
    EXPECT_PIXEL_NEAR(image, 140, 140, kBackground, 2);
}

}  // namespace

namespace {

// A software-rendered window: the fills go to the window's surface, which a resize replaces.
TEST(SoftwareWindowTest, FillsReachTheWindowBeforeAndAfterAResize) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("raster", 0, 0, 100, 80, SDL_WINDOW_RESIZABLE);
    ASSERT_TRUE(window) << SDL_GetError();
    SDL_Renderer* native = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_TRUE(native) << SDL_GetError();
    {
        engine::SdlRenderer renderer(native);
        auto fillAll = [&](engine::Color color) {
            engine::Vec2 size = renderer.OutputSize();
            std::vector<engine::Vertex> quad = {{{0, 0}, color, {}},
                                                {{size.x, 0}, color, {}},
                                                {{size.x, size.y}, color, {}},
                                                {{0, size.y}, color, {}}};
            renderer.Clear(engine::Color::Black());
            renderer.DrawGeometry(quad, std::vector<int>{0, 1, 2, 0, 2, 3}, nullptr);
            std::string error;
            auto image = renderer.ReadPixels(&error);
            EXPECT_TRUE(image) << error;
            return image ? *image : engine::PixelImage{};
        };
        engine::PixelImage before = fillAll(engine::Color(1, 0, 0, 1));
        ASSERT_EQ(before.width, 100);
        EXPECT_EQ(engine::PixelImage::Red(before.At(99, 79)), 255);

        SDL_SetWindowSize(window, 160, 120);
        SDL_PumpEvents();
        engine::PixelImage after = fillAll(engine::Color(0, 1, 0, 1));
        ASSERT_EQ(after.width, 160);
        ASSERT_EQ(after.height, 120);
        EXPECT_EQ(engine::PixelImage::Green(after.At(159, 119)), 255);
        EXPECT_EQ(engine::PixelImage::Red(after.At(159, 119)), 0);
    }
    SDL_DestroyRenderer(native);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
