// The debugger window on a headless app loop, driven through SDL events: the frame-rate button,
// the tabs and their buttons, the console's filters, the time-scale keys and the switched-off
// window.
#include "debug/debugger_window.h"

#include <gtest/gtest.h>

#include "board/game_content.h"
#include "debug/debugger_labels.h"
#include "debug/imgui_overlay.h"
#include "debugger_fixture.h"
#include "engine/log.h"
#include "engine/platform_services.h"
#include "engine/quality_settings.h"
#include "engine/time.h"
#include "pixel_checks.h"
#include "platform/ads/ads_manager.h"
#include "platform/platform_bridge.h"
#include "record/record_manager.h"
#include "support/error_log_guard.h"
#include "support/placed.h"

namespace {

namespace labels = decant::debugger_labels;
using decant::DebugType;
using testsupport::DebuggerTest;

// A std::string_view does not turn into a std::string by itself, so the label constants are copied
// here before they go to Click and WidgetRect.
std::string S(std::string_view text) {
    return std::string(text);
}

// The scale goes 1, 2, 4, stays at 4 on the third press, then 2, 1, 0.5, and "0" brings it back to
// 1. Each key gets a frame of its own, so each expected value belongs to one press. The second
// half relies on the table ending at 1.
TEST_F(DebuggerTest, TimeScaleKeysDoubleUpToFourHalveAndReset) {
    MakeDebugger(true);
    Frames();
    struct Step {
        SDL_Keycode key;
        float expected;
    } steps[] = {{SDLK_EQUALS, 2}, {SDLK_EQUALS, 4},   {SDLK_EQUALS, 4}, {SDLK_MINUS, 2},
                 {SDLK_MINUS, 1},  {SDLK_MINUS, 0.5f}, {SDLK_0, 1}};
    for (const Step& step : steps) {
        PushKey(step.key);
        Frames();
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), step.expected) << SDL_GetKeyName(step.key);
    }
    // Two keys in one frame: "=" comes first.
    PushKey(SDLK_0);
    // From a scale of 1, a result of 2 shows that the doubling took effect and the reset did not
    // undo it. A reset applied after the doubling would leave 1.
    PushKey(SDLK_EQUALS);
    Frames();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2);
}

// Capturing lines does not depend on the switch, but the overlay, the widgets, the keys and the
// frame-rate count all do. The rectangle checked at the end is the collapsed window's place in
// pixels: 100, 10 with size 100 by 60, times the scale of about 0.933, gives roughly 93, 9, 93,
// 56.
TEST_F(DebuggerTest, SwitchedOffDrawsNothingReadsNoKeysButCapturesLines) {
    MakeDebugger(false);
    engine::Log::Warning("captured while off");
    PushKey(SDLK_EQUALS);
    Frames(3);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(debugger->overlay(), nullptr);
    EXPECT_FALSE(debugger->WidgetRect(S(labels::kFps)));
    EXPECT_EQ(debugger->fps(), 0);
    ASSERT_EQ(debugger->log().count(), 1);
    EXPECT_EQ(debugger->log().At(0).message, "captured while off");
    // Not a pixel of it: the frame is the app's clear colour where the window would be.
    EXPECT_TRUE(testsupport::RegionIsOneColour(*backend, {93, 9, 94, 56}));
}

TEST_F(DebuggerTest, CollapsedWindowSitsAtItsPlaceInScaledUnits) {
    MakeDebugger(true);
    Frames(2);
    // This is about 0.933, so the button's 80 by 30 units come to about 74.7 by 28 pixels. Widget
    // rectangles are in screen pixels, while windowRect is in unscaled units.
    const float scale = 0.7f * 960 / 720;
    EXPECT_FLOAT_EQ(debugger->guiScaleFactor(), scale);
    auto fps = debugger->WidgetRect(S(labels::kFps));
    ASSERT_TRUE(fps);
    EXPECT_NEAR(fps->w, 80 * scale, 1);
    EXPECT_NEAR(fps->h, 30 * scale, 1);
    // The collapsed window spans 100 to 200 units across, and the button has to lie strictly
    // inside it.
    EXPECT_GT(fps->x, 100 * scale);
    EXPECT_LT(fps->x + fps->w, 200 * scale);
    EXPECT_FALSE(debugger->expansion());
    EXPECT_EQ(debugger->debugType(), DebugType::Console);
    // Drawn: the frame is no longer one colour there.
    EXPECT_FALSE(testsupport::RegionIsOneColour(*backend, {fps->x, fps->y, fps->w, fps->h}));
}

