#include <gtest/gtest.h>

#include "engine/ui/widget.h"
#include "ui_fixture.h"

namespace {

using engine::Rect;
using engine::RectLayout;
using engine::Vec2;
using engine::Widget;

void ExpectRectNear(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.w, expected.w, 1e-3f);
    EXPECT_NEAR(actual.h, expected.h, 1e-3f);
}

void ExpectVecNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

struct LayoutCase {
    const char* name;
    RectLayout layout;
    Rect expected;  // in the parent's space; the parent is 400 x 200 around its centre
};

class RectTransformTest : public uitest::UiTest {};

TEST_F(RectTransformTest, RectInParentFollowsAnchorsPivotAndOffsets) {
    const LayoutCase cases[] = {
        {"point at centre",
         RectLayout::Anchored({0.5f, 0.5f}, {0, 0}, {100, 50}),
         {-50, -25, 100, 50}},
        {"point at top-left corner",
         RectLayout::Anchored({0, 1}, {10, -20}, {100, 50}, {0, 1}),
         {-190, 30, 100, 50}},
        {"right edge, pivot top-right",
         RectLayout::Anchored({1, 0.5f}, {0, 0}, {80, 60}, {1, 1}),
         {120, -60, 80, 60}},
        {"stretch with insets", RectLayout::Stretch(10, 20, 30, 40), {-190, -80, 360, 140}},
        {"stretched along the bottom",
         {{0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {-20, 30}},
         {-190, -95, 380, 30}},
        {"stretch, pivot bottom-left, shifted",
         {{0, 0}, {1, 1}, {0, 0}, {5, 5}, {0, 0}},
         {-195, -95, 400, 200}},
    };
    auto* parent = AddPage("Page")->AddChild<Widget>("parent");
    parent->SetLayout(RectLayout::Anchored({0.5f, 0.5f}, {0, 0}, {400, 200}));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* w = parent->AddChild<Widget>(c.name);
        w->SetLayout(c.layout);
        ExpectRectNear(w->rect(), c.expected);
        ExpectVecNear(w->anchoredPosition(), c.layout.anchoredPosition);
        // The node sits at the pivot, so the pivot is where rotation and scale apply.
        Vec2 pivotPoint{c.expected.x + c.expected.w * c.layout.pivot.x,
                        c.expected.y + c.expected.h * c.layout.pivot.y};
        ExpectVecNear(w->localPosition().xy(), pivotPoint);
    }
}

TEST_F(RectTransformTest, NestedWidgetsReachWorldAndScreenAndFollowTheirParents) {
    auto* page = AddPage("Page");
    auto* panel = page->AddChild<Widget>("panel");
    panel->SetLayout(RectLayout::Anchored({0.5f, 1}, {0, -100}, {600, 400}, {0.5f, 1}));
    auto* button = panel->AddChild<Widget>("btn");
    button->SetLayout(RectLayout::Anchored({1, 0}, {-20, 20}, {140, 140}, {1, 0}));

    auto corners = button->WorldCorners();  // bottom-left, top-left, top-right, bottom-right
    ExpectVecNear(corners[0], {680, 1440});
    ExpectVecNear(corners[2], {820, 1580});
    ExpectRectNear(*button->ScreenRect(), {340, 170, 70, 70});  // 540 x 960: half scale, y down

    // A taller phone grows the canvas; the panel keeps to the top edge and carries the button.
    canvas->SetScreenSize({1080, 2400});
    ExpectVecNear(button->WorldCorners()[0], {680, 1920});
    EXPECT_FLOAT_EQ(button->anchoredPosition().x, -20);

    // A page's scale applies around its pivot (the canvas centre) to the whole subtree.
    canvas->SetScreenSize({540, 960});
    page->SetLocalScale({0.5f, 0.5f});
    ExpectVecNear(button->WorldCorners()[0], {540 + 140 * 0.5f, 960 + 480 * 0.5f});
}

TEST_F(RectTransformTest, MovingTheNodeMovesTheAnchoredPositionAndSurvivesAResize) {
    auto* w = AddPage("Page")->AddChild<Widget>("top");
    w->SetLayout(RectLayout::Anchored({0.5f, 1}, {0, -50}, {100, 100}));
    w->SetLocalPosition(w->localPosition() + engine::Vec3{30, -10, 0});  // as a move tween does
    ExpectVecNear(w->anchoredPosition(), {30, -60});
    canvas->SetScreenSize({1080, 2400});
    ExpectVecNear(w->localPosition().xy(), {30, 2400 / 2.0f - 60});
}

TEST_F(RectTransformTest, PlainNodesPassTheRectThroughAndSetSizeRespectsAnchors) {
    auto* panel = AddPage("Page")->AddChild<Widget>("panel");
    panel->SetLayout(RectLayout::Anchored({0.5f, 0.5f}, {0, 0}, {300, 200}));
    auto* group = panel->AddChild<engine::Node>("group");
    auto* fill = group->AddChild<Widget>("fill");
    fill->SetLayout(RectLayout::Stretch());
    ExpectRectNear(fill->rect(), panel->localRect());

    fill->SetSize({250, 150});  // stretched anchors: the delta is what differs from the parent
    ExpectVecNear(fill->sizeDelta(), {-50, -50});
    panel->SetSizeDelta({500, 400});
    ExpectVecNear(fill->size(), {450, 350});
}

TEST_F(RectTransformTest, ReparentingKeepsTheAnchoredOrTheWorldPosition) {
    auto* from = AddPage("From");
    auto* to = AddPage("To")->AddChild<Widget>("corner");
    to->SetLayout(RectLayout::Anchored({1, 1}, {-100, -100}, {200, 200}, {1, 1}));
    auto* coin = from->AddChild<Widget>("coin");
    coin->SetLayout(RectLayout::Anchored({0, 0}, {30, 40}, {80, 80}));
    Vec2 before = coin->WorldCorners()[0];

    coin->SetParent(to, /*worldPositionStays=*/true);  // a flying coin handed to its target
    canvas->RefreshLayout();
    ExpectVecNear(coin->WorldCorners()[0], before);

    coin->SetParent(from);  // keeps its place relative to the new parent's anchors
    coin->SetAnchoredPosition({30, 40});
    coin->SetParent(to);
    canvas->RefreshLayout();
    ExpectVecNear(coin->anchoredPosition(), {30, 40});
    ExpectVecNear(coin->rect().Center(), {-200 + 30, -200 + 40});
}

}  // namespace
