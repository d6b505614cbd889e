// The loading scene: its creation steps, the bar's texts frame by frame, and the game scene let
// in only after 100 % has been shown and the load is complete.
#include <gtest/gtest.h>

#include <chrono>

#include <future>
#include <string>
#include <thread>
#include <vector>

#include "engine/paths.h"
#include "engine/scene.h"
#include "engine/scene_loader.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/text_fit.h"
#include "platform/app_manager.h"
#include "platform/platform_bridge.h"
#include "support/board_assets.h"
#include "support/engine_fixture.h"
#include "support/flow_support.h"
#include "ui/language_list.h"
#include "ui/loc.h"
#include "ui/shell/scene_loading.h"

namespace {

using decant::SceneLoading;
using engine::SceneLoader;

class SceneLoadingTest : public testsupport::EngineTest {
protected:
    decant::PlatformBridge platform;  // what the loading scene starts
    void SetUp() override {
        EngineTest::SetUp();
        Reset();
        engine::Paths::SetAssetFolder(testsupport::BoardAssetsFolder());
    }
    void TearDown() override {
        Reset();
        EngineTest::TearDown();
    }
    static void Reset() {
        SceneLoader::Reset();
        decant::Loc::Reset();
    }

    // A stand-in game scene: one node in the world; `gate` holds its worker back.
    void RegisterGame(std::shared_future<void> gate = {}) {
        // A registered scene has two stages. The outer function is the load, which may block on
        // the gate, and the function it returns adds the node when the scene is let in. A default
        // future is not valid and must not be waited on, so without a gate the load passes
        // straight through.
        SceneLoader::Register(SceneLoading::kGameScene, [gate]() -> SceneLoader::Build {
            if (gate.valid())
                gate.wait();
            return [] { engine::Scene::World().AddChild("gameWorld"); };
        });
    }
    static bool GameSceneActive() { return engine::Scene::World().Find("gameWorld") != nullptr; }
    static bool LoadingSceneActive() {
        return engine::Scene::Canvas().Find("Canvas/SceneLoading") != nullptr;
    }
};

TEST_F(SceneLoadingTest, CreationStartsTheBridgeAndPicksTheSystemLanguage) {
    // Installed before the scene is built, because the building reads the system language. Here
    // zh-CN has to become the language zh-Hans.
    testsupport::InstallNullServices("zh-CN");
    RegisterGame();
    SceneLoading& loading = decant::BuildLoadingScene({540, 960});
    EXPECT_TRUE(log.Contains("Game Start"));
    EXPECT_NE(decant::AppManager::platformHandler(), nullptr) << "AppManager.Init ran";
    EXPECT_EQ(decant::Loc::CurrentLanguage(), "zh-Hans");
    EXPECT_EQ(loading.operation(), nullptr) << "the load starts on the first frame";
    Step();
    EXPECT_NE(loading.operation(), nullptr);
    // The first frame both starts the load and counts the first 9 percent.
    EXPECT_EQ(loading.text->text(), "加载中 9%");
}

TEST_F(SceneLoadingTest, TheCommandLinesLanguageWinsOverTheSystems) {
    testsupport::InstallNullServices("zh-CN");
    RegisterGame();
    // The second argument overrides the system: English gives en although the services report
    // zh-CN.
    decant::BuildLoadingScene({540, 960}, "English");
    EXPECT_EQ(decant::Loc::CurrentLanguage(), "en");
}

TEST_F(SceneLoadingTest, TheBarCountsUpByNineAFrameAndTheGameComesAfterOneHundredIsShown) {
    testsupport::InstallNullServices("en");
    // The checks below go frame by frame, so the load must not depend on when a worker thread
    // happens to run.
    SceneLoader::SetDeterministic(true);
    RegisterGame();
    SceneLoading& loading = decant::BuildLoadingScene({540, 960});

    std::vector<std::string> expected;
    // Gives 9, 18 and so on up to 99, which is eleven texts. The twelfth frame would reach 108 and
    // has to show 100 instead.
    for (int percent = 9; percent <= 99; percent += 9)
        expected.push_back("Loading " + std::to_string(percent) + "%");
    expected.push_back("Loading 100%");
    std::vector<std::string> shown;
    for (size_t frame = 0; frame < expected.size(); ++frame) {
        Step();
        ASSERT_TRUE(LoadingSceneActive()) << "frame " << frame + 1 << " is drawn with the bar";
        shown.push_back(loading.text->text());
        // Activation stays forbidden for eleven frames and is allowed in the twelfth, the one that
        // shows 100 %. Allowing it earlier could swap the scene before the full bar is drawn.
        EXPECT_EQ(loading.operation()->allowSceneActivation(), frame + 1 == expected.size());
    }
    EXPECT_EQ(shown, expected);
    EXPECT_FLOAT_EQ(loading.slider->value(), 1);
    EXPECT_FALSE(GameSceneActive());

    // The thirteenth frame makes the change: the game scene is in and the loading scene is gone.
    Step();
    EXPECT_TRUE(GameSceneActive());
    EXPECT_FALSE(LoadingSceneActive());
    EXPECT_EQ(SceneLoader::ActiveScene(), SceneLoading::kGameScene);
}

TEST_F(SceneLoadingTest, AFullBarWaitsForASlowLoad) {
    testsupport::InstallNullServices("en");
    std::promise<void> release;
    // The future is shared because the registered function keeps its own copy of it, while the
    // test holds the promise that opens the gate.
    RegisterGame(release.get_future().share());
    SceneLoading& loading = decant::BuildLoadingScene({540, 960});

    // Far more than the twelve frames the bar needs, so a full bar alone is shown not to let the
    // game in.
    StepFrames(40);
    EXPECT_EQ(loading.text->text(), "Loading 100%");
    EXPECT_FALSE(loading.operation()->allowSceneActivation()) << "nothing is loaded yet";
    EXPECT_FALSE(GameSceneActive());

    release.set_value();
    // The worker needs real time to finish, however fast frames are stepped (and a loaded
    // machine may not run it at once): up to about 5 s.
    for (int frame = 0; frame < 5000 && !GameSceneActive(); ++frame) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(GameSceneActive());
}

// The loading scene in every language: the bar's text at 100 % and the title in their boxes, as
// the real fonts measure them.
TEST_F(SceneLoadingTest, EveryLanguagesTextsFitTheirBoxes) {
    std::string error;
    auto renderer = engine::SdlRenderer::CreateOffscreen(540, 960, &error);
    ASSERT_TRUE(renderer) << error;
    ASSERT_TRUE(renderer->LoadFonts(&error)) << error;
    std::vector<std::string> codes;
    for (const auto& language : decant::Loc::Languages().Languages)
        codes.push_back(language.Code);
    for (const std::string& code : codes) {
        SCOPED_TRACE(code);
        Reset();
        testsupport::InstallNullServices(code);
        std::promise<void> release;
        RegisterGame(release.get_future().share());
        SceneLoading& loading = decant::BuildLoadingScene({540, 960});
        StepFrames(12);
        ASSERT_EQ(decant::Loc::CurrentLanguage(), code);
        EXPECT_NE(loading.text->text().find("100"), std::string::npos) << loading.text->text();
        for (const auto& overflow : engine::FindTextOverflows(loading, *renderer))
            ADD_FAILURE() << engine::Describe(overflow);
        release.set_value();
        // Let the stand-in scene's worker finish before the next round resets the loader.
        for (int frame = 0; frame < 5000 && !GameSceneActive(); ++frame) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
}

}  // namespace
