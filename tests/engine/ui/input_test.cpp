/*
 * Drives the canvas input with taps and separate pointer events, and checks which widget or world
 * receiver gets them. InputTest records button clicks by name and unclaimed presses by position,
 * so a test can tell a click, a swallowed press and a press that fell through apart. Most
 * positions are canvas units from the bottom-left, turned into screen pixels before they reach the
 * input. The later tests click widgets by their node path and check the reason reported when the
 * path cannot be clicked.
 */
#include "engine/ui/input.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace {

using engine::Button;
using engine::RectLayout;
using engine::Vec2;

// Both logs start empty for each test, because googletest builds a new fixture object every time.
// A swallowed press shows as no entry in either log.
class InputTest : public uitest::UiTest {
protected:
    void SetUp() override {
        // The base set-up has to come first, since the receiver is installed on its canvas.
        UiTest::SetUp();
        canvas->input().SetWorldReceiver([this](Vec2 p) { worldTaps.push_back(p); });
    }

    // A button that logs its clicks as "<name>".
    Button* AddButton(engine::Node* parent, const std::string& name, Vec2 centre,
                      Vec2 size = {200, 200}) {
        auto* b = parent->AddChild<Button>(name);
        // The anchor is the parent's bottom-left corner, so centre is in the parent's own
        // coordinates, not the canvas's, when buttons are nested.
        b->SetLayout(RectLayout::Anchored({0, 0}, centre, size));
        b->onClick.AddListener([this, name] { clicks.push_back(name); });
        return b;
    }

    // Input takes screen pixels with the origin at the top-left; tests that call it directly must
    // convert canvas points in the same way.
    void Tap(Vec2 canvasPoint) { canvas->input().Tap(Screen(canvasPoint)); }

    std::vector<std::string> clicks;
    std::vector<Vec2> worldTaps;
};

TEST_F(InputTest, TopmostVisiblePageUnderThePointTakesIt) {
    auto* lower = AddPage("Lower");
    auto* upper = AddPage("Upper");
    AddButton(lower, "lowerBtn", {540, 960});
    AddButton(lower, "lowerOnly", {540, 400});
    AddButton(upper, "upperBtn", {540, 960});

    // Both pages have a button here, and the later page wins. Once that page is switched off, the
    // same tap reaches the lower one.
    Tap({540, 960});
    Tap({540, 400});  // the upper page has nothing there: it passes to the page below
    upper->SetActive(false);
    Tap({540, 960});
    EXPECT_EQ(clicks, (std::vector<std::string>{"upperBtn", "lowerOnly", "lowerBtn"}));
    EXPECT_TRUE(worldTaps.empty());

    // Inside a page, later siblings lie on top, and children above their parent.
    auto* panel = AddButton(lower, "panel", {540, 1500}, {600, 400});
    // The inner button's centre (300, 200) is the middle of the 600 by 400 panel, so it lies at
    // canvas point (540, 1500), exactly where the tap goes.
    AddButton(panel, "inner", {300, 200}, {100, 100});
    Tap({540, 1500});
    EXPECT_EQ(clicks.back(), "inner");
}

TEST_F(InputTest, DisabledButtonsAndPanelsSwallowThePress) {
    auto* lower = AddPage("Lower");
    auto* upper = AddPage("Upper");
    AddButton(lower, "below", {540, 960});
    Button* disabled = AddButton(upper, "disabled", {540, 960});
    disabled->SetInteractable(false);
    auto* panel = upper->AddChild<engine::Image>("panel");
    panel->SetLayout(RectLayout::Anchored({0, 0}, {540, 300}, {300, 300}));

    Tap({540, 960});
    // No button lies below the panel at this point, so the empty world log is what shows that a
    // plain image stops a press.
    Tap({540, 300});
    EXPECT_TRUE(clicks.empty());
    EXPECT_TRUE(worldTaps.empty());

    disabled->SetInteractable(true);
    Tap({540, 960});
    EXPECT_EQ(clicks, (std::vector<std::string>{"disabled"}));
}

