#include "engine/sdl/sdl_text.h"

#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <algorithm>
#include <vector>

#include "engine/paths.h"
#include "engine/scene.h"
#include "engine/sdl/sdl_fonts.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "renderer_fixture.h"
#include "support/error_log_guard.h"

namespace {

using engine::Color;
using engine::Rect;
using engine::TextStyle;
using rendertest::OffscreenTest;

class SdlTextTest : public OffscreenTest {
protected:
    // What `text` alone draws into a clean frame.
    engine::PixelImage Drawn(const std::string& text, const TextStyle& style,
                             Rect rect = {0, 0, 200, 200}) {
        renderer->Clear(kBackground);
        renderer->DrawText(text, style, rect, 1);
        return Pixels();
    }
    // The smallest rectangle holding every pixel that differs from the background.
    Rect InkBounds(const engine::PixelImage& image) const {
        int x0 = kSize, y0 = kSize, x1 = -1, y1 = -1;
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                if (Inked(image, {float(x), float(y), 1, 1}) == 0)
                    continue;
                x0 = std::min(x0, x), y0 = std::min(y0, y);
                x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
        }
        return x1 < 0 ? Rect{} : Rect{float(x0), float(y0), float(x1 - x0 + 1), float(y1 - y0 + 1)};
    }
    static TextStyle Style(engine::FontFace face = engine::FontFace::Text, float size = 40) {
        TextStyle style;
        style.face = face;
        style.pixelSize = size;
        return style;
    }
};

TEST_F(SdlTextTest, FontsOfTheBuildLoad) {
    std::string error;
    EXPECT_TRUE(renderer->LoadFonts(&error)) << error;
    EXPECT_TRUE(error.empty());
}

TEST_F(SdlTextTest, LatinTextIsDrawnInsideItsRectangleAndAligned) {
    TextStyle style = Style();
    style.hAlign = engine::HAlign::Left;
    style.vAlign = engine::VAlign::Top;
    engine::PixelImage image = Drawn("Decant", style, {20, 30, 160, 60});
    engine::Vec2 size = renderer->MeasureText("Decant", style, 0);
    EXPECT_GT(size.x, 60);
    EXPECT_LT(size.x, 160);
    EXPECT_GT(Inked(image, {20, 30, size.x, size.y}), 100);
    // Nothing left of or above the rectangle, nothing past the measured width.
    EXPECT_EQ(Inked(image, {0, 0, 200, 30}), 0);
    EXPECT_EQ(Inked(image, {0, 0, 20, 200}), 0);
    EXPECT_EQ(Inked(image, {20 + size.x + 2, 0, 200 - 22 - size.x, 200}), 0);

    // Right and bottom alignment moves the ink to the far corner.
    style.hAlign = engine::HAlign::Right;
    style.vAlign = engine::VAlign::Bottom;
    image = Drawn("Decant", style, {20, 30, 160, 160});
    EXPECT_EQ(Inked(image, {0, 0, 180 - size.x - 2, 200}), 0);
    EXPECT_GT(Inked(image, {180 - size.x, 190 - size.y, size.x, size.y}), 100);
}

// Missing glyphs would all come out as the same box: different characters must differ.
TEST_F(SdlTextTest, ChineseAndIconGlyphsAreRealGlyphs) {
    struct Case {
        const char* first;
        const char* second;
        engine::FontFace face;
    };
    for (const Case& c : {Case{"中", "文", engine::FontFace::Text},
                          Case{"\uF0E2", "\uF021", engine::FontFace::Icon}}) {
        engine::PixelImage a = Drawn(c.first, Style(c.face, 60));
        engine::PixelImage b = Drawn(c.second, Style(c.face, 60));
        int inkA = Inked(a, {0, 0, 200, 200}), inkB = Inked(b, {0, 0, 200, 200});
        EXPECT_GT(inkA, 150) << c.first;
        EXPECT_GT(inkB, 150) << c.second;
        int differing = 0;
        for (size_t i = 0; i < a.pixels.size(); ++i)
            differing += a.pixels[i] != b.pixels[i];
        EXPECT_GT(differing, 100) << c.first << " and " << c.second << " look the same";
    }
    EXPECT_GT(Inked(Drawn("中文", Style()), {0, 0, 200, 200}), 150);
}

