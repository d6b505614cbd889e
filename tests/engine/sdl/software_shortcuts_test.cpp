// The software renderer's shortcuts leave the picture exactly as SDL's own drawing would: a
// scaled text stretched through the kept scratch surface, and a clear held back until the next
// drawing shows whether anything of it stays visible.
#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/shapes.h"
#include "renderer_fixture.h"

namespace {

using engine::Color;
using engine::Rect;
using engine::TextStyle;
using rendertest::OffscreenTest;

size_t Differing(const engine::PixelImage& a, const engine::PixelImage& b) {
    size_t count = 0;
    for (size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i)
        count += a.pixels[i] != b.pixels[i];
    return count + (a.pixels.size() != b.pixels.size() ? 1 : 0);
}

class SoftwareShortcutsTest : public OffscreenTest {
protected:
    void SetUp() override {
        OffscreenTest::SetUp();
        std::string error;
        ASSERT_TRUE(renderer->LoadFonts(&error)) << error;
    }
};

TEST_F(SoftwareShortcutsTest, AScaledTextHasTheSamePixelsAsSdlsOwnScaledCopy) {
    struct Case {
        const char* name;
        float scale, alpha;
        Rect rect;
        bool shadow;
        std::optional<Rect> clip;
    };
    const Case cases[] = {
        {"larger, opaque", 1.37f, 1, {10, 40, 180, 60}, false, std::nullopt},
        {"smaller, faded", 0.71f, 0.6f, {10, 40, 180, 60}, false, std::nullopt},
        {"with its shadow", 1.12f, 1, {10, 40, 180, 60}, true, std::nullopt},
        {"over the left edge", 1.5f, 0.8f, {-120, 40, 180, 60}, true, std::nullopt},
        {"over the bottom edge", 1.25f, 1, {10, 170, 180, 60}, false, std::nullopt},
        {"inside a clip", 1.2f, 1, {10, 40, 180, 60}, false, Rect{0, 0, 200, 200}},
        {"cut by a clip", 1.2f, 1, {10, 40, 180, 60}, false, Rect{60, 50, 70, 30}},
    };
    SDL_Renderer* native = renderer->native();
    SDL_Texture* target =
        SDL_CreateTexture(native, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kSize, kSize);
    ASSERT_TRUE(target) << SDL_GetError();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextStyle style;
        style.pixelSize = 30;
        style.scale = c.scale;
        if (c.shadow) {
            style.shadowColor = Color(0, 0, 0, 0.8f);
            style.shadowOffset = 3;
        }
        auto draw = [&] {
            renderer->Clear(kBackground);
            renderer->SetClip(c.clip);
            // Twice: the second copy finds its pixels kept and its scratch surface grown.
            renderer->DrawText("Tap this bottle", style, c.rect, c.alpha);
            renderer->DrawText("Tap this bottle", style, c.rect, c.alpha);
            renderer->SetClip(std::nullopt);
            return Pixels();
        };
        const engine::PixelImage ours = draw();
        // Into a target texture the renderer has no surface of its own to draw on: SDL copies.
        ASSERT_EQ(SDL_SetRenderTarget(native, target), 0) << SDL_GetError();
        const engine::PixelImage sdls = draw();
        SDL_SetRenderTarget(native, nullptr);
        EXPECT_GT(Inked(ours, {0, 0, kSize, kSize}), 20) << "the text is drawn";
        EXPECT_EQ(Differing(ours, sdls), 0u);
    }
    SDL_DestroyTexture(target);
}

TEST_F(SoftwareShortcutsTest, AHeldClearShowsWhereverTheNextDrawingLeavesItVisible) {
    const Color stale = Color::Hex("#C03030"), cleared = Color::Hex("#2040A0");
    const Color cover = Color::Hex("#30B050");
    const Rect whole{0, 0, kSize, kSize};
    struct Case {
        const char* name;
        Rect rect;
        Color color;
        std::optional<Rect> clip;
        int x, y;        // a pixel to look at
        Color expected;  // what it must show, blended from the clear where the shape lets it
    };
    const Case cases[] = {
        {"a small shape", {20, 20, 40, 40}, cover, std::nullopt, 150, 150, cleared},
        {"a whole translucent cover", whole, cover.WithAlpha(0.5f), std::nullopt, 100, 100,
         Color((cleared.r + cover.r) / 2, (cleared.g + cover.g) / 2, (cleared.b + cover.b) / 2)},
        {"a whole cover under a clip", whole, cover, Rect{0, 0, 100, 100}, 150, 150, cleared},
        {"a cover short of one edge",
         {0, 0, kSize, kSize - 10},
         cover,
         std::nullopt,
         100,
         195,
         cleared},
        {"a whole opaque cover", whole, cover, std::nullopt, 100, 100, cover},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        renderer->Clear(stale);
        engine::FillRect(Context(), {}, {0, 0, kSize, kSize}, stale);
        Pixels();  // the stale picture is on the surface
        renderer->Clear(cleared);
        renderer->SetClip(c.clip);
        engine::FillRect(Context(), {}, c.rect, c.color);
        renderer->SetClip(std::nullopt);
        EXPECT_TRUE(rendertest::PixelNear(Pixels(), c.x, c.y, c.expected, 2));
    }
    // Nothing drawn after it: reading the pixels draws it.
    renderer->Clear(stale);
    Pixels();
    renderer->Clear(cleared);
    EXPECT_TRUE(rendertest::PixelNear(Pixels(), 5, 5, cleared, 0));
}

}  // namespace