// The same button switches both ways, so it must stay reachable in the expanded window. The sizes
// are in unscaled units: 360 by 760 expanded, 100 by 60 collapsed.
TEST_F(DebuggerTest, FrameRateButtonExpandsAndCollapses) {
    MakeDebugger(true);
    Frames();
    Click(S(labels::kFps));
    EXPECT_TRUE(debugger->expansion());
    EXPECT_FLOAT_EQ(debugger->windowRect().w, 360);
    EXPECT_FLOAT_EQ(debugger->windowRect().h, 760);
    // The expanded window gets a frame to draw its tabs before one is looked up.
    Frames();
    EXPECT_TRUE(debugger->WidgetRect("Console"));
    Click(S(labels::kFps));
    EXPECT_FALSE(debugger->expansion());
    EXPECT_FLOAT_EQ(debugger->windowRect().w, 100);
    EXPECT_FLOAT_EQ(debugger->windowRect().h, 60);
}

TEST_F(DebuggerTest, OnANarrowScreenTheExpandedWindowMovesLeftToShowWhole) {
    backend.reset();
    std::string error;
    backend = engine::SdlBackend::Create({.headless = true, .width = 360, .height = 1000}, &error);
    ASSERT_TRUE(backend) << error;
    // An app is made on one given backend, so the new screen needs a new app before the window is
    // made.
    app = std::make_unique<engine::App>(*backend, engine::App::Config{});
    MakeDebugger(true);
    Frames();
    Click(S(labels::kFps));
    Frames();
    const float s = debugger->guiScaleFactor();
    // 360 / s is the screen's width in window units, and taking off the expanded width of 360 puts
    // the two right edges together. With s at 0.9, for example, that is 400 - 360 = 40 instead of
    // the usual 100.
    EXPECT_NEAR(debugger->windowRect().x, 360 / s - 360, 2);  // ImGui rounds to whole pixels
    auto tab = debugger->WidgetRect("Environment");
    ASSERT_TRUE(tab);
    EXPECT_LE(tab->x + tab->w, 360);
}

TEST_F(DebuggerTest, PressesOnTheWindowStayFromTheGameOthersReachIt) {
    MakeDebugger(true);
    Frames(2);
    Click(S(labels::kFps));
    EXPECT_EQ(gamePointerDowns, 0);
    // The expanded window covers 100 to 460 units across and 10 to 770 down, which is about 93 to
    // 429 and 9 to 719 pixels. This point is outside it, so the press belongs to the game.
    ClickAt(500, 900);
    EXPECT_EQ(gamePointerDowns, 1);
}

TEST_F(DebuggerTest, TheTitleStripDragsTheWindowAndItStaysWhereItWasLeft) {
    MakeDebugger(true);
    Frames(2);
    const float s = debugger->guiScaleFactor();
    // 20 units high: its middle is 10 units below the window's top, 10 units down from y 10.
    const float x = 120 * s, y = 20 * s;
    // The pointer is moved onto the strip first, so the press begins there and not wherever the
    // pointer was before.
    PushMouse(SDL_MOUSEMOTION, x, y);
    PushMouse(SDL_MOUSEBUTTONDOWN, x, y);
    Frames();
    // The move gets its own frames before the release, so the drag is seen while the button is
    // still held.
    PushMouse(SDL_MOUSEMOTION, x + 60, y + 90);
    Frames(2);
    PushMouse(SDL_MOUSEBUTTONUP, x + 60, y + 90);
    Frames(2);
    // Mouse events are in pixels and windowRect is in units, so the 60 and 90 pixels are divided
    // by the scale: about 64.3 and 96.4 units, which puts the window near 164.3, 106.4.
    EXPECT_NEAR(debugger->windowRect().x, 100 + 60 / s, 1);
    EXPECT_NEAR(debugger->windowRect().y, 10 + 90 / s, 1);
    EXPECT_EQ(gamePointerDowns, 0);
    // The frame-rate button moved along and still works.
    Click(std::string(labels::kFps));
    EXPECT_TRUE(debugger->expansion());
    // Expanding must keep the dragged place. The right edge is now at about 524 units, or 489
    // pixels, so the window still fits and is not shifted left as on a narrow screen.
    EXPECT_NEAR(debugger->windowRect().x, 100 + 60 / s, 1);
}

