// The console in a real window (SDL's dummy video driver, its software window renderer): the
// package's SDL platform backend drives ImGui, and the collapsed window draws at its place.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "debug/debugger_labels.h"
#include "debug/debugger_window.h"
#include "debug/imgui_overlay.h"
#include "engine/app.h"
#include "engine/paths.h"
#include "engine/sdl/sdl_backend.h"
#include "pixel_checks.h"
#include "support/asset_folder.h"
#include "support/engine_fixture.h"

namespace {

class DebuggerWindowModeTest : public testsupport::EngineTest {};

TEST_F(DebuggerWindowModeTest, AWindowedRunDrawsTheConsoleThroughThePlatformBackend) {
    engine::Paths::SetAssetFolder(testsupport::GameAssetFolder());
    std::string error;
    auto backend =
        engine::SdlBackend::Create({.headless = false, .width = 540, .height = 960}, &error);
    if (!backend)
        GTEST_SKIP() << "no window here: " << error;
    ASSERT_NE(backend->window(), nullptr);
    engine::App app(*backend, engine::App::Config{});
    decant::DebuggerWindow console(*backend, true);
    console.Install(app);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(app.Frame());
    ASSERT_NE(console.overlay(), nullptr);
    EXPECT_GT(console.overlay()->atlasWidth(), 0);
    EXPECT_FLOAT_EQ(console.guiScaleFactor(), 0.7f * 960 / 720);
    auto fps = console.WidgetRect(std::string(decant::debugger_labels::kFps));
    ASSERT_TRUE(fps);
    // The frame is read back before it is presented: draw one more without presenting.
    app.Draw();
    EXPECT_FALSE(testsupport::RegionIsOneColour(*backend, *fps));
}

}  // namespace