TEST_F(SdlTextTest, WrappedTextStaysInsideTheWidthOnMoreLines) {
    TextStyle style = Style(engine::FontFace::Text, 30);
    style.wrap = true;
    const std::string text = "pour the blue into the green bottle";
    engine::Vec2 single = renderer->MeasureText(text, style, 0);
    engine::Vec2 wrapped = renderer->MeasureText(text, style, 150);
    EXPECT_GT(single.x, 150);
    EXPECT_LE(wrapped.x, 150);
    EXPECT_GE(wrapped.y, 2 * single.y);
    engine::PixelImage image = Drawn(text, style, {25, 0, 150, 200});
    EXPECT_EQ(Inked(image, {0, 0, 24, 200}), 0);
    EXPECT_EQ(Inked(image, {177, 0, 23, 200}), 0);
    EXPECT_GT(Inked(image, {25, 0, 150, 200}), 300);
}

TEST_F(SdlTextTest, ShadowAndAlpha) {
    TextStyle style = Style();
    style.color = Color::White();
    engine::PixelImage plain = Drawn("Aa", style);
    style.shadowColor = Color(0, 0, 0, 0.6f);
    style.shadowOffset = 3;
    engine::PixelImage shadowed = Drawn("Aa", style);
    // The shadow darkens pixels below-right of the glyphs that the plain text leaves alone.
    int darker = 0;
    for (size_t i = 0; i < plain.pixels.size(); ++i) {
        auto p = rendertest::ToRgb(plain.pixels[i]), s = rendertest::ToRgb(shadowed.pixels[i]);
        if (s.r + s.g + s.b + 30 < p.r + p.g + p.b)
            ++darker;
    }
    EXPECT_GT(darker, 40);

    renderer->Clear(kBackground);
    renderer->DrawText("Aa", Style(), {0, 0, 200, 200}, 0);
    EXPECT_EQ(Inked(Pixels(), {0, 0, 200, 200}, 0), 0) << "alpha 0 draws nothing";
}

TEST_F(SdlTextTest, TheSameTextsEveryFrameCreateNoTextures) {
    TextStyle style = Style(engine::FontFace::Text, 30);
    style.shadowColor = Color(0, 0, 0, 0.5f);
    auto frame = [&] {
        renderer->Clear(kBackground);
        for (int i = 0; i < 10; ++i) {
            renderer->DrawText("Level " + std::to_string(i), style, {0, float(i * 20), 200, 20}, 1);
        }
        renderer->DrawText("\uF0E2", Style(engine::FontFace::Icon), {0, 0, 50, 50}, 0.5f);
    };
    frame();
    uint64_t rendered = renderer->textCache().rendered();
    size_t entries = renderer->textCache().size();
    EXPECT_EQ(entries, 21u) << "10 texts, their 10 shadows, 1 icon";
    for (int i = 0; i < 5; ++i)
        frame();
    EXPECT_EQ(renderer->textCache().rendered(), rendered);
    EXPECT_EQ(renderer->textCache().size(), entries);

    // A render reset drops the textures; the next frame renders them once more.
    renderer->OnRenderReset();
    EXPECT_EQ(renderer->textCache().size(), 0u);
    frame();
    EXPECT_EQ(renderer->textCache().rendered(), 2 * rendered);
}

