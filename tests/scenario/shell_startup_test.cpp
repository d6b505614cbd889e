// The executable's start-up on a real headless backend and app loop: the loading scene's bar
// frame by frame, the game scene (sounds made on the loader's worker) coming in with the start
// page right after 100 %, a --play script from the game scene's first frame, and the window's
// minimise and quit notices saving the record.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/app_scenes.h"
#include "app/state_dump.h"
#include "engine/app.h"
#include "engine/audio.h"
#include "engine/paths.h"
#include "engine/scene.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "platform/ads/ads_dummy_handler.h"
#include "platform/platform_bridge.h"
#include "record/io_helper.h"
#include "record/record_manager.h"
#include "support/asset_folder.h"
#include "support/engine_fixture.h"
#include "support/flow_support.h"
#include "ui/loc.h"
#include "ui/ui_controller.h"

namespace {

using decant::UIController;

using decant::UIPageId;

// Runs the app loop frame by frame on a headless backend, from the loading scene into the game
// scene, and looks at the log, the open pages and the saved record along the way. SetUp() builds
// the backend and then the app; Start() builds the scenes on top of both and starts them. A test
// that wants other options or a script has to say so before or in Start(). Until scenes->game() is
// non-null the loading scene is in charge, so tests step frames until it appears.
class ShellStartupTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Localisation and audio keep static state, so it is cleared before each test as well as
        // after it.
        Reset();
        testsupport::InstallNullServices("en");
        // The asset folder is chosen before the backend, the app and the scenes are made, so
        // whatever they load comes from the game's own assets.
        engine::Paths::SetAssetFolder(testsupport::GameAssetFolder());
        options.headless = true;
        std::string error;
        backend = engine::SdlBackend::Create({.headless = true}, &error);
        ASSERT_TRUE(backend) << error;
        app = std::make_unique<engine::App>(*backend, engine::App::Config{});
    }
    // Takes things down in the reverse of the order they were built: the scenes were made from the
    // app and the backend, and the app from the backend, so each must go before what it stands on.
    void TearDown() override {
        scenes.reset();
        app.reset();
        backend.reset();
        EngineTest::TearDown();
        Reset();
    }
    static void Reset() {
        decant::Loc::Reset();
        engine::Audio::Reset();
    }

    // An empty script means a normal start; a given one is moved into the scenes and cannot be
    // used by the test afterwards.
    void Start(std::optional<std::vector<decant::PlayAction>> script = std::nullopt) {
        scenes = std::make_unique<decant::AppScenes>(*app, *backend, options, std::move(script));
        scenes->Start();
    }
    std::string LoadingText() const {
        auto* text = engine::Scene::Canvas().FindAs<engine::Text>("Canvas/SceneLoading/text");
        // A readable fallback makes a failed comparison say that the scene has gone, instead of
        // crashing on a null text.
        return text ? text->text() : "(no loading scene)";
    }
    // Puts the notice on SDL's own queue, so it takes the same way into the app as one from a real
    // window. It is handled at the next Frame(), not here.
    static void PushWindowEvent(SDL_WindowEventID id) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = Uint8(id);
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    decant::RecordData SavedRecord() const {
        // Throws when no record can be read, which fails the test; it needs a game scene, since
        // the file name comes from the started record manager.
        return decant::IOHelper::GetData(decant::RecordManager::Instance().filename).value();
    }

    decant::CommandLine options;
    std::unique_ptr<engine::SdlBackend> backend;
    std::unique_ptr<engine::App> app;
    std::unique_ptr<decant::AppScenes> scenes;
};

TEST_F(ShellStartupTest, TheBarFillsInTwelveFramesAndTheStartPageFollowsOnTheNext) {
    log.Clear();
    Start();
    std::vector<std::string> shown;
    // The text is noted after each frame, so shown[10] is the eleventh frame. The game scene must
    // not exist yet on any of the twelve.
    for (int frame = 1; frame <= 12; ++frame) {
        ASSERT_TRUE(app->Frame());
        shown.push_back(LoadingText());
        ASSERT_EQ(scenes->game(), nullptr) << "frame " << frame;
    }
    // The figures fit nine points a frame: 1 x 9 = 9, 11 x 9 = 99, and a twelfth step would pass
    // 100, where the bar stops.
    EXPECT_EQ(shown.front(), "Loading 9%");
    EXPECT_EQ(shown[10], "Loading 99%");
    EXPECT_EQ(shown.back(), "Loading 100%");

    // The thirteenth frame makes the switch: full bar first, game scene on the next.
    ASSERT_TRUE(app->Frame());
    ASSERT_NE(scenes->game(), nullptr);
    EXPECT_TRUE(UIController::IsOpened(UIPageId::Start));
    EXPECT_TRUE(UIController::IsOpened(UIPageId::FlyCoin));
    // Known by name, the sounds are made only when their samples are first needed: headless,
    // no device plays them, so the start never waits for them.
    std::string oneShot;
    // Picks a name that is not a loop, since the check below asks for a one-shot clip's samples.
    for (const std::string& name : engine::Audio::ClipNames()) {
        if (!engine::Audio::FindLoop(name))
            oneShot = name;
    }
    ASSERT_FALSE(oneShot.empty());
    // Has to come before FindClip(), because that first request is what makes the samples and
    // writes this log line.
    EXPECT_FALSE(log.Contains("synthesised clips registered")) << "the start waited for no sound";
    ASSERT_NE(engine::Audio::FindClip(oneShot), nullptr);
    EXPECT_FALSE(engine::Audio::FindClip(oneShot)->samples.empty());
    EXPECT_TRUE(log.Contains("synthesised clips registered"));
    EXPECT_EQ(log.lines().front().message, "Game Start") << "the loading scene's first line";
}