// Follows an unclaimed press from pixels to a world position through the main camera. The label is
// centred on the tapped point: at half scale, canvas (270, 480) is pixel (135, 960 - 240 = 720).
TEST_F(InputTest, PressNoWidgetTakesReachesTheWorldReceiverWithItsWorldPoint) {
    auto* camera = engine::Scene::World().AddChild<engine::Camera>();
    engine::Camera::SetMain(camera);
    camera->SetScreenSize({540, 960});
    camera->SetOrthographicSize(6);
    camera->SetPosition({1, 2, -10});
    auto* hud = AddPage("Main");
    auto* label = hud->AddChild<engine::Text>("levelText", "Level 3");  // labels let taps through
    label->SetLayout(RectLayout::Anchored({0, 0}, {270, 480}, {300, 100}));
    std::optional<Vec2> world;
    canvas->input().SetWorldReceiver([&](Vec2 p) { world = engine::MainCameraWorldPoint(p); });

    canvas->input().Tap({135, 720});  // pixels from the top-left
    ASSERT_TRUE(world.has_value());
    // 960 px span 12 world units; the point is 135 px left of and 240 px below the centre.
    EXPECT_NEAR(world->x, 1 - 135 * 12.0f / 960, 1e-4f);
    // An orthographic size of 6 is half the height, so a pixel is 12 / 960 = 0.0125 units. The
    // point is x = 1 - 1.6875 = -0.6875 and y = 2 - 3 = -1; y drops because pixels count downwards
    // and world units upwards.
    EXPECT_NEAR(world->y, 2 - 240 * 12.0f / 960, 1e-4f);

    // The main camera is global state, so it is cleared here; without one there is no world point
    // to return.
    engine::Camera::SetMain(nullptr);
    EXPECT_FALSE(engine::MainCameraWorldPoint({0, 0}).has_value());
}

TEST_F(InputTest, InactiveSubtreesGetNoInputAndNoDrawing) {
    auto* page = AddPage("Shop");
    auto* list = page->AddChild<engine::Node>("contentFields");
    Button* btn = AddButton(list, "0", {540, 960});
    auto* icon = btn->AddChild<engine::Text>("icon", engine::Text::Icon(0xF290));
    icon->SetLayout(RectLayout::Stretch());
    list->SetActive(false);

    // With the list off, the page has nothing to hit, so this press goes on to the world receiver.
    Tap({540, 960});
    uitest::ClipRecordingRenderer renderer({540, 960});
    Draw(renderer);
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(worldTaps.size(), 1u);
    EXPECT_TRUE(renderer.geometry.empty());
    EXPECT_TRUE(renderer.texts.empty());

    list->SetActive(true);
    Tap({540, 960});
    // The renderer was not reset, but the first draw recorded nothing, so these counts come from
    // the second draw alone.
    Draw(renderer);
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_EQ(renderer.geometry.size(), 1u);
    EXPECT_EQ(renderer.texts.size(), 1u);
}

TEST_F(InputTest, CanvasGroupsGateRaycastsAndInteraction) {
    auto* lower = AddPage("Lower");
    AddButton(lower, "below", {540, 960});
    auto* group = canvas->AddChild<engine::CanvasGroup>("Upper");
    Button* upper = AddButton(group, "upper", {540, 960});

    // The two flags differ in who gets the press: without blocking, the page below is clicked;
    // without interaction, the group still keeps the press and nobody is clicked.
    group->SetBlocksRaycasts(false);  // passes through to the page below
    Tap({540, 960});
    group->SetBlocksRaycasts(true);
    group->SetInteractable(false);  // takes the press, refuses the click
    Tap({540, 960});
    EXPECT_EQ(clicks, (std::vector<std::string>{"below"}));
    // IsInteractable takes the enclosing group into account, while interactable() is the button's
    // own flag, which the group leaves as it was.
    EXPECT_FALSE(upper->IsInteractable());
    EXPECT_TRUE(upper->interactable());
    EXPECT_TRUE(worldTaps.empty());
}

