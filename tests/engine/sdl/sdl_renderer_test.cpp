#include "engine/sdl/sdl_renderer.h"
#include "engine/sdl/sdl_texture.h"

#include <gtest/gtest.h>

#include "engine/frame_recorder.h"
#include "engine/geometry.h"
#include "engine/shapes.h"
#include "renderer_fixture.h"
#include "support/error_log_guard.h"

namespace {

using engine::Color;
using rendertest::OffscreenTest;

const Color kRed = Color::Hex("#E8413C");
const Color kBlue = Color::Hex("#3D6FE0");
const Color kYellow = Color::Hex("#F7D038");

class SdlRendererTest : public OffscreenTest {};

TEST_F(SdlRendererTest, RoundedRectFillsInsideAndLeavesCornersAndOutside) {
    engine::FillRoundedRect(Context(), {}, {40, 40, 120, 80}, 24, kRed);
    engine::PixelImage image = Pixels();
    ASSERT_EQ(image.width, kSize);
    ASSERT_EQ(image.height, kSize);
    EXPECT_PIXEL_NEAR(image, 100, 80, kRed, 2);
    EXPECT_PIXEL_NEAR(image, 42, 80, kRed, 2);         // left edge, straight part
    EXPECT_PIXEL_NEAR(image, 42, 42, kBackground, 2);  // cut off by the corner
    EXPECT_PIXEL_NEAR(image, 157, 117, kBackground, 2);
    EXPECT_PIXEL_NEAR(image, 36, 80, kBackground, 2);
    EXPECT_PIXEL_NEAR(image, 100, 124, kBackground, 2);
}

// The liquid of a bottle tilted 30° in a y-up world, cut between two world heights: the band's
// top and bottom stay level on the screen.
TEST_F(SdlRendererTest, ClippedBandOfATiltedBottleStaysLevel) {
    const engine::Affine2 worldToScreen{100, 0, 0, -100, 0, 200};  // 2 x 2 units, y up
    engine::Polygon liquid = {{-0.3f, 0}, {0.3f, 0}, {0.3f, 1.6f}, {-0.3f, 1.6f}};
    engine::Affine2 bottle = engine::Affine2::TRS({1, 0.2f}, 30, {1, 1});
    for (engine::Vec2& p : liquid)
        p = bottle.Apply(p);
    // Band between world heights 0.6 and 1.0: screen rows 140 (bottom) to 100 (top).
    engine::Polygon band = engine::ClipPolygonToBand(liquid, 0.6f, 1.0f);
    engine::FillPolygon(Context(worldToScreen), {}, band, kBlue, engine::Edge::Hard);
    engine::PixelImage image = Pixels();

    // The band's centre line in world space runs through the bottle's axis.
    auto axisX = [&](float worldY) {
        float t = (worldY - 0.2f) / std::cos(30 * engine::kDeg2Rad);
        return int((1 - t * std::sin(30 * engine::kDeg2Rad)) * 100);
    };
    for (float worldY : {0.65f, 0.8f, 0.95f}) {
        int row = int(200 - worldY * 100);
        EXPECT_PIXEL_NEAR(image, axisX(worldY), row, kBlue, 2) << "inside at " << worldY;
    }
    // Just above and below the band, on the same axis: untouched.
    EXPECT_PIXEL_NEAR(image, axisX(1.03f), 97, kBackground, 2);
    EXPECT_PIXEL_NEAR(image, axisX(0.57f), 143, kBackground, 2);
    // Level: along the top row every inked pixel of the band is at row 100 or below.
    int inkedAboveTop = Inked(image, {0, 0, float(kSize), 99});
    int inkedBelowBottom = Inked(image, {0, 141, float(kSize), 59});
    EXPECT_EQ(inkedAboveTop, 0);
    EXPECT_EQ(inkedBelowBottom, 0);
    EXPECT_GT(Inked(image, {0, 101, float(kSize), 38}), 38 * 50);
}

// Liquid layers are bands cut from one polygon: soft walls, but no seam where two layers meet.
TEST_F(SdlRendererTest, StackedBandsMeetWithoutASeamOnlyWithSoftSides) {
    const engine::Affine2 worldToScreen{100, 0, 0, -100, 0, 200};
    engine::Polygon liquid = {{-0.4f, 0}, {0.4f, 0}, {0.4f, 1.6f}, {-0.4f, 1.6f}};
    engine::Affine2 bottle = engine::Affine2::TRS({1, 0.2f}, 20, {1, 1});
    for (engine::Vec2& p : liquid)
        p = bottle.Apply(p);
    auto seamDarkness = [&](engine::Edge edge) {
        renderer->Clear(kBackground);
        for (float y0 : {0.5f, 0.8f}) {
            engine::FillPolygon(Context(worldToScreen), {},
                                engine::ClipPolygonToBand(liquid, y0, y0 + 0.3f), kYellow, edge);
        }
        engine::PixelImage image = Pixels();
        int worst = 0;
        for (int x = 60; x < 100; ++x) {
            // Row 120 is the line both bands were cut along (world y 0.8).
            for (int row = 119; row <= 120; ++row) {
                if (rendertest::Distance(rendertest::ToRgb(image.At(x, 110)),
                                         rendertest::ToRgb(kYellow)) > 2)
                    continue;
                worst = std::max(worst, rendertest::Distance(rendertest::ToRgb(image.At(x, row)),
                                                             rendertest::ToRgb(kYellow)));
            }
        }
        return worst;
    };
    EXPECT_LE(seamDarkness(engine::Edge::SoftSides), 2);
    EXPECT_GT(seamDarkness(engine::Edge::Soft), 20) << "the check sees a seam when there is one";
}

// A large soft gradient is drawn as flat bands inside a soft ring; they must meet without
// pinholes wherever a band's cut reaches the outline.
TEST_F(SdlRendererTest, SoftGradientShapesHaveNoPinholes) {
    const Color green = Color::Hex("#34C759");
    const engine::Fill fill = engine::Fill::Vertical(green, Color::Hex("#1E7A35"));
    int holes = 0;
    for (int trial = 0; trial < 16; ++trial) {
        float dx = float(trial % 4) * 0.37f, dy = float(trial / 4) * 0.29f;
        // A circle and a rounded rectangle (straight edges: rectangles among the bands).
        for (int shape = 0; shape < 2; ++shape) {
            renderer->Clear(kBackground);
            engine::Polygon inside;
            if (shape == 0) {
                engine::Vec2 center{100 + dx, 100 + dy};
                engine::FillCircle(Context(), {}, center, 85, fill);
                inside = engine::CirclePath(center, 82, 64);
            } else {
                engine::Rect rect{20 + dx, 30 + dy, 160, 140};
                engine::FillRoundedRect(Context(), {}, rect, 30, fill);
                inside = engine::RoundedRectPath({rect.x + 3, rect.y + 3, 154, 134}, 27, 16);
            }
            engine::PixelImage image = Pixels();
            for (int y = 0; y < kSize; ++y) {
                for (int x = 0; x < kSize; ++x) {
                    auto rgb = rendertest::ToRgb(image.At(x, y));
                    if (engine::PointInPolygon(inside, {x + 0.5f, y + 0.5f}) &&
                        rendertest::Distance(rgb, rendertest::ToRgb(kBackground)) < 40) {
                        ++holes;
                    }
                }
            }
        }
    }
    EXPECT_EQ(holes, 0);
}

TEST_F(SdlRendererTest, ASoftShapeThinnerThanItsFringeIsFilledOnceAndUnbroken) {
    // A slanted glint 2.5 pixels wide in half-transparent white: an inner outline turned inside
    // out fills parts of it twice (bright dots) and leaves others out (a dotted line).
    renderer->Clear(Color::Black());
    const engine::Vec2 from{60, 30}, to{100, 170};
    engine::Vec2 across =
        engine::Vec2(to.y - from.y, from.x - to.x) * (1.25f / (to - from).Length());
    engine::Polygon glint = {from - across, to - across, to + across, from + across};
    engine::FillPolygon(Context(), {}, glint, Color(1, 1, 1, 0.5f), engine::Edge::Soft);
    engine::PixelImage image = Pixels();
    for (int y = 40; y < 160; ++y) {
        int brightest = 0, sum = 0;
        for (int x = 0; x < kSize; ++x) {
            int red = engine::PixelImage::Red(image.At(x, y));
            brightest = std::max(brightest, red);
            sum += red;
        }
        EXPECT_LE(brightest, 130) << "row " << y << " is filled twice";
        // Each row carries about the strip's width of half-white (2.5 x 128 / cos of the slant).
        EXPECT_GT(sum, 200) << "row " << y << " is broken";
    }
}

TEST_F(SdlRendererTest, VerticalGradientBackgroundRunsTopToBottom) {
    const Color top = Color::Hex("#2A3F6E"), bottom = Color::Hex("#0E1426");
    // A y-down context: the rectangle's smallest y is the screen's top.
    engine::FillRect(Context(), {}, {0, 0, float(kSize), float(kSize)},
                     engine::Fill::Vertical(top, bottom));
    engine::PixelImage image = Pixels();
    EXPECT_PIXEL_NEAR(image, 100, 1, top, 3);
    EXPECT_PIXEL_NEAR(image, 100, 198, bottom, 3);
    EXPECT_PIXEL_NEAR(image, 100, 100, engine::Lerp(top, bottom, 0.5f), 3);
}

TEST_F(SdlRendererTest, SpritesAreUprightAndSurviveARenderReset) {
    // Quarters of 4 x 4: red, blue on top; yellow, white below.
    std::vector<uint32_t> pixels(16);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            pixels[y * 4 + x] =
                y < 2 ? (x < 2 ? 0xE8413CFF : 0x3D6FE0FF) : (x < 2 ? 0xF7D038FF : 0xFFFFFFFF);
        }
    }
    engine::TextureRef texture = renderer->CreateTexture(4, 4, pixels);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 4);
    auto drawAndCheck = [&](const char* when) {
        renderer->Clear(kBackground);
        // Drawn in a y-up space: the image's top row must still come out on top.
        const engine::Affine2 yUp{1, 0, 0, -1, 0, float(kSize)};
        engine::DrawSprite(Context(yUp), {}, texture.get(), {50, 50, 100, 100});
        engine::PixelImage image = Pixels();
        EXPECT_PIXEL_NEAR(image, 70, 70, kRed, 40) << when;
        EXPECT_PIXEL_NEAR(image, 130, 70, kBlue, 40) << when;
        EXPECT_PIXEL_NEAR(image, 70, 130, kYellow, 40) << when;
        EXPECT_PIXEL_NEAR(image, 40, 100, kBackground, 2) << when;
    };
    drawAndCheck("before");
    // The software renderer's texture is memory no reset takes: the source pixels went with the
    // upload, and the texture outlives the reset.
    const auto* sdl = dynamic_cast<const engine::SdlTexture*>(texture.get());
    ASSERT_NE(sdl, nullptr);
    EXPECT_EQ(sdl->keptBytes(), 0u);
    SDL_Texture* native = sdl->Native();
    renderer->OnRenderReset();
    EXPECT_EQ(sdl->Native(), native);
    drawAndCheck("after a reset");
}

