// What must not touch on a phone and a desktop window: the challenge captions and the upper row's
// lifted bottles and closed caps, the tap hint and the bottles, taps and wall, the panels' bottom
// buttons and the panels' edges.
#include <gtest/gtest.h>

#include <string>

#include "board/bottles_manager.h"
#include "engine/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widget.h"
#include "flow/game_controller.h"
#include "game_harness.h"
#include "ui/ui_controller.h"
#include "ui/ui_touch_handler.h"

namespace {

using decant::BottleController;
using decant::BottlesManager;
using decant::GameController;
using decant::UIPageId;

// A 9:16 phone, a taller phone and a landscape window. Every test in the suite runs once for each.
constexpr engine::Vec2 kSizes[] = {{540, 960}, {540, 1170}, {1280, 800}};

// All comparisons are made in screen pixels with y growing downwards. Widgets come through RectOf
// and things on the board through ScreenY or GlassRect, so both can be compared directly.
class BoardClearanceTest : public scenario::ScenarioTest,
                           public ::testing::WithParamInterface<engine::Vec2> {
protected:
    // Canvas and camera get the same size. RectOf measures through the one and ScreenY through the
    // other, so with different sizes their results could not be compared.
    void SetUp() override {
        ScenarioTest::SetUp();
        Boot({.ads = decant::AdsReadiness::Never});
        const engine::Vec2 screen = GetParam();
        game().canvas().SetScreenSize(screen);
        game().context().camera().SetScreenSize(screen);
    }
    // The record must stand at the level before the start button is pressed. An ASSERT that fails
    // in here leaves only this helper, and the test itself goes on.
    void StartAt(int index) {
        game().Record().SetCurLevelIndex(index);
        game().Record().MaxCurLevelIndex = index;
        ASSERT_TRUE(game().Click("Start/startBtn"));
        game().StepSeconds(1.5);
        ASSERT_TRUE(game().WaitUntilBoardIsIdle());
    }
    // Screen y (down from the top) of a point in a bottle's space.
    float ScreenY(const engine::Node& node, engine::Vec2 local) {
        // The camera measures y up from the bottom edge, so it is flipped: on a screen 960 high, a
        // point 200 up comes out as 760.
        const engine::Camera& camera = game().context().camera();
        const engine::Vec2 up = camera.WorldToScreenPoint(node.TransformPoint(local));
        return GetParam().y - up.y;
    }
    // A bottle's drawn glass as a screen rectangle.
    engine::Rect GlassRect(const BottleController& bottle) {
        // Projects two opposite corners of the body collider, scaled by the template, and flips y.
        // With a = (100, 300) and b = (160, 500) on a screen 960 high the result is x 100, y 460,
        // width 60, height 200. This holds for an upright bottle; a tilted one would need all four
        // corners.
        const engine::Camera& camera = game().context().camera();
        const float s = BottleController::kTemplateScale;
        const engine::Rect body = decant::UITouchHandler::kBodyCollider;
        const engine::Vec2 a =
            camera.WorldToScreenPoint(bottle.TransformPoint({body.x * s, body.y * s}));
        const engine::Vec2 b = camera.WorldToScreenPoint(
            bottle.TransformPoint({(body.x + body.w) * s, (body.y + body.h) * s}));
        return {a.x, GetParam().y - b.y, b.x - a.x, b.y - a.y};
    }
    // A missing widget, or one without a rectangle, fails the test and yields a default Rect, so
    // the caller can carry on and report its other checks.
    engine::Rect RectOf(const std::string& path) {
        auto* widget = game().canvas().FindAs<engine::Widget>(path);
        EXPECT_NE(widget, nullptr) << path;
        auto rect = widget ? widget->ScreenRect() : std::nullopt;
        EXPECT_TRUE(rect) << path;
        return rect.value_or(engine::Rect{});
    }
    // The comparisons are strict, so rectangles that only share an edge do not overlap: x from 0
    // to 10 and x from 10 to 20 are apart.
    static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    }
    const std::vector<BottleController*>& Bottles() { return BottlesManager::bottleControllers(); }
};