TEST_F(InputTest, ClickNeedsDownAndUpOnTheSameLiveButton) {
    auto* page = AddPage("Main");
    Button* a = AddButton(page, "a", {300, 960});
    AddButton(page, "b", {800, 960});
    auto& input = canvas->input();

    // Button a covers x from 200 to 400 and b from 700 to 900, so 800 is off a and on b. Releasing
    // over b clicks neither, because b never got the press.
    input.PointerDown(Screen({300, 960}));
    EXPECT_TRUE(a->pressed());
    input.PointerMove(Screen({800, 960}));
    EXPECT_FALSE(a->pressed());  // the pressed look leaves with the finger
    input.PointerUp(Screen({800, 960}));
    EXPECT_TRUE(clicks.empty());

    // Sliding off and back on still clicks: no widget took the movement as a drag.
    input.PointerDown(Screen({300, 960}));
    input.PointerMove(Screen({800, 960}));
    // 320 is not the pressed point but is still inside a, so only the widget has to match on
    // release, not the position.
    input.PointerMove(Screen({320, 960}));
    input.PointerUp(Screen({320, 960}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"a"}));

    // The page closes while the finger is down: no click on release.
    input.PointerDown(Screen({300, 960}));
    page->SetActive(false);
    input.PointerUp(Screen({300, 960}));
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_FALSE(a->pressed());
}

TEST_F(InputTest, ButtonLooksAndListeners) {
    auto* page = AddPage("Main");
    Button* btn = AddButton(page, "btnUndo", {540, 960});
    btn->SetColor(engine::Color::Hex("#34C759"));
    int second = btn->onClick.AddListener([this] { clicks.push_back("second"); });
    // Declared before it is assigned because the listener captures it by reference and needs its
    // own id, which AddListener returns only afterwards.
    int once = 0;
    once = btn->onClick.AddListener([&] {
        clicks.push_back("once");
        btn->onClick.RemoveListener(once);  // removing itself mid-event is safe
    });
    uitest::ClipRecordingRenderer renderer({540, 960});
    auto drawnColour = [&] {
        // Clearing the earlier recording makes geometry 0 the button as drawn now, not as it was
        // in a previous call.
        renderer.Reset();
        Draw(renderer);
        return renderer.geometry.at(0).vertices.at(0).color;
    };

    engine::Color normal = drawnColour();
    canvas->input().PointerDown(CentreOf(*btn));
    engine::Color pressed = drawnColour();
    canvas->input().PointerUp(CentreOf(*btn));
    EXPECT_LT(pressed.g, normal.g);
    EXPECT_FLOAT_EQ(pressed.a, normal.a);
    // Listeners run in the order they were added, and the one that removes itself does not make
    // the event skip or repeat another.
    EXPECT_EQ(clicks, (std::vector<std::string>{"btnUndo", "second", "once"}));

    EXPECT_TRUE(btn->onClick.RemoveListener(second));
    // This listener already removed itself during the first click, so its id is no longer known.
    EXPECT_FALSE(btn->onClick.RemoveListener(once));
    canvas->input().Tap(CentreOf(*btn));
    EXPECT_EQ(clicks.back(), "btnUndo");
    btn->onClick.RemoveAllListeners();
    canvas->input().Tap(CentreOf(*btn));
    // Three clicks were logged by the first tap and one by the second; the third adds nothing
    // because no listeners are left.
    EXPECT_EQ(clicks.size(), 4u);

    btn->SetInteractable(false);
    // The disabled colour replaces the button's green instead of shading it: red rises from 0x34
    // to 0xB8.
    engine::Color grey = drawnColour();
    EXPECT_EQ(grey.R8(), 0xB8);
    EXPECT_EQ(grey.G8(), 0xBD);
    EXPECT_EQ(grey.B8(), 0xC7);
}

class ClickByPathTest : public InputTest {};