TEST_F(SdlRendererTest, AnAdoptedPictureIsTheTexturesSourceWithoutACopy) {
    // Through the frame recorder, as the game draws: the pixels are handed on, not copied.
    engine::FrameRecorder recorder;
    recorder.Begin(*renderer);
    std::vector<uint32_t> pixels(16, 0xE8413CFF);
    engine::TextureRef texture = recorder.AdoptTexture(4, 4, std::move(pixels));
    ASSERT_TRUE(texture);
    EXPECT_TRUE(pixels.empty()) << "taken over";
    const auto* sdl = dynamic_cast<const engine::SdlTexture*>(texture.get());
    ASSERT_NE(sdl, nullptr);
    EXPECT_EQ(sdl->keptBytes(), 16u * 4) << "kept as the source until it is uploaded";
    renderer->Clear(kBackground);
    engine::DrawSprite(Context(), {}, texture.get(), {50, 50, 100, 100});
    EXPECT_PIXEL_NEAR(Pixels(), 100, 100, kRed, 40);
    // Wrong sizes are refused as CreateTexture refuses them.
    testsupport::ExpectErrorLog("CreateTexture: 3 pixels for 2x2");
    EXPECT_FALSE(renderer->AdoptTexture(2, 2, std::vector<uint32_t>(3)));
}