TEST_F(DebuggerTest, AfterARenderResetTheAtlasIsBuiltAgainAndTheWindowDraws) {
    MakeDebugger(true);
    Frames(2);
    // Later counts are compared with this one, so it does not matter how many builds the first
    // frames took.
    const int builds = debugger->overlay()->atlasBuilds();
    SDL_Event reset{};
    reset.type = SDL_RENDER_TARGETS_RESET;
    // SDL_PushEvent returns 1 only when the event was queued. Without that the build counts below
    // would say nothing about a reset.
    ASSERT_EQ(SDL_PushEvent(&reset), 1);
    Frames(2);
    EXPECT_EQ(debugger->overlay()->atlasBuilds(), builds + 1);
    auto fps = debugger->WidgetRect(S(labels::kFps));
    ASSERT_TRUE(fps);
    EXPECT_FALSE(testsupport::RegionIsOneColour(*backend, *fps));
    Frames(2);
    EXPECT_EQ(debugger->overlay()->atlasBuilds(), builds + 1) << "once, not every frame";
}

TEST_F(DebuggerTest, FrameRateCountsFramesOverRealTime) {
    MakeDebugger(true);
    // 70 frames are about 1.17 seconds, enough for one full second of counting to end and the rate
    // to be set.
    Frames(70);  // headless frames are 1/60 s each
    EXPECT_EQ(debugger->fps(), 60);
}

// Starts each case with the window already expanded. The last frame in SetUp draws the tabs and
// buttons, so a case can click them by label straight away.
class ExpandedDebuggerTest : public DebuggerTest {
protected:
    void SetUp() override {
        DebuggerTest::SetUp();
        MakeDebugger(true);
        Frames();
        Click(S(labels::kFps));
        Frames();
    }
    // The frame after the click draws the new tab's own buttons, which the cases click next.
    void OpenTab(const std::string& tab) {
        Click(tab);
        Frames();
    }
};

TEST_F(ExpandedDebuggerTest, EveryTabButtonShowsItsTab) {
    // The index into kTabs must equal the DebugType's number, so reordering one without the other
    // fails here. Going to 1 last, after 6, also covers a step back to an earlier tab.
    for (int i : {0, 2, 3, 4, 5, 6, 1}) {
        OpenTab(S(labels::kTabs[i]));
        EXPECT_EQ(int(debugger->debugType()), i) << labels::kTabs[i];
    }
}

// The colour follows the worst line so far, so the warning has to come before the error for yellow
// to be seen at all. Both the stored colour and the drawn pixels are checked.
TEST_F(ExpandedDebuggerTest, WarningThenErrorTurnsTheButtonRedAndClearWhitens) {
    engine::Log::Warning("a warning");
    Frames();
    EXPECT_EQ(debugger->log().fpsColor(), decant::debug_colors::kYellow);
    testsupport::ExpectErrorLog("an error");
    engine::Log::Error("an error");
    Frames();
    EXPECT_EQ(debugger->log().fpsColor(), decant::debug_colors::kRed);
    auto fps = debugger->WidgetRect(S(labels::kFps));
    ASSERT_TRUE(fps);
    EXPECT_TRUE(testsupport::RegionHasReddishText(*backend, *fps));
    Click(S(labels::kClear));
    EXPECT_EQ(debugger->log().fpsColor(), decant::debug_colors::kWhite);
    EXPECT_EQ(debugger->log().count(), 0);
    EXPECT_EQ(debugger->log().errorLogCount(), 0);
    // Clear changes the stored colour at once, but the pixels turn white only when the next frame
    // is drawn.
    Frames();
    EXPECT_FALSE(
        testsupport::RegionHasReddishText(*backend, *debugger->WidgetRect(S(labels::kFps))));
}

TEST_F(ExpandedDebuggerTest, InfoFilterHidesInfoLinesAndKeepsCounting) {
    engine::Log::Info("first info");
    engine::Log::Warning("a warning");
    Frames();
    EXPECT_TRUE(debugger->WidgetRect("line 0"));
    Click(S(labels::kFilterInfo));
    EXPECT_FALSE(debugger->log().showInfoLog);
    engine::Log::Info("second info");
    Frames();
    EXPECT_FALSE(debugger->WidgetRect("line 0"));
    EXPECT_TRUE(debugger->WidgetRect("line 1"));  // the warning
    EXPECT_FALSE(debugger->WidgetRect("line 2"));
    EXPECT_EQ(debugger->log().infoLogCount(), 2);
    Click(S(labels::kFilterInfo));
    Frames();
    EXPECT_TRUE(debugger->WidgetRect("line 2"));
}