// Clicking by path has to succeed only where a real tap would, so each failure is set up in turn
// and its message checked. Shop lies above Main but has nothing over btnUndo, so that button can
// still be reached.
TEST_F(ClickByPathTest, ClicksThroughTheRealRouteOrSaysWhyNot) {
    auto* main = AddPage("Main");
    AddButton(main, "btnUndo", {200, 300});
    Button* btnRestart = AddButton(main, "btnRestart", {900, 300});
    auto* shop = AddPage("Shop");
    auto* fields = shop->AddChild<engine::Node>("contentFields");
    for (int i = 0; i < 3; ++i) {
        auto* field = fields->AddChild<engine::Widget>(std::to_string(i));
        // Rows are 300 apart, so row 2 is centred at y = 900. Its left edge is 540 - 400 = 140,
        // which puts its button at canvas (740, 900).
        field->SetLayout(RectLayout::Anchored({0, 0}, {540, 1500.0f - 300 * i}, {800, 250}));
        AddButton(field, "contentFieldBtn", {600, 125}, {180, 140});
    }
    auto* mask = AddPage("Mask");
    auto* cover = mask->AddChild<engine::Image>("mask");
    cover->SetLayout(RectLayout::Stretch());
    mask->SetActive(false);

    EXPECT_TRUE(engine::ClickByPath(*canvas, "Main/btnUndo"));
    auto listItem = engine::ClickByPath(*canvas, "Shop/contentFields/2/contentFieldBtn");
    EXPECT_TRUE(listItem) << listItem.error;
    EXPECT_TRUE(listItem.interactable);
    EXPECT_EQ(clicks, (std::vector<std::string>{"btnUndo", "contentFieldBtn"}));

    btnRestart->SetInteractable(false);
    auto disabled = engine::ClickByPath(*canvas, "Main/btnRestart");
    // A disabled button still counts as reached: ok describes the route, and interactable tells
    // whether the click could take effect.
    EXPECT_TRUE(disabled.ok);
    EXPECT_FALSE(disabled.interactable);

    auto missing = engine::ClickByPath(*canvas, "Shop/contentFields/7/contentFieldBtn");
    EXPECT_FALSE(missing);
    // The message names the first missing step and the part of the path that was found, so a wrong
    // index is easy to tell from a wrong page.
    EXPECT_NE(missing.error.find("nothing named '7' under 'Shop/contentFields'"), std::string::npos)
        << missing.error;

    shop->SetActive(false);
    auto inactive = engine::ClickByPath(*canvas, "Shop/contentFields/0/contentFieldBtn");
    EXPECT_NE(inactive.error.find("inactive ('Shop' is switched off)"), std::string::npos)
        << inactive.error;

    // The mask page was added last and its image stretches over the whole page, so once active it
    // takes the press meant for the button.
    mask->SetActive(true);
    auto covered = engine::ClickByPath(*canvas, "Main/btnUndo");
    EXPECT_FALSE(covered);
    EXPECT_NE(covered.error.find("covered by 'Mask/mask'"), std::string::npos) << covered.error;
    EXPECT_EQ(clicks.size(), 2u);  // none of the failures pressed anything
}

// The 400-high view shows a third of the 1200-high content. At first the last button, at y 25 to
// 175, is out of view; position 0 shows the bottom, y 0 to 400, which brings it in and pushes out
// the first, at 1025 to 1175.
TEST_F(ClickByPathTest, WidgetScrolledOutOfViewIsNotClickable) {
    auto* page = AddPage("Shop");
    auto* view = page->AddChild<engine::ScrollView>("scroll");
    view->SetLayout(RectLayout::Anchored({0.5f, 0.5f}, {0, 0}, {800, 400}));
    view->SetContentSize({800, 1200});
    AddButton(view->content(), "first", {400, 1100}, {200, 150});  // from the content's bottom
    AddButton(view->content(), "last", {400, 100}, {200, 150});

    auto hidden = engine::ClickByPath(*canvas, "Shop/scroll/Content/last");
    EXPECT_FALSE(hidden);
    EXPECT_NE(hidden.error.find("scrolled out of view in 'Shop/scroll'"), std::string::npos)
        << hidden.error;
    view->SetVerticalNormalizedPosition(0);
    EXPECT_TRUE(engine::ClickByPath(*canvas, "Shop/scroll/Content/last"));
    EXPECT_FALSE(engine::ClickByPath(*canvas, "Shop/scroll/Content/first"));
    EXPECT_EQ(clicks, (std::vector<std::string>{"last"}));
}

}  // namespace
