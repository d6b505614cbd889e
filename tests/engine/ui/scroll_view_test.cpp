#include "engine/ui/scroll_view.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "ui_fixture.h"

namespace {

using engine::RectLayout;
using engine::Vec2;

// A list of 800 x 1200 in a view of 800 x 400 at the canvas centre; 540 x 960 window (half scale).
class ScrollViewTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        view = AddPage("Shop")->AddChild<engine::ScrollView>("scroll");
        view->SetLayout(RectLayout::Anchored({0.5f, 0.5f}, {0, 0}, {800, 400}));
        view->SetContentSize({800, 1200});
        item = view->content()->AddChild<engine::Button>("btnGet");
        item->SetLayout(RectLayout::Anchored({0, 1}, {400, -100}, {300, 150}));
        item->onClick.AddListener([this] { ++clicks; });
    }

    float ContentY() const { return view->content()->anchoredPosition().y; }

    engine::ScrollView* view = nullptr;
    engine::Button* item = nullptr;
    int clicks = 0;
};

TEST_F(ScrollViewTest, DragScrollsWithinBoundsAndDoesNotClick) {
    auto& input = canvas->input();
    Vec2 start = CentreOf(*item);
    input.PointerDown(start);
    input.PointerMove(start + Vec2{0, -8});  // 16 units: still a tap
    EXPECT_TRUE(item->pressed());
    EXPECT_FLOAT_EQ(ContentY(), 0);
    input.PointerMove(start + Vec2{0, -100});  // 200 units up: the list follows the finger
    EXPECT_FALSE(item->pressed());
    EXPECT_FLOAT_EQ(ContentY(), 200);
    EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 0.75f);
    input.PointerMove(start + Vec2{-60, -1000});  // past the end, and sideways on a vertical list
    EXPECT_FLOAT_EQ(ContentY(), 800);
    EXPECT_FLOAT_EQ(view->content()->anchoredPosition().x, 0);
    input.PointerMove(start + Vec2{0, 300});  // past the top
    EXPECT_FLOAT_EQ(ContentY(), 0);
    input.PointerUp(start + Vec2{0, 300});
    EXPECT_EQ(clicks, 0);

    // A tap with a small wobble still clicks the item.
    input.PointerDown(start);
    input.PointerMove(start + Vec2{3, 4});
    input.PointerUp(start + Vec2{3, 4});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollViewTest, ReleasedDragGlidesOnSlowsDownAndStopsAtTheEnd) {
    auto& input = canvas->input();
    Vec2 p = CentreOf(*item);
    input.PointerDown(p);
    for (int i = 0; i < 6; ++i) {
        p.y -= 30;  // 60 units a frame: 3600 units/s
        input.PointerMove(p);
        Step();
    }
    input.PointerUp(p);
    float released = ContentY();
    EXPECT_GT(view->velocity().y, 2000);
    Step();
    EXPECT_GT(ContentY(), released);  // glides on
    float speedAfterOneFrame = view->velocity().y;
    StepSeconds(0.25);
    EXPECT_LT(view->velocity().y, speedAfterOneFrame);
    StepSeconds(3);
    EXPECT_FLOAT_EQ(ContentY(), 800);  // stopped at the end, not beyond
    EXPECT_FLOAT_EQ(view->velocity().y, 0);

    // A new press stops a glide at once.
    view->SetVerticalNormalizedPosition(0.5f);
    input.PointerDown(CentreOf(*view));
    input.PointerMove(CentreOf(*view) + Vec2{0, 100});
    input.PointerUp(CentreOf(*view) + Vec2{0, 100});
    Step();
    input.PointerDown(CentreOf(*view));
    EXPECT_FLOAT_EQ(view->velocity().y, 0);
}

TEST_F(ScrollViewTest, NormalizedPositionRoundTripsAndShrinkingContentSettles) {
    view->SetNormalizedPosition({0.3f, 0.25f});
    EXPECT_NEAR(view->verticalNormalizedPosition(), 0.25f, 1e-5f);
    EXPECT_NEAR(ContentY(), 600, 1e-3f);
    EXPECT_FLOAT_EQ(view->horizontalNormalizedPosition(), 0);  // content no wider than the view

    view->SetContentSize({800, 300});  // now fits: back to the top on the next frame
    Step();
    EXPECT_FLOAT_EQ(ContentY(), 0);
    EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 1);
}

}  // namespace

namespace {

// A mouse wheel or a two-finger trackpad scroll over the list, also over one of its buttons,
// scrolls it within bounds; elsewhere it does nothing.
TEST_F(ScrollViewTest, TheWheelScrollsTheListUnderThePointer) {
    auto& input = canvas->input();
    auto wheel = [&](Vec2 at, Vec2 notches) {
        input.HandleEvent({engine::PlatformEvent::Kind::Scroll, at, notches});
    };
    const Vec2 overItem = CentreOf(*item);
    wheel(overItem, {0, -1});  // toward the user: further down the list
    EXPECT_FLOAT_EQ(ContentY(), engine::ScrollView::kWheelStep);
    wheel(overItem, {0, -0.5f});  // a trackpad's fraction of a notch
    EXPECT_FLOAT_EQ(ContentY(), 1.5f * engine::ScrollView::kWheelStep);
    wheel(CentreOf(*view), {0, -20});
    EXPECT_FLOAT_EQ(ContentY(), 800) << "stops at the end";
    wheel(overItem, {0, 20});
    EXPECT_FLOAT_EQ(ContentY(), 0) << "and at the top";
    wheel({5, 5}, {0, -1});
    EXPECT_FLOAT_EQ(ContentY(), 0) << "outside the list";
    wheel(overItem, {3, 0});
    EXPECT_FLOAT_EQ(view->content()->anchoredPosition().x, 0) << "a vertical list";
    EXPECT_EQ(clicks, 0);

    // A sideways list: the usual wheel turns it, down showing what lies to the right.
    view->SetVertical(false);
    view->SetHorizontal(true);
    view->SetContentSize({1600, 400});
    wheel(CentreOf(*view), {0, -1});
    EXPECT_FLOAT_EQ(view->content()->anchoredPosition().x, -engine::ScrollView::kWheelStep);
    wheel(CentreOf(*view), {2, 0});
    EXPECT_FLOAT_EQ(view->content()->anchoredPosition().x, -3 * engine::ScrollView::kWheelStep)
        << "a sideways scroll, as it comes";
}

}  // namespace
