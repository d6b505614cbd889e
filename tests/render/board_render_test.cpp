// Drawn boards read back pixel by pixel: the middle of every liquid layer shows that layer's
// colour, upright and tilted over a target in the middle of a pour, and the stream between them
// shows the colour being poured.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "board/board_art.h"
#include "board/bottle_view_layer.h"
#include "board/spout_controller.h"
#include "render/board_render_fixture.h"

namespace decant {
namespace {

using testsupport::MakeLevel;

// Per-channel tolerance: the soft edges and the software renderer's rounding stay well inside.
constexpr float kTolerance = 0.07f;

float Distance(engine::Color a, engine::Color b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

class BoardRenderPixelTest : public testsupport::BoardRenderTest {
protected:
    // The median of a small patch, so a passing bubble ring does not decide.
    engine::Color PatchAt(const engine::PixelImage& image, engine::Vec2 world) {
        engine::Vec2 p = camera->WorldToDrawMatrix().Apply(world);
        std::vector<float> r, g, b;
        for (int dy = -3; dy <= 3; ++dy) {
            for (int dx = -3; dx <= 3; ++dx) {
                int x = std::clamp(int(p.x) + dx, 0, image.width - 1);
                int y = std::clamp(int(p.y) + dy, 0, image.height - 1);
                uint32_t px = image.At(x, y);
                r.push_back(engine::PixelImage::Red(px) / 255.0f);
                g.push_back(engine::PixelImage::Green(px) / 255.0f);
                b.push_back(engine::PixelImage::Blue(px) / 255.0f);
            }
        }
        auto median = [](std::vector<float>& v) {
            std::nth_element(v.begin(), v.begin() + long(v.size() / 2), v.end());
            return v[v.size() / 2];
        };
        return {median(r), median(g), median(b), 1};
    }

    // The x extent of `polygon` along the world line y, from its leftmost to its rightmost
    // crossing.
    static std::pair<float, float> Chord(const engine::Polygon& polygon, float y) {
        float lo = 1e9f, hi = -1e9f;
        for (size_t i = 0; i < polygon.size(); ++i) {
            engine::Vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
            if ((a.y <= y) == (b.y <= y))
                continue;
            float x = a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y);
            lo = std::min(lo, x);
            hi = std::max(hi, x);
        }
        return {lo, hi};
    }

    // A point well inside band `band` that the glass's highlight, glint and bottom shade leave
    // alone (they are fixed to the glass, so they tilt with it), as near its middle as can be.
    engine::Vec2 BandMiddle(const BottleController& bottle, const BottleView& view, int band) {
        const liquid::Bands& bands = view.bands();
        float low =
            band == 0 ? engine::PolygonBounds(view.worldInner()).y : bands.levels[size_t(band)];
        float high = bands.levels[size_t(band) + 1];
        for (float ty : {0.5f, 0.4f, 0.6f, 0.3f, 0.7f}) {
            float y = low + (high - low) * ty;
            auto [left, right] = Chord(view.worldInner(), y);
            for (float t : {0.5f, 0.42f, 0.58f, 0.35f, 0.65f, 0.28f, 0.72f}) {
                engine::Vec2 at{left + (right - left) * t, y};
                engine::Vec2 local = bottle.InverseTransformPoint(at);
                bool onHighlight = local.x > -0.34f && local.x < -0.18f;
                bool onGlint = local.x > 0.22f && local.x < 0.32f;
                if (!onHighlight && !onGlint && local.y > -1.22f)
                    return at;
            }
        }
        ADD_FAILURE() << "no clear point in band " << band;
        return {0, (low + high) / 2};
    }

    // The colour a band shows in its middle, above the shade at its foot.
    static engine::Color Expected(engine::Color layer) { return layer; }

    // Every band of `bottle` shows its layer's colour, nearer to it than to any other liquid.
    void ExpectLayersDrawn(const engine::PixelImage& image, const BottleController& bottle) {
        const BottleView* view = Layer().ViewOf(bottle);
        ASSERT_NE(view, nullptr);
        const liquid::Bands& bands = view->bands();
        ASSERT_EQ(bands.count, bottle.Layers().size()) << bottle.name();
        const auto& palette = GameContent::LevelDatabase().Palette;
        for (int b = 0; b < bands.count; ++b) {
            engine::Color want = bottle.look().bandColors[size_t(bands.layer[size_t(b)])];
            engine::Color got = PatchAt(image, BandMiddle(bottle, *view, b));
            EXPECT_LT(Distance(got, Expected(want)), kTolerance)
                << "band " << b << " of a bottle at x " << bottle.position().x << ": got (" << got.r
                << ", " << got.g << ", " << got.b << ")";
            for (const engine::Color& other : palette) {
                if (other == want)
                    continue;
                EXPECT_LT(Distance(got, Expected(want)), Distance(got, Expected(other)))
                    << "band " << b << " looks like another liquid";
            }
        }
    }

    const BottleViewLayer& Layer() { return *board->FindAs<BottleViewLayer>("BottleViewLayer"); }
};

TEST_F(BoardRenderPixelTest, UprightLayersShowTheirColours) {
    Play(MakeLevel({{{{1, 0}, {1, 1}, {1, 2}, {1, 3}}},
                    {{{2, 4}, {1, 5}, {1, 6}}},
                    {{{1, 7}, {3, 8}}},
                    {{{1, 9}, {1, 10}, {1, 11}, {1, 12}}},
                    {{{2, 13}}}},
                   1));
    engine::PixelImage image = Draw();
    for (int i = 0; i < 5; ++i)
        ExpectLayersDrawn(image, B(i));
}

struct PourCase {
    const char* name;
    int source, target;  // in a row of five: target left or right of the centre
};

class MidPourPixelTest : public BoardRenderPixelTest,
                         public ::testing::WithParamInterface<PourCase> {};

TEST_P(MidPourPixelTest, TheTiltedSourceTheTargetAndTheStreamShowTheirColours) {
    // Sources of two 2-unit layers pour one unit into targets holding three: every band stays
    // thick enough to show clear of the glass's highlight.
    Play(MakeLevel(
        {{{{3, 0}}}, {{{2, 5}, {2, 0}}}, {{{1, 3}, {2, 4}}}, {{{2, 6}, {2, 0}}}, {{{3, 0}}}}, 0));
    BottleController& source = B(GetParam().source);
    BottleController& target = B(GetParam().target);
    Move(GetParam().source, GetParam().target);
    // Move 0.5 s, then half of the 1-unit pour (0.5 s).
    StepSeconds(0.75);
    ASSERT_EQ(BottlesManager::MoveOpStack().size(), 1u);
    ASSERT_EQ(BottlesManager::MoveOpStack().back().Amount, 1);
    ASSERT_EQ(source.State(), BottleState::PourOut);
    bool left = target.position().x < 0;
    EXPECT_EQ(source.rotation() > 0, left) << "counter-clockwise over the left lip";
    ASSERT_GT(std::abs(source.rotation()), 40.0f);

    engine::PixelImage image = Draw();
    ExpectLayersDrawn(image, source);
    ExpectLayersDrawn(image, target);

    // The stream, half-way between the lip and the target's mouth.
    const SpoutController* spout = nullptr;
    for (const auto& child : board->children()) {
        auto* candidate = dynamic_cast<const SpoutController*>(child.get());
        if (candidate && candidate->activeInHierarchy() && candidate->rendererShown)
            spout = candidate;
    }
    ASSERT_NE(spout, nullptr);
    engine::Vec2 top = spout->position().xy();
    float mouth = target.topLeftPivot()->position().y;
    float height = spout->localScale().y, sampleY = (top.y + mouth) / 2;
    engine::Color stream = PixelAt(image, {top.x, sampleY});
    // The stream lightens toward its top.
    engine::Color poured = GameContent::LevelDatabase().PaletteColor(0);
    auto lighter = [](float c) { return std::min(1.0f, c * 1.1f + 0.05f); };
    engine::Color light(lighter(poured.r), lighter(poured.g), lighter(poured.b));
    engine::Color want = engine::Lerp(poured, light, (sampleY - (top.y - height)) / height);
    EXPECT_LT(Distance(stream, want), kTolerance)
        << "got (" << stream.r << ", " << stream.g << ", " << stream.b << ")";
    EXPECT_NEAR(top.x, target.position().x + (left ? 0.1f : -0.12f), 0.02f)
        << "the lip beside the target's axis";
}

INSTANTIATE_TEST_SUITE_P(Sides, MidPourPixelTest,
                         ::testing::Values(PourCase{"ToTheLeft", 3, 0},
                                           PourCase{"ToTheRight", 1, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardRenderPixelTest, HiddenLayersShowThePuzzleColourAndTheSurfaceItsOwn) {
    Play(MakeLevel({{{{2, 4}, {1, 5}, {1, 6}}}, {{{2, 6}}}}, 1, PlayType::HideColor));
    engine::PixelImage image = Draw();
    const BottleController& bottle = B(0);
    const BottleView* view = Layer().ViewOf(bottle);
    ASSERT_NE(view, nullptr);
    const auto& db = GameContent::LevelDatabase();
    for (int b = 0; b < 2; ++b) {
        // Clear of the question marks: they stand on the bottle's axis.
        engine::Vec2 at = BandMiddle(bottle, *view, b);
        at.x = bottle.position().x + 0.17f;
        EXPECT_LT(Distance(PatchAt(image, at), Expected(db.PuzzleColor)), kTolerance) << b;
    }
    ExpectLayersDrawn(image, B(1));
    engine::Vec2 surface = BandMiddle(bottle, *view, 2);
    EXPECT_LT(Distance(PatchAt(image, surface), Expected(db.PaletteColor(6))), kTolerance);
}

// Every skin's liquid takes the glass's own outline, upright and in the middle of a pour: each
// band shows its colour in its middle, reaches the glass's walls and shows nowhere outside them.
class SkinPixelTest : public BoardRenderPixelTest,
                      public ::testing::WithParamInterface<const char*> {
protected:
    // At the middle of every band the liquid lies inside the glass, spans it from wall to wall
    // (less the walls' thickness) when upright, whatever the outline does there, and nothing of
    // it shows outside.
    void ExpectLiquidFillsTheGlass(const engine::PixelImage& image,
                                   const BottleController& bottle) {
        const BottleView* view = Layer().ViewOf(bottle);
        ASSERT_NE(view, nullptr);
        const art::BottleArt& art =
            art::BottleArtFor(bottle.look().bottleSprite, bottle.look().waterSprite);
        const engine::Affine2 toWorld =
            bottle.LocalToWorld() * engine::Affine2::Scale({BottleController::kTemplateScale,
                                                            BottleController::kTemplateScale});
        engine::Polygon glass;
        for (engine::Vec2 p : art.outline)
            glass.push_back(toWorld.Apply(p));
        for (int b = 0; b < view->bands().count; ++b) {
            engine::Color liquid = bottle.look().bandColors[size_t(view->bands().layer[size_t(b)])];
            float y = BandMiddle(bottle, *view, b).y;
            auto [left, right] = Chord(view->worldInner(), y);
            auto [glassLeft, glassRight] = Chord(glass, y);
            EXPECT_GE(left, glassLeft) << bottle.look().bottleSprite << " band " << b;
            EXPECT_LE(right, glassRight) << bottle.look().bottleSprite << " band " << b;
            // Tilted, a level line meets the foot and the mouth as well as the walls.
            if (std::abs(bottle.rotation()) < 1) {
                EXPECT_LT((glassRight - glassLeft) - (right - left), 0.12f)
                    << "the liquid of " << bottle.look().bottleSprite
                    << " leaves the glass's sides at band " << b;
            }
            for (float x : {glassLeft - 0.06f, glassRight + 0.06f}) {
                EXPECT_GT(Distance(PatchAt(image, {x, y}), liquid), kTolerance)
                    << "liquid outside the glass of " << bottle.look().bottleSprite << " at band "
                    << b;
            }
        }
    }
    void DressBoard() {
        const BottleSkinData* skin = GameContent::LevelDatabase().GetSkinDataByName(GetParam());
        ASSERT_NE(skin, nullptr) << GetParam();
        board->ChangeSkin(skin->Name);
        for (int i = 0; i < int(BottlesManager::bottleControllers().size()); ++i)
            ASSERT_EQ(B(i).look().bottleSprite, skin->BottleSprite);
    }
};

TEST_P(SkinPixelTest, TheLiquidFollowsTheGlassAtRest) {
    Play(
        MakeLevel({{{{1, 0}, {1, 1}, {1, 2}, {1, 3}}}, {{{2, 4}, {1, 5}}}, {{{1, 7}, {3, 8}}}}, 1));
    DressBoard();
    engine::PixelImage image = Draw();
    for (int i = 0; i < 3; ++i) {
        ExpectLayersDrawn(image, B(i));
        ExpectLiquidFillsTheGlass(image, B(i));
    }
}

TEST_P(SkinPixelTest, TheLiquidFollowsTheGlassMidPour) {
    Play(MakeLevel(
        {{{{3, 0}}}, {{{2, 5}, {2, 0}}}, {{{1, 3}, {2, 4}}}, {{{2, 6}, {2, 0}}}, {{{3, 0}}}}, 0));
    DressBoard();
    Move(1, 4);
    StepSeconds(0.75);
    ASSERT_EQ(B(1).State(), BottleState::PourOut);
    ASSERT_GT(std::abs(B(1).rotation()), 40.0f);
    engine::PixelImage image = Draw();
    for (int i : {1, 4}) {
        ExpectLayersDrawn(image, B(i));
        ExpectLiquidFillsTheGlass(image, B(i));
    }
}

INSTANTIATE_TEST_SUITE_P(Skins, SkinPixelTest,
                         ::testing::Values("default", "slim", "round", "cone", "waist", "prism"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace decant