TEST_F(SdlRendererTest, AssetTexturesAreCachedAndAMissingOneIsReportedOnce) {
    testsupport::ExpectErrorLog("missing.png cannot be loaded");
    testsupport::TempDir assets;
    engine::PixelImage image{1, 1, {0x2FA84FFF}};
    ASSERT_TRUE(engine::SavePng(image, assets.path() / "sprites" / "dot.png"));
    engine::Paths::SetAssetFolder(assets.path());

    engine::TextureRef dot = renderer->LoadTexture("sprites/dot.png");
    ASSERT_TRUE(dot);
    EXPECT_EQ(renderer->LoadTexture("sprites/dot.png"), dot);
    engine::DrawSprite(Context(), {}, dot.get(), {10, 10, 20, 20});
    renderer->OnRenderReset();  // a file texture rebuilds by reading its file again
    engine::DrawSprite(Context(), {}, dot.get(), {40, 10, 20, 20});
    engine::PixelImage pixels = Pixels();
    EXPECT_PIXEL_NEAR(pixels, 20, 20, Color::Hex("#2FA84F"), 2);
    EXPECT_PIXEL_NEAR(pixels, 50, 20, Color::Hex("#2FA84F"), 2);

    EXPECT_FALSE(renderer->LoadTexture("sprites/missing.png"));
    EXPECT_FALSE(renderer->LoadTexture("sprites/missing.png"));
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    EXPECT_TRUE(log.Contains("sprites/missing.png"));
}

