#include "board/bottle_view_liquid.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "board/board_art.h"
#include "board/bottle_view.h"
#include "support/board_fixture.h"
#include "support/recording_renderer.h"

namespace decant {
namespace {

using testsupport::MakeLevel;

engine::Polygon Transformed(const engine::Polygon& polygon, const engine::Affine2& m) {
    engine::Polygon out;
    for (engine::Vec2 p : polygon)
        out.push_back(m.Apply(p));
    return out;
}

float BandArea(const engine::Polygon& world, const liquid::Bands& bands, int band) {
    return engine::PolygonArea(engine::ClipPolygonToBand(world, bands.levels[size_t(band)],
                                                         bands.levels[size_t(band) + 1]));
}

struct TiltCase {
    const char* skin;
    float degrees;
    std::vector<float> amounts;
    float surface;  // world height of the surface, from the centre
};

// Each band's area is its layer's share of the liquid, at any tilt and in any glass.
TEST(LiquidBandsTest, EveryBandHoldsItsShareOfTheLiquidAtAnyTilt) {
    const TiltCase cases[] = {
        {"bottle_default", 0, {1, 2, 1}, 0.9f},   {"bottle_default", -35, {1, 2, 1}, 0.4f},
        {"bottle_default", -78, {2, 0.5f}, 0.2f}, {"bottle_default", 70, {1, 1, 1, 1}, 0.3f},
        {"bottle_slim", -60, {0.5f, 3}, 0.25f},   {"bottle_round", 85, {3, 1}, 0.1f},
    };
    liquid::Scratch scratch;
    for (const TiltCase& c : cases) {
        const art::BottleArt& art = art::BottleArtFor(c.skin);
        engine::Polygon world =
            Transformed(art.inner, engine::Affine2::TRS({1.5f, -0.7f}, c.degrees, {1, 1}));
        liquid::Bands bands;
        liquid::SplitByArea(world, -0.7f + c.surface, c.amounts, bands, scratch);
        float total = std::accumulate(c.amounts.begin(), c.amounts.end(), 0.0f);
        ASSERT_EQ(bands.count, int(c.amounts.size())) << c.skin << " " << c.degrees;
        ASSERT_GT(bands.area, 0);
        for (int b = 0; b < bands.count; ++b) {
            float share = BandArea(world, bands, b) / bands.area;
            EXPECT_NEAR(share, c.amounts[size_t(b)] / total, 0.02f * c.amounts[size_t(b)] / total)
                << c.skin << " at " << c.degrees << " degrees, band " << b;
        }
        EXPECT_FLOAT_EQ(bands.levels[size_t(bands.count)], -0.7f + c.surface) << "on the surface";
    }
}

TEST(LiquidBandsTest, EmptyLayersAndASurfaceBelowTheGlassDrawNothing) {
    const art::BottleArt& art = art::BottleArtFor("bottle_default");
    liquid::Scratch scratch;
    liquid::Bands bands;
    liquid::SplitByArea(art.inner, 0.5f, std::vector<float>{0, 0}, bands, scratch);
    EXPECT_EQ(bands.count, 0);
    liquid::SplitByArea(art.inner, -2, std::vector<float>{2}, bands, scratch);
    EXPECT_EQ(bands.count, 0);
    // A layer just opened by a pour (no liquid yet) is skipped, the others keep their bands.
    liquid::SplitByArea(art.inner, 0.5f, std::vector<float>{2, 0}, bands, scratch);
    ASSERT_EQ(bands.count, 1);
    EXPECT_EQ(bands.layer[0], 0);
}

TEST(LiquidBandsTest, TheWaveOnlyBendsTheCutAlongTheSurface) {
    const art::BottleArt& art = art::BottleArtFor("bottle_default");
    engine::Polygon band = engine::ClipPolygonToBand(art.inner, -0.5f, 0.5f);
    engine::Polygon wavy;
    liquid::AddSurfaceWave(band, 0.5f, 0.03f, 0.4f, 1.0f, wavy);
    EXPECT_GT(wavy.size(), band.size());
    for (engine::Vec2 p : wavy) {
        EXPECT_LE(p.y, 0.5f + 0.0301f) << "crests no higher than the amplitude";
        EXPECT_GE(p.y, -0.5f) << "the wave stays above the band's floor";
    }
    EXPECT_NEAR(engine::PolygonArea(wavy), engine::PolygonArea(band), 0.02f);
}

// The bottle's own band heights drive the drawing.
class BottleLiquidTest : public testsupport::BoardTest {
protected:
    // Draws `bottle` once (into a renderer that keeps nothing) and returns what it drew.
    const BottleView& Drawn(const BottleController& bottle) {
        testsupport::RecordingRenderer renderer;
        engine::DrawContext context{renderer, {}};
        view.Draw(context, bottle);
        return view;
    }
    BottleView view;
};

TEST_F(BottleLiquidTest, AFullBottleAtRestFillsFromItsBottomToTheFullLine) {
    Play(MakeLevel({{{{1, 0}, {2, 1}, {1, 2}}}}, 1));
    const BottleController& bottle = B(0);
    const liquid::Bands& bands = Drawn(bottle).bands();
    // Relative to the lip and bottom-corner anchors: h = lip - corner, s = topSpacePercent.
    float top = bottle.curTopPivot()->position().y, bottom = bottle.curBottomPivot()->position().y;
    float h = top - bottom, mid = (top + bottom) / 2, s = bottle.look().topSpacePercent;
    ASSERT_EQ(bands.count, 3);
    EXPECT_NEAR(bands.surface, mid + h / 2 - s * h, 1e-4f);
    EXPECT_NEAR(engine::PolygonBounds(view.worldInner()).y, mid - h / 2, 1e-4f)
        << "the liquid starts at the bottom corners";
    // Upright, the straight body makes the 2-unit band as tall as the two 1-unit bands together
    // (within the little the rounded bottom takes from the lowest one).
    float first = bands.levels[1] - bands.levels[0] - 1;  // levels[0] lies 1 below the glass
    float second = bands.levels[2] - bands.levels[1];
    float third = bands.levels[3] - bands.levels[2];
    EXPECT_NEAR(second, 2 * third, 0.01f);
    EXPECT_NEAR(first, third, 0.05f);
}

TEST_F(BottleLiquidTest, MidPourTheTiltedSourceKeepsEachLayersShare) {
    Play(MakeLevel({{{{1, 3}, {2, 1}}}, {{{1, 1}}}}, 1));
    BottleController& source = B(0);
    Move(0, 1);
    // Move 0.5 s, then half of the 2-unit pour (1 s).
    StepSeconds(1.0);
    ASSERT_EQ(source.State(), BottleState::PourOut);
    ASSERT_LT(std::abs(source.rotation()), 179.0f);
    ASSERT_GT(std::abs(source.rotation()), 45.0f) << "tilted well over";
    const liquid::Bands& bands = Drawn(source).bands();
    const LayerList& layers = source.Layers();
    ASSERT_EQ(bands.count, layers.size());
    float total = 0;
    for (const WaterLayer& layer : layers)
        total += layer.Amount;
    for (int b = 0; b < bands.count; ++b) {
        float share = BandArea(view.worldInner(), bands, b) / bands.area;
        float expected = layers[b].Amount / total;
        EXPECT_NEAR(share, expected, 0.02f * expected) << "band " << b;
    }
    // The surface is level with the lip it pours over.
    EXPECT_NEAR(bands.surface, source.curTopPivot()->position().y, 0.05f);
}

}  // namespace
}  // namespace decant
