#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace {

using engine::Rect;
using engine::Vec2;

struct ScreenCase {
    Vec2 screen;
    float scale;
    Vec2 canvasSize;
    Rect area;  // the canvas on screen, pixels
};

class CanvasTest : public uitest::UiTest {};

TEST_F(CanvasTest, ScalesTheReferenceCanvasToTheWindow) {
    const ScreenCase cases[] = {
        // 9:16 exactly: a plain half-size scale.
        {{540, 960}, 0.5f, {1080, 1920}, {0, 0, 540, 960}},
        // A tall phone: scaled by width, the canvas grows in height.
        {{1080, 2400}, 1.0f, {1080, 2400}, {0, 0, 1080, 2400}},
        // A landscape desktop window: scaled by height, letter-boxed sideways.
        {{1920, 1080}, 0.5625f, {1080, 1920}, {656.25f, 0, 607.5f, 1080}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
        canvas->SetScreenSize(c.screen);
        EXPECT_FLOAT_EQ(canvas->ScaleFactor(), c.scale);
        EXPECT_FLOAT_EQ(canvas->size().x, c.canvasSize.x);
        EXPECT_FLOAT_EQ(canvas->size().y, c.canvasSize.y);
        Rect area = canvas->ScreenArea();
        EXPECT_FLOAT_EQ(area.x, c.area.x);
        EXPECT_FLOAT_EQ(area.w, c.area.w);
        EXPECT_FLOAT_EQ(area.h, c.area.h);

        // Canvas origin bottom-left, screen origin top-left.
        Vec2 bottomLeft = canvas->CanvasToScreen({0, 0});
        EXPECT_FLOAT_EQ(bottomLeft.x, c.area.x);
        EXPECT_FLOAT_EQ(bottomLeft.y, c.screen.y);
        Vec2 topRight = canvas->CanvasToScreen(c.canvasSize);
        EXPECT_FLOAT_EQ(topRight.x, c.area.x + c.area.w);
        EXPECT_NEAR(topRight.y, 0, 1e-3f);
        Vec2 back = canvas->ScreenToCanvas({c.screen.x / 2, 10});
        EXPECT_NEAR(back.x, 540, 1e-3f);
        EXPECT_NEAR(back.y, c.canvasSize.y - 10 / c.scale, 1e-2f);
    }
}

TEST_F(CanvasTest, WindowFillingWidgetsCoverTheSideBarsWhileContentKeepsTheColumn) {
    auto* page = AddPage("Page");
    auto* scrim = page->AddChild<engine::Image>("scrim");
    scrim->SetLayout(engine::RectLayout::Stretch());
    scrim->SetFillsWindow(true);
    scrim->SetRaycastTarget(true);
    auto* panel = page->AddChild<engine::Image>("panel");
    panel->SetLayout(engine::RectLayout::Stretch(100, 0, 100, 0));
    bool worldTapped = false;
    canvas->input().SetWorldReceiver([&](Vec2) { worldTapped = true; });

    // The last size is a live resize of the same canvas from the first.
    for (Vec2 screen : {Vec2{540, 960}, Vec2{540, 1170}, Vec2{1280, 800}, Vec2{800, 600}}) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        canvas->SetScreenSize(screen);
        Rect covered = *scrim->ScreenRect();
        EXPECT_NEAR(covered.x, 0, 1e-2f);
        EXPECT_NEAR(covered.y, 0, 1e-2f);
        EXPECT_NEAR(covered.w, screen.x, 1e-2f);
        EXPECT_NEAR(covered.h, screen.y, 1e-2f);
        Rect column = canvas->ScreenArea();
        Rect content = *panel->ScreenRect();
        EXPECT_NEAR(content.x, column.x + 100 * canvas->ScaleFactor(), 1e-2f);
        EXPECT_NEAR(content.w, column.w - 200 * canvas->ScaleFactor(), 1e-2f);

        // A tap in the far left corner lands on the scrim, not on the board below.
        worldTapped = false;
        EXPECT_EQ(canvas->input().Raycast({1, screen.y / 2}), scrim);
        canvas->input().Tap({1, screen.y / 2});
        EXPECT_FALSE(worldTapped);
    }
}