TEST_F(SdlRendererTest, ClipRestrictsDrawingAndAnEmptyClipDrawsNothing) {
    renderer->SetClip(engine::Rect{50, 50, 50, 50});
    ASSERT_TRUE(renderer->Clip());
    engine::FillRect(Context(), {}, {0, 0, 200, 100}, kRed);
    renderer->SetClip(engine::Rect{120, 120, 0, 30});
    engine::FillRect(Context(), {}, {0, 100, 200, 100}, kBlue);
    renderer->SetClip(std::nullopt);
    EXPECT_FALSE(renderer->Clip());
    engine::FillRect(Context(), {}, {190, 190, 10, 10}, kYellow);
    engine::PixelImage image = Pixels();
    EXPECT_PIXEL_NEAR(image, 75, 75, kRed, 2);
    EXPECT_PIXEL_NEAR(image, 25, 25, kBackground, 2);
    EXPECT_PIXEL_NEAR(image, 120, 75, kBackground, 2);
    EXPECT_EQ(Inked(image, {0, 100, 200, 90}), 0) << "an empty clip is not \"no clip\"";
    EXPECT_PIXEL_NEAR(image, 195, 195, kYellow, 2);
}

TEST_F(SdlRendererTest, GeometryTheBackendWouldRefuseIsMendedOrReported) {
    testsupport::ExpectErrorLog("DrawGeometry:");
    // UVs a rounding error outside [0, 1] and a stray index past the last whole triangle.
    const uint32_t white = 0xFFFFFFFF;
    engine::TextureRef texture = renderer->CreateTexture(1, 1, {&white, 1});
    const engine::Vertex quad[4] = {{{20, 20}, Color::White(), {-1e-7f, -1e-7f}},
                                    {{80, 20}, Color::White(), {1.0000001f, 0}},
                                    {{80, 80}, Color::White(), {1, 1.0000001f}},
                                    {{20, 80}, Color::White(), {0, 1}}};
    const int indices[7] = {0, 1, 2, 0, 2, 3, 1};
    renderer->DrawGeometry(quad, indices, texture.get());
    engine::PixelImage image = Pixels();
    EXPECT_PIXEL_NEAR(image, 50, 50, Color::White(), 2);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    EXPECT_TRUE(log.Contains("multiple of 3"));

    // A texture of another renderer is refused, not misread.
    struct Foreign : engine::Texture {
        int width() const override { return 1; }
        int height() const override { return 1; }
    } foreign;
    renderer->DrawGeometry(quad, std::span(indices, 6), &foreign);
    EXPECT_TRUE(log.Contains("another renderer"));
}

TEST_F(SdlRendererTest, ContextAlphaBlendsOverTheBackground) {
    engine::FillRect(Context({}, 0.5f), {}, {0, 0, 100, 100}, Color::White());
    engine::PixelImage image = Pixels();
    EXPECT_PIXEL_NEAR(image, 50, 50, engine::Lerp(kBackground, Color::White(), 0.5f), 3);
}

}  // namespace
