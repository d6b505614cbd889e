// The colour-symbols option as drawn: every palette colour has its own symbol, the symbols stay
// apart in a greyscale frame of the fullest board, they hide where the colour hides, and they
// ride the stream of a pour. Also writes the screenshots of the option (in colour and grey).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <vector>

#include "board/bottle_view_liquid.h"
#include "board/color_symbol_art.h"
#include "board/color_symbols.h"
#include "board/spout_controller.h"
#include "engine/accessibility.h"
#include "engine/assets.h"
#include "engine/sdl/screenshot.h"
#include "render/board_render_fixture.h"

namespace decant {
namespace {

using testsupport::MakeLevel;
using testsupport::TestBottle;

// The symbols' size on the board (bottle_view_symbols.cpp), in world units.
constexpr float kSymbolWorldSize = 0.44f * BottleController::kTemplateScale;

int Grey(uint32_t px) {
    return (299 * engine::PixelImage::Red(px) + 587 * engine::PixelImage::Green(px) +
            114 * engine::PixelImage::Blue(px)) /
           1000;
}

int GreyOf(engine::Color c) {
    return int(std::lround(255 * (0.299f * c.r + 0.587f * c.g + 0.114f * c.b)));
}

// A symbol's shape as a greyscale frame shows it: a square of pixels around the unit's centre,
// set where the grey is nearer the symbol's ink than the liquid's own grey.
struct Shape {
    int side = 0;
    std::vector<bool> ink;
    int Count() const { return int(std::count(ink.begin(), ink.end(), true)); }
};

// The share of the two shapes' pixels that only one of them has, with `b` moved by (dx, dy).
float DifferenceShifted(const Shape& a, const Shape& b, int dx, int dy) {
    int either = 0, one = 0;
    for (int y = 0; y < a.side; ++y) {
        for (int x = 0; x < a.side; ++x) {
            const int bx = x - dx, by = y - dy;
            const bool inA = a.ink[size_t(y * a.side + x)];
            const bool inB =
                bx >= 0 && by >= 0 && bx < b.side && by < b.side && b.ink[size_t(by * b.side + bx)];
            either += inA || inB;
            one += inA != inB;
        }
    }
    return either > 0 ? float(one) / float(either) : 0;
}

// The same at the best of small shifts: pixel snapping may put one symbol a pixel or two off.
float Difference(const Shape& a, const Shape& b) {
    constexpr int kSlack = 2;
    float best = 1;
    for (int dy = -kSlack; dy <= kSlack; ++dy) {
        for (int dx = -kSlack; dx <= kSlack; ++dx)
            best = std::min(best, DifferenceShifted(a, b, dx, dy));
    }
    return best;
}

class ColorSymbolsRenderTest : public testsupport::BoardRenderTest {
protected:
    void SetUp() override {
        BoardRenderTest::SetUp();
        // The phone size the option must read at; steady frames (no bubbles).
        SetUpScreen(540, 960);
        engine::Accessibility::SetReducedMotion(true);
        board->SetColorSymbols(true);
    }

    // The world centre of unit `unit` (from the bottom) of an upright bottle whose units are
    // whole, as the drawing places its symbol.
    engine::Vec2 UnitCentre(BottleController& bottle, int unit) {
        const BottleView* view = board->FindAs<BottleViewLayer>("BottleViewLayer")->ViewOf(bottle);
        EXPECT_NE(view, nullptr);
        float total = 0;
        for (int i = 0; i < bottle.Layers().size(); ++i)
            total += bottle.Layers()[i].Amount;
        liquid::Scratch scratch;
        const float y = liquid::LevelForArea(
            view->worldInner(), view->bands().area * (float(unit) + 0.5f) / total, scratch);
        return {bottle.position().x, y};
    }

