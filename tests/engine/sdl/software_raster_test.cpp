#include "engine/sdl/software_raster.h"

#include <gtest/gtest.h>

#include <algorithm>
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

TEST(SoftwareRasterTest, EveryPixelOfALongSpanBlendsExactly) {
    // Spans are blended four pixels at a time with a scalar tail: each pixel must come out as
    // round((dst * (255 - a) + src * a) / 255) per channel, whatever its place in the span.
    constexpr int kWidth = 37;
    Canvas canvas(kWidth, 2);
    for (int i = 0; i < kWidth * 2; ++i)
        canvas.pixels[size_t(i)] = uint32_t(i * 0x9E3779B1u);
    const std::vector<uint32_t> before = canvas.pixels;
    const SDL_Color src{201, 17, 90, 77};
    std::vector<SDL_Vertex> v = {V(0, 0, src), V(kWidth, 0, src), V(kWidth, 2, src), V(0, 2, src)};
    FillTriangles(canvas.target(), v, std::vector<int>{0, 1, 2, 0, 2, 3});
    auto mix = [&](uint32_t d, int s) {
        return uint32_t(std::lround((double(d) * (255 - src.a) + double(s) * src.a) / 255));
    };
    for (int i = 0; i < kWidth * 2; ++i) {
        const uint32_t d = before[size_t(i)];
        const uint32_t want = mix(d >> 24, 255) << 24 | mix(d >> 16 & 0xFF, src.r) << 16 |
                              mix(d >> 8 & 0xFF, src.g) << 8 | mix(d & 0xFF, src.b);
        EXPECT_EQ(canvas.pixels[size_t(i)], want) << "pixel " << i;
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

// The float scanline walk the fixed-point one replaced: each row's edge crossings divided out and
// rounded up afresh. Kept as the reference the new walk must match pixel for pixel.
namespace reference {

inline float EdgeX(const SDL_FPoint& top, const SDL_FPoint& bottom, float y) {
    return top.x + (bottom.x - top.x) * ((y - top.y) / (bottom.y - top.y));
}
inline int FirstPixel(float x) {
    return int(std::ceil(std::clamp(x, -1e9f, 1e9f) - 0.5f));
}

// Coverage only: the pixels a triangle owns get `mark` added (so a double fill shows as 2).
void Cover(std::vector<int>& owners, int width, SDL_Rect clip, const SDL_Vertex& v0,
           const SDL_Vertex& v1, const SDL_Vertex& v2) {
    const SDL_Vertex* sorted[3] = {&v0, &v1, &v2};
    std::sort(sorted, sorted + 3, [](const SDL_Vertex* a, const SDL_Vertex* b) {
        return a->position.y < b->position.y ||
               (a->position.y == b->position.y && a->position.x < b->position.x);
    });
    const SDL_FPoint &top = sorted[0]->position, &mid = sorted[1]->position,
                     &bottom = sorted[2]->position;
    float area = (mid.x - top.x) * (bottom.y - top.y) - (bottom.x - top.x) * (mid.y - top.y);
    if (!(std::abs(area) > 1e-6f) || !std::isfinite(area))
        return;
    const bool longOnLeft = area > 0;
    int yStart = std::max(FirstPixel(top.y), clip.y);
    int yEnd = std::min(FirstPixel(bottom.y), clip.y + clip.h);
    for (int y = yStart; y < yEnd; ++y) {
        float cy = float(y) + 0.5f;
        float xLong = EdgeX(top, bottom, cy);
        float xShort = cy < mid.y ? EdgeX(top, mid, cy) : EdgeX(mid, bottom, cy);
        float left = longOnLeft ? xLong : xShort, right = longOnLeft ? xShort : xLong;
        int x0 = std::max(FirstPixel(left), clip.x);
        int x1 = std::min(FirstPixel(right), clip.x + clip.w);
        for (int x = x0; x < x1; ++x)
            ++owners[size_t(y * width + x)];
    }
}

}  // namespace reference

struct CoverageCase {
    const char* name;
    std::vector<SDL_FPoint> points;  // one triangle per three
    SDL_Rect clip{0, 0, 64, 48};
};

// Fills each case in opaque white over black with both walks and compares every pixel.
TEST(SoftwareRasterTest, CoversTheSamePixelsAsTheFloatWalk) {
    constexpr int kWidth = 64, kHeight = 48;
    const float huge = 3e6f;
    std::vector<CoverageCase> cases = {
        {"plain", {{10.3f, 4.7f}, {50.2f, 20.1f}, {22.9f, 41.6f}}},
        {"either winding", {{22.9f, 41.6f}, {50.2f, 20.1f}, {10.3f, 4.7f}}},
        {"flat top", {{5.2f, 10.5f}, {40.7f, 10.5f}, {20.1f, 30.3f}}},
        {"flat bottom", {{20.1f, 3.3f}, {40.7f, 30.5f}, {5.2f, 30.5f}}},
        {"thin sliver", {{2.1f, 3.2f}, {61.8f, 44.9f}, {2.4f, 3.3f}}},
        {"near vertical sliver", {{30.01f, 1.0f}, {30.4f, 46.7f}, {30.2f, 46.9f}}},
        {"sub-pixel, one centre", {{7.3f, 7.3f}, {7.9f, 7.4f}, {7.4f, 7.9f}}},
        {"sub-pixel, no centre", {{7.6f, 7.6f}, {7.9f, 7.6f}, {7.6f, 7.9f}}},
        {"vertices on pixel centres", {{4.5f, 4.5f}, {36.5f, 4.5f}, {4.5f, 36.5f}}},
        {"vertices on pixel corners", {{4, 4}, {36, 12}, {12, 36}}},
        {"degenerate: collinear", {{1, 1}, {20, 20}, {40, 40}}},
        {"degenerate: one point", {{9.5f, 9.5f}, {9.5f, 9.5f}, {9.5f, 9.5f}}},
        {"off the left", {{-30, 2}, {-1, 20}, {-12, 40}}},
        {"off the bottom", {{10, 49}, {50, 60}, {20, 90}}},
        {"clipped at the left", {{-20.3f, 5.1f}, {30.2f, 15.7f}, {-5.5f, 40.2f}}},
        {"clipped at the right", {{40.3f, 5.1f}, {90.2f, 15.7f}, {50.5f, 40.2f}}},
        {"clipped at the top", {{10.3f, -25.1f}, {50.2f, -5.7f}, {30.5f, 20.2f}}},
        {"clipped at the bottom", {{10.3f, 30.1f}, {50.2f, 60.7f}, {30.5f, 80.2f}}},
        {"clipped at every edge", {{-40.5f, -30.5f}, {110.7f, -20.2f}, {20.3f, 120.9f}}},
        {"inside a clip rectangle", {{0, 0}, {64, 0}, {0, 48}}, {13, 7, 21, 17}},
        {"far beyond the fixed range", {{-huge, -huge}, {huge, -10}, {-10, huge}}},
        {"large screen coordinates",
         {{1000.25f, 3000.75f}, {1040.5f, 3020.1f}, {1003.3f, 3046.6f}},
         {990, 2990, 64, 48}},
        // Its right edge passes 4 millionths of a pixel right of the centre of (819, 1281), where
        // a float's rounding decides against it.
        {"an edge a hair from a centre",
         {{0x1.9ad204p+9f, 0x1.4098cp+10f},
          {0x1.98f49ap+9f, 0x1.4035ep+10f},
          {0x1.98b114p+9f, 0x1.408762p+10f}},
         {800, 1270, 64, 48}},
    };
    // A fan of a many-sided polygon: shared edges at every angle.
    CoverageCase fan{"fan", {}};
    for (int k = 0; k < 17; ++k) {
        float a0 = float(k) * 6.2831853f / 17, a1 = float(k + 1) * 6.2831853f / 17;
        fan.points.push_back({31.7f, 23.9f});
        fan.points.push_back({31.7f + 27.3f * std::cos(a0), 23.9f + 21.1f * std::sin(a0)});
        fan.points.push_back({31.7f + 27.3f * std::cos(a1), 23.9f + 21.1f * std::sin(a1)});
    }
    cases.push_back(fan);

    const SDL_Color white{255, 255, 255, 255};
    for (const CoverageCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        for (SDL_FPoint p : c.points) {
            indices.push_back(int(vertices.size()));
            vertices.push_back({p, white, {0, 0}});
        }
        const int w = c.clip.x + kWidth, h = c.clip.y + kHeight;
        std::vector<int> expected(size_t(w * h), 0);
        for (size_t t = 0; t + 3 <= vertices.size(); t += 3)
            reference::Cover(expected, w, c.clip, vertices[t], vertices[t + 1], vertices[t + 2]);
        Canvas canvas(w, h);
        FillTriangles(canvas.target(c.clip), vertices, indices);
        int differing = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                int want = expected[size_t(y * w + x)];
                ASSERT_LE(want, 1) << "the reference fills (" << x << ", " << y << ") twice";
                bool filled = canvas.at(x, y) == 0xFFFFFFFFu;
                if (filled != (want == 1) && differing++ < 5)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") "
                                  << (filled ? "filled" : "empty");
            }
        }
        EXPECT_EQ(differing, 0);
    }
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
