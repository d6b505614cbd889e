// The real game in a window-paced loop: a page at rest presents nothing once its animations end,
// and what the screen keeps showing is exactly what a fresh drawing would show.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/ambient.h"
#include "engine/app.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/ui/canvas.h"
#include "flow/accessibility_settings.h"
#include "game_harness.h"
#include "support/scripted_window.h"

namespace scenario {
namespace {

using decant::UIPageId;

class StillPageTest : public ScenarioTest {
protected:
    void Start() {
        Boot();
        std::string error;
        renderer = engine::SdlRenderer::CreateOffscreen(540, 960, &error);
        ASSERT_TRUE(renderer) << error;
        ASSERT_TRUE(renderer->LoadFonts(&error)) << error;
        window = std::make_unique<testsupport::ScriptedWindow>(*renderer);
        app.emplace(*window, engine::App::Config{});
    }
    void TearDown() override {
        app.reset();
        window.reset();
        ScenarioTest::TearDown();
        renderer.reset();
    }
    int PresentsOver(double seconds) {
        const int before = window->presents;
        const double end = window->clock + seconds;
        while (window->clock < end - 1e-9)
            app->Frame();
        return window->presents - before;
    }
    // Every animation but the ambient ones has ended: nothing reaches the screen any more, and
    // the screen shows what drawing everything again now would show.
    void ExpectStill(const char* page) {
        SCOPED_TRACE(page);
        engine::Ambient::Hold(true);
        PresentsOver(0.2);
        EXPECT_EQ(PresentsOver(5), 0);
        auto shown = renderer->ReadPixels();
        app->Draw();
        auto fresh = renderer->ReadPixels();
        ASSERT_TRUE(shown && fresh);
        size_t differ = 0;
        for (size_t i = 0; i < shown->pixels.size(); ++i)
            differ += shown->pixels[i] != fresh->pixels[i];
        EXPECT_EQ(differ, 0u) << "pixels the skipped frames left stale";
        engine::Ambient::Hold(false);
    }

    std::unique_ptr<engine::SdlRenderer> renderer;
    std::unique_ptr<testsupport::ScriptedWindow> window;
    std::optional<engine::App> app;
};

TEST_F(StillPageTest, StartMainAndSettingsPagesRestOnceTheirAnimationsEnd) {
    Start();
    PresentsOver(3);
    // The start button's pulse is ambient: a few presents a second, not the frame rate.
    const int pulse = PresentsOver(4);
    EXPECT_GT(pulse, 4);
    EXPECT_LE(pulse, int(4 * engine::Ambient::kWindowRate) + 1);
    ExpectStill("start page");

    ASSERT_TRUE(game().Click("Start/startBtn"));
    EXPECT_GT(PresentsOver(1), 30) << "the page change animates at the frame rate";
    PresentsOver(4);
    ASSERT_TRUE(game().IsOpen(UIPageId::Main));
    ExpectStill("main page with a level");

    ASSERT_TRUE(game().TapBottle(0));
    EXPECT_GT(PresentsOver(0.5), 10) << "the picked bottle rises";
    PresentsOver(2);
    ExpectStill("a picked bottle");

    ASSERT_TRUE(game().Click("Main/btnSetting"));
    EXPECT_GT(PresentsOver(0.5), 10) << "the pop-up opens";
    PresentsOver(3);
    ASSERT_TRUE(game().IsOpen(UIPageId::Info));
    ExpectStill("settings pop-up");
}

// Reduced motion: nothing ambient moves, so a screen at rest presents nothing at all, without
// the test holding the ambient clock; and a pulse it caught mid-swell rests at its calm size.
TEST_F(StillPageTest, WithReducedMotionAStillScreenPresentsNothing) {
    Start();
    PresentsOver(3);
    decant::accessibility::SetReducedMotion(true);
    PresentsOver(0.2);
    EXPECT_EQ(PresentsOver(5), 0) << "the start page's pulse still moves";
    auto* startBtn = game().canvas().Find("Start/startBtn");
    ASSERT_NE(startBtn, nullptr);
    EXPECT_NEAR(startBtn->localScale().x, 1, 1e-3) << "the pulse froze mid-swell";

    ASSERT_TRUE(game().Click("Start/startBtn"));
    EXPECT_GT(PresentsOver(1), 0) << "the new page is drawn (its board cut in, not slid)";
    PresentsOver(4);
    ASSERT_TRUE(game().IsOpen(UIPageId::Main));
    EXPECT_EQ(PresentsOver(5), 0) << "the board at rest still moves";

    ASSERT_TRUE(game().TapBottle(0));
    PresentsOver(2);
    EXPECT_EQ(PresentsOver(5), 0) << "a picked bottle keeps moving";
    decant::accessibility::SetReducedMotion(false);
}

// The ambient frames of a still page redraw only the rectangles that changed: each such frame
// shows exactly what drawing everything again would.
TEST_F(StillPageTest, PartialRedrawsShowWhatAWholeDrawingWould) {
    Start();
    PresentsOver(3);
    int partial = 0;
    auto checkFrames = [&](const char* page, double seconds) {
        SCOPED_TRACE(page);
        const double end = window->clock + seconds;
        while (window->clock < end - 1e-9) {
            const int before = window->presents;
            app->Frame();
            if (window->presents == before || app->recorder().lastDamage().empty())
                continue;
            ++partial;
            auto shown = renderer->ReadPixels();
            app->Draw();  // the same trees, drawn whole (the next frame is drawn whole too)
            auto fresh = renderer->ReadPixels();
            ASSERT_TRUE(shown && fresh);
            size_t differ = 0;
            for (size_t i = 0; i < shown->pixels.size(); ++i)
                differ += shown->pixels[i] != fresh->pixels[i];
            ASSERT_EQ(differ, 0u) << "at " << window->clock << " s";
        }
    };
    checkFrames("start page", 2);
    ASSERT_TRUE(game().Click("Start/startBtn"));
    PresentsOver(4);
    checkFrames("main page with the guide", 3);
    ASSERT_TRUE(game().TapBottle(0));
    PresentsOver(2);
    checkFrames("a picked bottle", 2);
    EXPECT_GT(partial, 20) << "ambient frames drawn in part";
}

}  // namespace
}  // namespace scenario