    Shape ShapeAt(const engine::PixelImage& image, engine::Vec2 world, int color) {
        const engine::Affine2 toScreen = camera->WorldToDrawMatrix();
        const engine::Vec2 centre = toScreen.Apply(world);
        const float pixelsPerUnit = std::abs(toScreen.Apply({1, 0}).x - toScreen.Apply({0, 0}).x);
        const engine::Color liquidColor = GameContent::LevelDatabase().PaletteColor(color);
        const int liquid = GreyOf(liquidColor), ink = GreyOf(art::SymbolInk(liquidColor));
        Shape shape;
        shape.side = int(kSymbolWorldSize * pixelsPerUnit) + 4;
        const int x0 = int(centre.x) - shape.side / 2, y0 = int(centre.y) - shape.side / 2;
        for (int y = 0; y < shape.side; ++y) {
            for (int x = 0; x < shape.side; ++x) {
                const int grey = Grey(image.At(x0 + x, y0 + y));
                shape.ink.push_back(std::abs(grey - ink) < std::abs(grey - liquid));
            }
        }
        return shape;
    }

    static void SaveGreyscale(const engine::PixelImage& image, const std::string& name) {
        engine::PixelImage grey = image;
        for (uint32_t& px : grey.pixels) {
            const uint32_t g = uint32_t(Grey(px));
            px = (g << 24) | (g << 16) | (g << 8) | 0xFFu;
        }
        std::string error;
        EXPECT_TRUE(engine::SavePng(grey, ScreenshotPath(name), &error)) << error;
    }

    // Twelve full bottles and two empty, every palette colour on it, each colour's first unit at
    // the bottom of some bottle (so its centre is easy to find).
    LevelData FullestBoard(int colors) {
        std::vector<TestBottle> full;
        for (int i = 0; i < 12; ++i) {
            const int bottom = i;
            full.push_back({{{1, bottom % colors},
                             {1, (i + 12) % colors},
                             {1, (i + 5) % colors},
                             {1, (i + 9) % colors}}});
        }
        return MakeLevel(full, 2);
    }
};

TEST_F(ColorSymbolsRenderTest, EveryPaletteColourHasItsOwnSymbol) {
    const auto symbols = LoadColorSymbols();
    ASSERT_TRUE(symbols);
    const size_t colors = GameContent::LevelDatabase().Palette.size();
    ASSERT_GE(symbols->byColor.size(), colors) << "a palette colour without a symbol";
    std::set<ColorSymbol> seen(symbols->byColor.begin(), symbols->byColor.end());
    EXPECT_EQ(seen.size(), symbols->byColor.size()) << "two colours share a symbol";
}

TEST_F(ColorSymbolsRenderTest, AMalformedListNamesItsPath) {
    struct Case {
        const char* json;
        const char* path;
    } cases[] = {
        {R"({"symbols": ["circle", "blob"]})", "/symbols/1"},
        {R"({"symbols": ["circle", "star", "circle"]})", "/symbols/2"},
        {R"({"symbols": "circle"})", "/symbols"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            (void)nlohmann::json::parse(c.json).get<ColorSymbols>();
            ADD_FAILURE() << "accepted";
        } catch (const nlohmann::json::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.path), std::string::npos) << e.what();
        }
    }
}

