/*
 * Draws small widget trees into a recording renderer and checks the vertices, text alpha and clip
 * rectangles it received, without any real pixels. Each test builds its tree under one stretched
 * page, calls Draw and then reads the recorded calls by index, so the expectations depend on the
 * tree being drawn in child order. The canvas is set to 1080 x 1920 before the page is added,
 * which lets expected rectangles be written straight in pixels.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace {

using engine::Image;
using engine::Rect;
using engine::RectLayout;
using engine::Vec2;
using Fake = testsupport::RecordingRenderer::FakeTexture;

void ExpectRectNear(const Rect& actual, const Rect& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.w, expected.w, tolerance);
    EXPECT_NEAR(actual.h, expected.h, tolerance);
}

// Drawn at scale 1: canvas units are pixels, only y is flipped.
class WidgetDrawTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas->SetScreenSize({1080, 1920});
        page = AddPage("Page");
    }

    // The anchor is the page's bottom-left corner, so centre is a canvas point with y up. A 400 x
    // 400 image at (540, 960) covers x 340 to 740 and, on screen, y 760 to 1160.
    Image* AddImage(const char* name, Vec2 centre, Vec2 size) {
        auto* image = page->AddChild<Image>(name);
        image->SetLayout(RectLayout::Anchored({0, 0}, centre, size));
        return image;
    }

    engine::Widget* page = nullptr;
    // Built with the same size as the canvas's screen, so both agree on the pixel space.
    uitest::ClipRecordingRenderer renderer{{1080, 1920}};
};

TEST_F(WidgetDrawTest, CanvasGroupAlphaMultipliesEveryDescendant) {
    auto* outer = page->AddChild<engine::CanvasGroup>("outer");
    auto* inner = outer->AddChild<engine::CanvasGroup>("inner");
    outer->SetAlpha(0.5f);
    inner->SetAlpha(0.5f);
    auto* image = inner->AddChild<Image>("panel");
    image->SetColor(engine::Color::Hex("#FFFFFF").WithAlpha(0.8f));
    auto* label = inner->AddChild<engine::Text>("title", "Shop");
    AddImage("outside", {100, 100}, {50, 50});

    Draw(renderer);
    ASSERT_EQ(renderer.geometry.size(), 2u);
    // The two groups give 0.5 * 0.5 = 0.25, and the image's own 0.8 makes that 0.2. Images carry
    // the product in their vertex colours, while text receives the group alpha as a separate
    // argument. The second call is the image outside the groups, which keeps its full alpha.
    for (auto& v : renderer.geometry[0].vertices)
        EXPECT_NEAR(v.color.a, 0.2f, 1e-5f);
    for (auto& v : renderer.geometry[1].vertices)
        EXPECT_FLOAT_EQ(v.color.a, 1);
    ASSERT_EQ(renderer.texts.size(), 1u);
    EXPECT_FLOAT_EQ(renderer.texts[0].alpha, 0.25f);
    EXPECT_EQ(renderer.texts[0].text, label->text());

    outer->SetAlpha(2);  // clamped
    EXPECT_FLOAT_EQ(outer->alpha(), 1);
}

TEST_F(WidgetDrawTest, ImageModesCoverTheirRect) {
    auto wide = std::make_shared<Fake>(100, 50);
    struct Case {
        const char* name;
        bool sprite;
        engine::ImageType type;
        bool preserveAspect;
        float radius;
        float fill;
        Rect expected;  // screen bounds; the image is 400 x 400 around (540, 960)
        float uvMaxX;
    };
    // A fill below 1 keeps the left part: 0.25 of 400 is 100 pixels wide. For a sprite the texture
    // is cut along with the shape, so half a fill ends at u 0.5 instead of squeezing the whole
    // picture in. The 100 x 50 sprite fitted into 400 x 400 becomes 400 x 200, centred at y 860.
    // uvMaxX is read only for rows with a sprite.
    const Case cases[] = {
        {"colour rect", false, engine::ImageType::Simple, false, 0, 1, {340, 760, 400, 400}, 0},
        {"rounded, a quarter filled",
         false,
         engine::ImageType::Simple,
         false,
         60,
         0.25f,
         {340, 760, 100, 400},
         0},
        {"sprite stretched, half filled",
         true,
         engine::ImageType::Simple,
         false,
         0,
         0.5f,
         {340, 760, 200, 400},
         0.5f},
        {"sprite fitted", true, engine::ImageType::Simple, true, 0, 1, {340, 860, 400, 200}, 1},
        {"sliced", true, engine::ImageType::Sliced, false, 0, 1, {340, 760, 400, 400}, 1},
        {"tiled", true, engine::ImageType::Tiled, false, 0, 1, {340, 760, 400, 400}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* image = AddImage(c.name, {540, 960}, {400, 400});
        if (c.sprite)
            image->SetSprite(wide);
        image->SetType(c.type);
        image->SetSpriteBorder({10, 10, 10, 10});
        image->SetPreserveAspect(c.preserveAspect);
        image->SetCornerRadius(c.radius);
        image->SetFillAmount(c.fill);
        // Drops the calls of the previous case, so index 0 is this image.
        renderer.Reset();
        Draw(renderer);
        ASSERT_EQ(renderer.geometry.size(), 1u);
        auto& call = renderer.geometry[0];
        EXPECT_EQ(call.texture, c.sprite ? wide.get() : nullptr);
        // Soft vector edges reach about a pixel beyond the shape.
        // Rounded shapes fade out over a pixel past each edge; the others are exact.
        ExpectRectNear(uitest::Bounds(call), c.expected, c.radius > 0 ? 2.5f : 0.01f);
        if (c.sprite) {
            float uvMax = 0;
            for (auto& v : call.vertices)
                uvMax = std::max(uvMax, v.uv.x);
            EXPECT_NEAR(uvMax, c.uvMaxX, 1e-4f);
        }
        // The image stays in the page, so it is switched off; otherwise the next case would record
        // two calls and fail the count.
        image->SetActive(false);
    }
}

// Being invisible and being hit are separate: a clear colour or a fill of 0 produces no geometry,
// yet the raycast still returns the clear image.
TEST_F(WidgetDrawTest, ClearImageDrawsNothingButStillTakesThePointer) {
    auto* hitArea = AddImage("hitArea", {540, 960}, {300, 300});
    hitArea->SetColor(engine::Color::Clear());
    auto* empty = AddImage("empty", {100, 100}, {100, 100});
    empty->SetFillAmount(0);
    Draw(renderer);
    EXPECT_TRUE(renderer.geometry.empty());
    EXPECT_EQ(canvas->input().Raycast(Screen({540, 960})), hitArea);
}

TEST_F(WidgetDrawTest, ScrollViewClipsItsChildrenAndRestoresTheClip) {
    auto* view = page->AddChild<engine::ScrollView>("scroll");
    view->SetLayout(RectLayout::Anchored({0, 0}, {540, 960}, {800, 400}));
    view->SetColor(engine::Color::Hex("#FFFFFF"));  // its background is not clipped by itself
    auto* item = view->content()->AddChild<Image>("item");
    item->SetLayout(RectLayout::Anchored({0, 1}, {400, -100}, {700, 150}));
    auto* inner = view->content()->AddChild<engine::ScrollView>("inner");
    // Its centre lands at canvas x 140 + 700 = 840, so it spans 640 to 1040 and sticks out 100
    // units past the outer view's right edge at 940.
    inner->SetLayout(RectLayout::Anchored({0, 1}, {700, -200}, {400, 100}));
    auto* innerItem = inner->content()->AddChild<engine::Text>("label", "x");
    innerItem->SetLayout(RectLayout::Stretch());
    AddImage("after", {100, 100}, {50, 50});

    const Rect screenClip{0, 0, 1000, 1920};  // an outer clip already in force
    renderer.SetClip(screenClip);
    // Forgets the record of the outer clip but leaves the clip itself in force, so the count below
    // covers only what Draw does.
    renderer.clipCalls.clear();
    Draw(renderer);

    const Rect viewArea{140, 760, 800, 400};
    // Background, item and the image after the view. The inner view has no colour set and adds no
    // geometry.
    ASSERT_EQ(renderer.geometry.size(), 3u);
    EXPECT_EQ(renderer.geometryClips[0], screenClip);  // the background
    EXPECT_EQ(renderer.geometryClips[1], viewArea);    // the item
    EXPECT_EQ(renderer.geometryClips[2], screenClip);  // drawn after the view: restored
    // The inner view pokes out to the right: its children are clipped by both views.
    ASSERT_EQ(renderer.textClips.size(), 1u);
    // The inner area 640..1040 cut at 940 leaves a width of 300; the height of 100 lies wholly
    // inside the outer view.
    ExpectRectNear(*renderer.textClips[0], {640, 910, 300, 100}, 1e-3f);
    // Each of the two views sets its clip and puts the former one back, hence four calls, the last
    // of which restores the outer clip.
    ASSERT_EQ(renderer.clipCalls.size(), 4u);
    EXPECT_EQ(renderer.clipCalls.back(), screenClip);
}

}  // namespace
