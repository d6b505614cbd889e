// The console over the real game scene on the headless app loop, switched on from the command
// line: it draws over the game, and its expanded Console and System tabs are written as PNGs to
// the build folder (tests/debug/screens/) for people to look at.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/app_scenes.h"
#include "debug/debugger_labels.h"
#include "debugger_fixture.h"
#include "engine/log.h"
#include "engine/sdl/sdl_renderer.h"
#include "pixel_checks.h"
#include "support/error_log_guard.h"
#include "support/flow_support.h"
#include "ui/loc.h"
#include "ui/ui_controller.h"

namespace {

namespace labels = decant::debugger_labels;

class DebuggerOverGameTest : public testsupport::DebuggerTest {
protected:
    void SetUp() override {
        DebuggerTest::SetUp();
        testsupport::InstallNullServices("en");
        options.headless = true;
        options.debugConsole = true;
    }
    void TearDown() override {
        scenes.reset();
        DebuggerTest::TearDown();
        decant::Loc::Reset();
    }
    decant::DebuggerWindow& StartGame() {
        scenes = std::make_unique<decant::AppScenes>(*app, *backend, options, std::nullopt);
        scenes->Start();
        for (int i = 0; i < 600 && !scenes->game(); ++i)
            Frames();
        EXPECT_NE(scenes->game(), nullptr);
        Frames(30);
        return scenes->game()->debugger();
    }
    void Save(const std::string& name) {
        const auto folder = std::filesystem::path(DECANT_TEST_ASSETS_DIR).parent_path() / "tests" /
                            "debug" / "screens";
        std::filesystem::create_directories(folder);
        auto& renderer = dynamic_cast<engine::SdlRenderer&>(backend->renderer());
        std::string error;
        EXPECT_TRUE(renderer.SavePng(folder / name, &error)) << error;
    }

    decant::CommandLine options;
    std::unique_ptr<decant::AppScenes> scenes;
};

TEST_F(DebuggerOverGameTest, CommandLineSwitchShowsTheConsoleOverTheGame) {
    decant::DebuggerWindow& console = StartGame();
    ASSERT_TRUE(console.enabled());
    auto fps = console.WidgetRect(std::string(labels::kFps));
    ASSERT_TRUE(fps);
    EXPECT_FALSE(testsupport::RegionIsOneColour(*backend, *fps));
    // The game scene's start-up lines were captured.
    EXPECT_GT(console.log().count(), 0);

    // Expanded over the game, on the Console tab with a line of each kind selected.
    auto click = [&](const std::string& label) {
        auto rect = console.WidgetRect(label);
        ASSERT_TRUE(rect) << label;
        ClickAt(rect->x + rect->w / 2, rect->y + rect->h / 2);
    };
    click(std::string(labels::kFps));
    engine::Log::Warning("Tap clicked False");
    testsupport::ExpectErrorLog("level 9999 is null");
    engine::Log::Error("level 9999 is null");
    engine::Log::Info("AdsDummyHandler ShowBanner 关卡");
    Frames(2);
    ASSERT_TRUE(console.expansion());
    click("line " + std::to_string(console.log().count() - 2));
    Frames(70);  // a second and more: the frame rate is shown
    Save("console.png");

    click("System");
    Frames(2);
    EXPECT_EQ(console.debugType(), decant::DebugType::System);
    Save("system.png");

    click("Memory");
    Frames(2);
    Save("memory.png");

    // The lowest quality level over the same page, collapsed again to see the game.
    click("Quality");
    Frames();
    for (int i = 0; i < 3; ++i) {
        click(std::string(labels::kQualityDown));
        Frames();
    }
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);
    click(std::string(labels::kFps));
    Frames(2);
    Save("quality_lowest.png");
}

}  // namespace