TEST_F(ShellStartupTest, TheGameTakesOverTheLoadingScenesPlatformBridgeAndItsHandlers) {
    options.ads = decant::AdsReadiness::Always;
    Start();
    // The address is kept from the loading scene, so the comparison below proves that it is the
    // same bridge and not an equal one.
    decant::PlatformBridge* loading = &decant::PlatformBridge::Current();
    const uint64_t handler = decant::AdsDummyHandler::Instance().id();
    while (!scenes->game())
        ASSERT_TRUE(app->Frame());
    EXPECT_EQ(&scenes->game()->context().platform(), loading);
    EXPECT_EQ(&decant::PlatformBridge::Current(), loading);
    EXPECT_EQ(decant::AdsDummyHandler::Instance().id(), handler)
        << "the flow's platform start finds the loading scene's handler";
    EXPECT_EQ(decant::AdsDummyHandler::Readiness(), decant::AdsReadiness::Always);
}

TEST_F(ShellStartupTest, APlayScriptRunsFromTheGameScenesFirstFrame) {
    decant::PlayScriptError error;
    auto script = decant::ParsePlayScript("click Start/startBtn\nframes 2\n", &error);
    ASSERT_TRUE(script) << error.ToString();
    Start(std::move(script));
    // Stops when Frame() returns false after the script's end; the limit of 30 frames keeps a
    // script that never ends from hanging the test.
    for (int frame = 0; frame < 30 && app->Frame(); ++frame) {
    }
    EXPECT_TRUE(app->quitting()) << "the script ended and the app left";
    EXPECT_FALSE(UIController::IsOpened(UIPageId::Start));
    EXPECT_TRUE(UIController::IsOpened(UIPageId::Main));
}

TEST_F(ShellStartupTest, MinimisingStopsTheGameAndSavesAndQuittingSavesAgain) {
    Start();
    while (!scenes->game())
        ASSERT_TRUE(app->Frame());
    // Zero before the notice, so a value other than zero afterwards can only come from the pause.
    ASSERT_EQ(SavedRecord().offLineTime, 0);

    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    // Taken before the frame that handles the notice, so that frame must not count as a step of
    // the game.
    const int64_t frames = engine::Time::frameCount();
    app->Frame();
    EXPECT_TRUE(app->paused());
    EXPECT_EQ(engine::Time::frameCount(), frames) << "no step while minimised";
    EXPECT_NE(SavedRecord().offLineTime, 0) << "the pause stamped and saved the record";

    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    app->Frame();
    EXPECT_FALSE(app->paused());
    // Exactly one more: time goes on from where it stopped, without catching up on the minimised
    // frame.
    EXPECT_EQ(engine::Time::frameCount(), frames + 1);

    // Emptied so that the line checked below is known to come from quitting.
    log.Clear();
    app->Quit();
    // Quit() was called before, so Run() leaves the loop and returns the exit code instead of
    // going on.
    EXPECT_EQ(app->Run(), 0);
    EXPECT_TRUE(log.Contains("RManager quit"));
    scenes->Finish();
}

}  // namespace

TEST_F(ShellStartupTest, AskingForTheStateWhileLoadingMakesNoStandInsForTheGameScene) {
    Start();
    ASSERT_TRUE(app->Frame());
    const auto loading = decant::GameStateJson();
    EXPECT_EQ(loading["scene"], "Loading");
    // The state is asked for first, so these checks show that the request itself created neither
    // manager.
    EXPECT_FALSE(decant::RecordManager::HasInstance());
    EXPECT_FALSE(decant::UIController::HasInstance());

    // Nothing is made on demand: asking this early is a programming error, and says what to do.
    EXPECT_DEATH(decant::RecordManager::Instance(), "RecordManager::Instance\\(\\): there is none");
    // The limit keeps a start that never reaches the game scene from looping for ever; the check
    // after the loop then reports it.
    for (int frame = 0; frame < 20 && !scenes->game(); ++frame)
        ASSERT_TRUE(app->Frame());
    ASSERT_NE(scenes->game(), nullptr);
    EXPECT_FALSE(decant::RecordManager::Instance().filename.empty())
        << "the accessor reaches the started record manager";
    EXPECT_EQ(decant::GameStateJson()["scene"], "Game");
}