// A scaling page draws one rendering at every scale: no texture per frame, ink scaled about the
// rectangle's centre, and a wrapped text breaking where it does at rest.
TEST_F(SdlTextTest, AScaledTextReusesItsRenderingAndScalesItsInk) {
    TextStyle style = Style(engine::FontFace::Text, 40);
    style.shadowColor = Color(0, 0, 0, 0.5f);
    const Rect full{0, 0, 200, 200};
    engine::PixelImage rest = Drawn("Wide", style, full);
    Rect restInk = InkBounds(rest);
    uint64_t rendered = renderer->textCache().rendered();
    for (float scale : {0.25f, 0.5f, 0.8f, 0.97f}) {
        SCOPED_TRACE(scale);
        style.scale = scale;
        // The rectangle as a scaled page hands it over: scaled about its centre.
        float side = 200 * scale, corner = (200 - side) / 2;
        Rect ink = InkBounds(Drawn("Wide", style, {corner, corner, side, side}));
        EXPECT_NEAR(ink.w, restInk.w * scale, 2 + 2 * scale);
        EXPECT_NEAR(ink.h, restInk.h * scale, 2 + 2 * scale);
        EXPECT_NEAR(ink.x + ink.w / 2, restInk.x + restInk.w / 2, 2);
        EXPECT_NEAR(ink.y + ink.h / 2, restInk.y + restInk.h / 2, 2);
    }
    EXPECT_EQ(renderer->textCache().rendered(), rendered) << "the text and its shadow, once";

    style = Style(engine::FontFace::Text, 30);
    style.wrap = true;
    const std::string text = "pour the blue into the green bottle";
    engine::PixelImage wrapped = Drawn(text, style, {25, 0, 150, 200});
    style.scale = 0.5f;
    Rect half = InkBounds(Drawn(text, style, {62.5f, 50, 75, 100}));
    Rect whole = InkBounds(wrapped);
    EXPECT_NEAR(half.h, whole.h / 2, 3) << "as many lines as at rest";
    EXPECT_LE(half.w, 75 + 1);

    style.scale = 0;
    EXPECT_EQ(Inked(Drawn("Wide", style, full), full), 0) << "a closed page draws nothing";
}

// A page opening the way pages do (from nothing, past full size and back) renders each of its
// texts at one more size at most and opens a font for few sizes, and is back to the exact look
// at rest.
TEST_F(SdlTextTest, APageScalingInRendersItsTextsAtFewSizes) {
    auto* canvas = engine::Scene::Canvas().AddChild<engine::Canvas>();
    auto* page = canvas->AddChild<engine::Widget>("Page");
    page->SetLayout(engine::RectLayout::Stretch());
    const float sizes[] = {150, 210, 300};
    for (int i = 0; i < 3; ++i) {
        auto* text = page->AddChild<engine::Text>("label", "Level " + std::to_string(i + 1));
        text->SetLayout(
            engine::RectLayout::Anchored({0.5f, 0.3f + 0.2f * float(i)}, {0, 0}, {1000, 400}));
        text->SetFontSize(sizes[i]);
        text->SetShadow(Color(0, 0, 0, 0.5f));
    }
    auto frame = [&](float scale) {
        page->SetLocalScale({scale, scale});
        renderer->Clear(kBackground);
        engine::DrawContext context{*renderer, engine::Affine2{}};
        engine::Scene::Canvas().DrawTree(context);
        return Pixels();
    };
    engine::PixelImage rest = frame(1);
    const uint64_t rendered = renderer->textCache().rendered();
    const uint64_t opened = renderer->textCache().fonts().OpenedCount();
    for (int f = 1; f <= 40; ++f) {
        float t = float(f) / 40;
        frame(t < 0.8f ? 1.25f * t / 0.8f : 1.25f - 0.25f * (t - 0.8f) / 0.2f);
    }
    // Sizes at or below the rest reuse its rendering; above it, one at sqrt(2) times; each with
    // its shadow.
    EXPECT_LE(renderer->textCache().rendered() - rendered, 3u * 2);
    EXPECT_LE(renderer->textCache().fonts().OpenedCount() - opened, 3u);
    engine::PixelImage again = frame(1);
    EXPECT_EQ(again.pixels, rest.pixels) << "at rest the look is the exact size's";
}

TEST_F(SdlTextTest, CacheKeepsTheMostRecentlyUsedWithinItsBound) {
    engine::FontLibrary fonts;
    engine::TextCache cache(renderer->native(), fonts, 3);
    auto get = [&](const char* text) {
        return cache.Get(text, engine::FontFace::Text, 20, Color::White(), 0, engine::HAlign::Left);
    };
    ASSERT_TRUE(get("a"));
    get("b");
    get("c");
    get("a");  // touched: now the most recent
    get("d");  // evicts "b", the least recent
    EXPECT_EQ(cache.size(), 3u);
    uint64_t rendered = cache.rendered();
    get("a");
    get("c");
    get("d");
    EXPECT_EQ(cache.rendered(), rendered) << "a, c and d were kept";
    get("b");
    EXPECT_EQ(cache.rendered(), rendered + 1) << "b was evicted";
    // Alpha is applied when drawing: colours differing only in alpha share one texture.
    cache.Get("b", engine::FontFace::Text, 20, Color(1, 1, 1, 0.3f), 0, engine::HAlign::Left);
    EXPECT_EQ(cache.rendered(), rendered + 1);
    EXPECT_EQ(get(""), nullptr);
}