TEST_F(ColorSymbolsRenderTest, EveryPairOfColoursDiffersInAGreyscaleFrame) {
    const int colors = int(GameContent::LevelDatabase().Palette.size());
    ASSERT_GE(colors, 12);
    Play(FullestBoard(colors));
    const engine::PixelImage frame = Draw();
    SaveScreenshot("access/board_14_symbols.png");
    SaveGreyscale(frame, "access/board_14_symbols_grey.png");

    // Each colour's shape, from the bottom unit of the bottle it starts, and the same colour
    // found a second time elsewhere, which must look alike: the check itself can tell shapes.
    std::vector<Shape> shapes(static_cast<size_t>(colors));
    std::vector<bool> found(static_cast<size_t>(colors), false);
    for (int i = 0; i < 12; ++i) {
        const int color = i % colors;
        Shape shape = ShapeAt(frame, UnitCentre(B(i), 0), color);
        if (!found[size_t(color)]) {
            shapes[size_t(color)] = shape;
            found[size_t(color)] = true;
        }
        EXPECT_GT(shape.Count(), shape.side * shape.side / 8)
            << "colour " << color << ": the symbol hardly shows in grey";
    }
    for (int i = 0; i < 12; ++i) {
        // Unit 1 of bottle i is colour (i + 12) % colors: colours 12 and 13 live only there.
        const int color = (i + 12) % colors;
        Shape shape = ShapeAt(frame, UnitCentre(B(i), 1), color);
        if (!found[size_t(color)]) {
            shapes[size_t(color)] = shape;
            found[size_t(color)] = true;
        } else {
            EXPECT_LT(Difference(shape, shapes[size_t(color)]), 0.12f)
                << "colour " << color
                << " drawn twice looks different: " << Difference(shape, shapes[size_t(color)]);
        }
    }
    for (int a = 0; a < colors; ++a) {
        ASSERT_TRUE(found[size_t(a)]) << "colour " << a << " is not on the board";
        for (int b = a + 1; b < colors; ++b) {
            EXPECT_GT(Difference(shapes[size_t(a)], shapes[size_t(b)]), 0.25f)
                << "colours " << a << " and " << b
                << " look alike in grey: " << Difference(shapes[size_t(a)], shapes[size_t(b)]);
        }
    }
}

TEST_F(ColorSymbolsRenderTest, SymbolsHideWhereTheColourHidesAndRideTheStream) {
    Play(MakeLevel({{{{1, 0}, {1, 1}, {1, 2}}}, {{{1, 3}, {1, 2}}}, {{{1, 4}}}}, 1,
                   PlayType::HideColor));
    ASSERT_TRUE(B(0).IsLayerHidden(0));
    ASSERT_FALSE(B(0).IsLayerHidden(2));
    const engine::PixelImage with = Draw();
    board->SetColorSymbols(false);
    const engine::PixelImage without = Draw();
    EXPECT_LT(
        Difference(ShapeAt(with, UnitCentre(B(0), 0), 0), ShapeAt(without, UnitCentre(B(0), 0), 0)),
        0.05f)
        << "a hidden unit shows its symbol";
    EXPECT_GT(
        Difference(ShapeAt(with, UnitCentre(B(0), 2), 2), ShapeAt(without, UnitCentre(B(0), 2), 2)),
        0.5f)
        << "the surface unit, whose colour shows, has no symbol";

    // Bottle 0's top unit (colour 2) pours onto bottle 1's.
    board->SetColorSymbols(true);
    Move(0, 1);
    StepSeconds(B(0).MoveSeconds() + 0.2);
    ASSERT_EQ(B(0).State(), BottleState::PourOut);
    const SpoutController* spout = nullptr;
    for (const auto& child : board->children()) {
        if (auto* s = dynamic_cast<const SpoutController*>(child.get()); s && s->rendererShown)
            spout = s;
    }
    ASSERT_NE(spout, nullptr);
    EXPECT_EQ(spout->colorIndex, 2);
    SaveScreenshot("access/board_midpour_symbols.png");
    const engine::PixelImage pouring = Draw();
    board->SetColorSymbols(false);
    const engine::PixelImage plain = Draw();
    // Down the stream, the symbols' ink shows against the plain stream.
    const engine::Affine2 toScreen = camera->WorldToDrawMatrix();
    const engine::Vec2 top = toScreen.Apply(spout->position().xy());
    const engine::Vec2 bottom =
        toScreen.Apply(spout->position().xy() - engine::Vec2(0, spout->localScale().y));
    int differing = 0;
    for (int y = int(top.y) + 2; y < int(bottom.y) - 2; ++y) {
        for (int dx = -3; dx <= 3; ++dx)
            differing += pouring.At(int(top.x) + dx, y) != plain.At(int(top.x) + dx, y);
    }
    EXPECT_GT(differing, 20) << "the stream carries no symbol";
}

}  // namespace
}  // namespace decant