// A click on the selected line clears the selection, and an index of -1 stands for no line.
TEST_F(ExpandedDebuggerTest, ClickingALineSelectsItAndAgainSelectsNothing) {
    engine::Log::Info("pick me");
    Frames();
    Click("line 0");
    EXPECT_EQ(debugger->log().currentLogIndex(), 0);
    Frames();
    Click("line 0");
    EXPECT_EQ(debugger->log().currentLogIndex(), -1);
}

TEST_F(ExpandedDebuggerTest, InstructButtonsSwitchAdsAndGrantCash) {
    decant::PlatformBridge platform;  // the advert switch is the bridge's
    // The record's first run unlocks the database's first skin.
    testsupport::Place<decant::GameContent>().LoadAssets();
    testsupport::Place<decant::RecordManager>().Start();
    // Taken after Start, so only what the button adds is measured. The cash is compared with a
    // plain 10, which needs a record whose pool starts empty.
    const int adverts = decant::RecordManager::RecordData().totalADNum;
    OpenTab("Instruct");
    Click(S(labels::kAdsOff));
    EXPECT_TRUE(decant::AdsManager::HideAds());
    Click(S(labels::kAdsOn));
    EXPECT_FALSE(decant::AdsManager::HideAds());
    Click(S(labels::kUploadData));
    EXPECT_DOUBLE_EQ(decant::RecordManager::RecordData().CashPool(), 10);
    EXPECT_EQ(decant::RecordManager::RecordData().totalADNum, adverts + 1);
    Click(S(labels::kUpdateData));  // does nothing, and nothing breaks
    EXPECT_EQ(decant::RecordManager::RecordData().totalADNum, adverts + 1);
}

TEST_F(ExpandedDebuggerTest, QualityButtonsStepThroughTheNamedLevels) {
    const auto& levels = engine::QualitySettings::Levels();
    ASSERT_GE(levels.size(), 2u);  // the asset's levels, loaded by the switched-on window
    OpenTab("Quality");
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), int(levels.size()) - 1);
    // This is one press more than the steps down to 0. With four levels, the presses give 2, 1, 0
    // and again 0, so the last one checks that the level stops at the bottom.
    for (size_t i = 0; i < levels.size(); ++i)
        Click(S(labels::kQualityDown));
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);
    EXPECT_FALSE(engine::QualitySettings::softEdges());
    EXPECT_LT(engine::QualitySettings::particleDensity(), 1);
    Click(S(labels::kQualityUp));
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 1);
}

// Only the wording of the report is checked, since the amounts depend on the run.
TEST_F(ExpandedDebuggerTest, MemoryButtonsReportWhatTheyFreed) {
    OpenTab("Memory");
    Click(S(labels::kUnloadUnused));
    EXPECT_NE(debugger->memoryReport().find("Freed"), std::string::npos);
    Click(S(labels::kCollectGarbage));
    EXPECT_NE(debugger->memoryReport().find("Returned"), std::string::npos);
}

TEST_F(ExpandedDebuggerTest, QuitButtonAsksThePlatformToQuit) {
    auto services = std::make_unique<engine::NullPlatformServices>();
    // Install takes ownership, so the pointer is taken before the move. It is good for as long as
    // these services stay installed.
    auto* null = services.get();
    engine::PlatformServices::Install(std::move(services));
    OpenTab("Environment");
    Click(S(labels::kQuit));
    EXPECT_EQ(null->quitRequests, 1);
}

// A headless run has no window to switch, so the button must answer with a log line.
TEST_F(ExpandedDebuggerTest, FullScreenWithoutAWindowSaysSo) {
    OpenTab("Screen");
    Click(S(labels::kFullScreen));
    EXPECT_TRUE(log.Contains("Full screen: this run has no window"));
}

TEST_F(ExpandedDebuggerTest, AtlasHoldsOnlyTheShownGlyphsAndGrowsWithNewOnes) {
    const decant::ImGuiOverlay* overlay = debugger->overlay();
    ASSERT_NE(overlay, nullptr);
    const int glyphs = overlay->glyphCount();
    // The labels' Chinese characters: a few dozen, not the thousands of the full range.
    EXPECT_GT(glyphs, 40);
    EXPECT_LT(glyphs, 200);
    EXPECT_LE(overlay->atlasWidth() * overlay->atlasHeight(), 1024 * 1024);
    engine::Log::Info("龙虎豹");
    Frames();
    // None of the three characters may occur in the labels or in an earlier line, or the atlas
    // would grow by fewer than three. One frame is enough for them to be added.
    EXPECT_EQ(overlay->glyphCount(), glyphs + 3);
}

}  // namespace