TEST_F(CanvasTest, DrawingAdoptsTheOutputSizeAndMapsTheSubtreeToScreen) {
    auto* scrim = AddPage("Page")->AddChild<engine::Image>("scrim");
    scrim->SetLayout(engine::RectLayout::Stretch());
    auto* banner = canvas->AddChild<engine::Image>("banner");
    banner->SetLayout({{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, engine::Canvas::kBannerHeight}});

    uitest::ClipRecordingRenderer renderer({1920, 1080});
    Draw(renderer);
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5625f);
    ASSERT_EQ(renderer.geometry.size(), 2u);
    Rect full = uitest::Bounds(renderer.geometry[0]);
    EXPECT_NEAR(full.x, 656.25f, 0.01f);
    EXPECT_NEAR(full.w, 607.5f, 0.01f);
    EXPECT_NEAR(full.h, 1080, 0.01f);
    Rect strip = uitest::Bounds(renderer.geometry[1]);
    EXPECT_NEAR(strip.y, 1080 - 160 * 0.5625f, 0.01f);  // the banner strip hugs the bottom
    EXPECT_NEAR(strip.h, 160 * 0.5625f, 0.01f);
}

TEST_F(CanvasTest, TextPixelSizeFollowsCanvasAndNodeScale) {
    auto* page = AddPage("Page");
    auto* label = page->AddChild<engine::Text>("label", "Level 12");
    label->SetLayout(engine::RectLayout::Anchored({0.5f, 0.5f}, {0, 0}, {400, 100}));
    label->SetFontSize(44);
    label->SetShadow(engine::Color::Black().WithAlpha(0.5f), 4);

    // At rest the text is rendered at its exact size; a scaled page draws a rendering at the
    // canvas's size (or sqrt(2)^n of it when grown) scaled to fit, so an animation passing every
    // size renders few.
    struct Case {
        float pageScale;
        float pixelSize;  // rendered at
        float scale;      // drawn at that times this
        Rect rect;
    };
    const float root2 = std::sqrt(2.0f);
    const Case cases[] = {
        {1, 22, 1, {170, 455, 200, 50}},
        {1.0004f, 22 * 1.0004f, 1, {169.96f, 454.99f, 200.08f, 50.02f}},  // rounding, not a scale
        {0.5f, 22, 0.5f, {220, 467.5f, 100, 25}},
        {0.1f, 22, 0.1f, {260, 477.5f, 20, 5}},
        {1.2f, 22 * root2, 1.2f / root2, {150, 450, 240, 60}},
        {1.5f, 44, 0.75f, {120, 442.5f, 300, 75}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "page scale " << c.pageScale);
        page->SetLocalScale({c.pageScale, c.pageScale});
        uitest::ClipRecordingRenderer renderer({540, 960});
        Draw(renderer);
        ASSERT_EQ(renderer.texts.size(), 1u);
        const auto& drawn = renderer.texts[0];
        EXPECT_NEAR(drawn.style.pixelSize, c.pixelSize, 1e-3f);
        EXPECT_NEAR(drawn.style.scale, c.scale, 1e-4f);
        EXPECT_NEAR(drawn.style.shadowOffset, 4 * c.pixelSize / 44, 1e-3f);
        EXPECT_NEAR(drawn.rect.x, c.rect.x, 0.01f);
        EXPECT_NEAR(drawn.rect.y, c.rect.y, 0.01f);
        EXPECT_NEAR(drawn.rect.w, c.rect.w, 0.01f);
        EXPECT_NEAR(drawn.rect.h, c.rect.h, 0.01f);
    }

    // Fully closed, or too small to show a glyph: nothing is drawn.
    for (float closed : {0.0f, 0.02f}) {
        page->SetLocalScale({closed, closed});
        uitest::ClipRecordingRenderer renderer({540, 960});
        Draw(renderer);
        EXPECT_TRUE(renderer.texts.empty()) << closed;
    }
}

TEST_F(CanvasTest, PreferredTextSizeIsInCanvasUnits) {
    auto* label = AddPage("Page")->AddChild<engine::Text>("coins", "12345");
    label->SetFontSize(40);
    uitest::ClipRecordingRenderer renderer({540, 960});  // 20 px glyphs, 10 px wide each
    Vec2 size = label->PreferredSize(renderer);
    EXPECT_FLOAT_EQ(size.x, 100);
    EXPECT_FLOAT_EQ(size.y, 40);
}

TEST(TextIcon, EncodesCodePointsAsUtf8) {
    EXPECT_EQ(engine::Text::Icon(0xF0E2), "\xEF\x83\xA2");  // Font Awesome undo
    EXPECT_EQ(engine::Text::Icon('A'), "A");
    EXPECT_EQ(engine::Text::Icon(0xE9), "\xC3\xA9");
    EXPECT_EQ(engine::Text::Icon(0x1F600), "\xF0\x9F\x98\x80");
    EXPECT_EQ(engine::Text::Icon(0xD800), "\xEF\xBF\xBD");  // a lone surrogate is no character
}

}  // namespace