TEST_P(BoardClearanceTest, TheChallengeCaptionsEndAboveLiftedBottlesAndClosedCaps) {
    StartAt(8);  // two rows, both challenge captions showing
    // With y growing downwards, the larger of the two bottom edges belongs to the caption that
    // reaches lowest, and that is the one the bottles must stay below.
    const float captions =
        std::max(RectOf("Main/btnChallenge/textChallengeState").y +
                     RectOf("Main/btnChallenge/textChallengeState").h,
                 RectOf("Main/btnNormalChallenge/textNormalChallengeLockState").y +
                     RectOf("Main/btnNormalChallenge/textNormalChallengeLockState").h);
    const float s = BottleController::kTemplateScale;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("bottle " + std::to_string(i));
        BottleController& bottle = *Bottles()[size_t(i)];
        // The first tap lifts the bottle so its raised neck can be measured. The second tap on the
        // same bottle puts it down again before the cap is tried.
        ASSERT_TRUE(game().TapBottle(i));
        game().StepSeconds(0.3);
        EXPECT_GT(ScreenY(bottle, {0, 1.6f * s}), captions) << "its lifted neck";
        ASSERT_TRUE(game().TapBottle(i));  // put back
        game().StepSeconds(0.3);
        bottle.ShowCapClosed();
        // The tallest cap reaches 0.35 of its own units above its anchor.
        EXPECT_GT(ScreenY(*bottle.cap(), {0, 0.35f}), captions) << "its closed cap";
        // Opened again so that no closed cap is left on the board when the next bottle is tapped.
        bottle.OpenCap();
    }
}

TEST_P(BoardClearanceTest, TheTapHintKeepsClearOfBottlesTapsAndTheWall) {
    StartAt(10);
    GameController::Instance().StartNormalChallengeLevel(0);
    game().StepSeconds(1.5);
    const engine::Rect hint = RectOf("Main/GuideController/normalChallengeGudie");
    // A hint without height could pass the overlap checks below without proving anything.
    ASSERT_GT(hint.h, 0);
    for (size_t i = 0; i < Bottles().size(); ++i) {
        EXPECT_FALSE(Overlap(hint, GlassRect(*Bottles()[i]))) << "bottle " << i;
        // Bottles whose tap marker is inactive have no tap to keep clear of. For the others the
        // hint must begin more than 10 pixels below the marker.
        if (Bottles()[i]->tapMarker()->activeSelf()) {
            EXPECT_GT(hint.y, ScreenY(*Bottles()[i]->tapMarker(), {0, 0}) + 10) << "tap " << i;
        }
    }
    // The wall is treated as one horizontal line. For a hint from 600 to 640, a wall at 620 fails,
    // while one at exactly 600 only touches the edge and passes.
    const float wall = ScreenY(*BottlesManager::Instance().tapWall(), {0, 0});
    EXPECT_FALSE(hint.y < wall && wall < hint.y + hint.h) << "the wall strikes it through";
    const engine::Rect undo = RectOf("Main/btnUndo");
    EXPECT_LT(hint.y + hint.h, undo.y) << "above the help row";
}

TEST_P(BoardClearanceTest, PanelButtonsKeepAMarginFromThePanelsFoot) {
    StartAt(10);
    struct Panel {
        UIPageId page;
        const char* panel;
        const char* button;
    };
    const Panel panels[] = {
        {UIPageId::ChallengeLevelFailed, "ChallengeLevelFailed/content/panel",
         "ChallengeLevelFailed/content/panel/clickBtn"},
        {UIPageId::NormalChallengeConfirm, "NormalChallengeConfirm/panel",
         "NormalChallengeConfirm/panel/confirmBtn"},
    };
    // The pages are opened directly instead of being reached through play, and each is closed and
    // given a second to go before the next one is measured.
    for (const Panel& p : panels) {
        SCOPED_TRACE(p.button);
        decant::UIController::Open(p.page);
        game().StepSeconds(1);
        const engine::Rect panel = RectOf(p.panel);
        const engine::Rect button = RectOf(p.button);
        // The margin is 40 canvas units, while the rectangles are in screen pixels. At a scale
        // factor of 0.5 the button must end at least 20 pixels above the panel's foot.
        const float scale = game().canvas().ScaleFactor();
        EXPECT_GE(panel.y + panel.h - (button.y + button.h), 40 * scale);
        decant::UIController::Close(p.page);
        game().StepSeconds(1);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, BoardClearanceTest, ::testing::ValuesIn(kSizes),
                         [](const ::testing::TestParamInfo<engine::Vec2>& info) {
                             // The casts to int give names such as 540x960. A float would print
                             // with a decimal point, which GoogleTest does not accept in a test
                             // name.
                             return std::to_string(int(info.param.x)) + "x" +
                                    std::to_string(int(info.param.y));
                         });

}  // namespace