TEST_F(SdlTextTest, MissingFontsAreReportedWithTheirPath) {
    testsupport::TempDir empty;
    engine::Paths::SetAssetFolder(empty.path());
    auto fresh = engine::SdlRenderer::CreateOffscreen(50, 50);
    ASSERT_TRUE(fresh);
    std::string error;
    EXPECT_FALSE(fresh->LoadFonts(&error));
    EXPECT_NE(error.find("fonts/text.ttc"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
    EXPECT_FALSE(log.Contains("fonts/text.ttc"))
        << "the caller reports it; logged, it showed twice";
    // Drawing without fonts draws nothing and does not fail.
    fresh->DrawText("hello", Style(), {0, 0, 50, 50}, 1);
    EXPECT_EQ(fresh->MeasureText("hello", Style(), 0).x, 0);
}

}  // namespace

namespace {

// The pixels of `text` in `font`, row by row.
std::vector<uint32_t> Rendered(TTF_Font* font, const char* text) {
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text, SDL_Color{255, 255, 255, 255});
    if (!surface)
        return {};
    std::vector<uint32_t> pixels;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
        pixels.insert(pixels.end(), row, row + surface->w);
    }
    pixels.push_back(uint32_t(surface->w));
    SDL_FreeSurface(surface);
    return pixels;
}

TEST(FontLibraryTest, OneFontAFaceDrawsEverySizeAsAFontOpenedAtIt) {
    engine::Paths::SetAssetFolder(DECANT_TEST_ASSETS_DIR);
    engine::FontLibrary fonts;
    ASSERT_TRUE(fonts.Load());
    const uint64_t opened = fonts.OpenedCount();
    // A page scaling in from 0 to full size asks for every size on the way: no font opens.
    for (int size = 1; size <= 120; ++size)
        ASSERT_NE(fonts.Get(engine::FontFace::Text, size), nullptr) << size;
    EXPECT_EQ(fonts.OpenedCount(), opened);
    EXPECT_EQ(fonts.OpenFontCount(), 2u);
    // Back and forth between sizes and faces, each as a font opened at that size alone draws it
    // (Latin, CJK and an icon).
    struct Case {
        engine::FontFace face;
        int size;
        const char* text;
    };
    const Case cases[] = {{engine::FontFace::Text, 40, "Level 12"},
                          {engine::FontFace::Text, 23, "\xE5\x85\xB3\xE5\x8D\xA1 7"},
                          {engine::FontFace::Icon, 50, "\uF0E2"},
                          {engine::FontFace::Text, 40, "Level 12"},
                          {engine::FontFace::Text, 97, "Wg"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + " " + c.text);
        // Opened straight from the file at that size, with the library's hinting.
        const std::string path =
            std::string(DECANT_TEST_ASSETS_DIR) + "/" +
            (c.face == engine::FontFace::Icon ? engine::FontLibrary::kIconFontPath
                                              : engine::FontLibrary::kTextFontPath);
        TTF_Font* fresh = TTF_OpenFontIndex(path.c_str(), c.size, 0);
        ASSERT_NE(fresh, nullptr) << path;
        TTF_SetFontHinting(fresh, TTF_HINTING_LIGHT);
        const std::vector<uint32_t> expected = Rendered(fresh, c.text);
        const int height = TTF_FontHeight(fresh);
        TTF_CloseFont(fresh);
        ASSERT_FALSE(expected.empty());
        TTF_Font* font = fonts.Get(c.face, c.size);
        EXPECT_EQ(TTF_FontHeight(font), height);
        EXPECT_EQ(Rendered(font, c.text), expected);
    }
    EXPECT_EQ(fonts.OpenedCount(), opened);
}

}  // namespace
