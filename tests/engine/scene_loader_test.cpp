// Scene loads: the worker thread, activation held back until allowed and drawn once more, the
// deterministic wait of headless runs, and loader faults reaching the main thread.
#include "engine/scene_loader.h"

#include <gtest/gtest.h>

#include <chrono>

#include <atomic>
#include <functional>
#include <future>
#include <thread>

#include "engine/assets.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "support/engine_fixture.h"
#include "support/error_log_guard.h"

namespace {

using engine::Scene;
using engine::SceneLoader;

// A node whose Update runs a function: a loading scene's poll in miniature.
class Script : public engine::Node {
public:
    explicit Script(std::function<void()> update) : Node("Script"), m_update(std::move(update)) {}
    void Update() override { m_update(); }

private:
    std::function<void()> m_update;
};

class SceneLoaderTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneLoader::Reset();
    }
    void TearDown() override {
        SceneLoader::Reset();
        EngineTest::TearDown();
    }

    // "Next": built with one node "built" in the world; the loader notes its thread.
    void RegisterNext(std::function<void()> beforeLoaded = {}) {
        SceneLoader::Register("Next", [this, beforeLoaded]() -> SceneLoader::Build {
            loaderThread = std::this_thread::get_id();
            if (beforeLoaded)
                beforeLoaded();
            return [this] {
                ++builds;
                Scene::World().AddChild("built");
            };
        });
    }

    bool OldSceneStands() const { return Scene::World().Find("old") != nullptr; }
    bool NewSceneStands() const { return Scene::World().Find("built") != nullptr; }

    std::thread::id loaderThread;
    int builds = 0;
};

TEST_F(SceneLoaderTest, LoadsOnAWorkerAndBuildsOnlyAFrameAfterActivationWasAllowed) {
    SceneLoader::SetDeterministic(true);
    RegisterNext();
    Scene::World().AddChild("old");
    Scene::Persistent().AddChild("keeper");

    auto operation = SceneLoader::LoadSceneAsync("Next");
    ASSERT_NE(operation, nullptr);
    EXPECT_FLOAT_EQ(operation->progress(), engine::SceneLoadOperation::kLoadedProgress)
        << "a deterministic loader waits for its worker";
    EXPECT_NE(loaderThread, std::this_thread::get_id());
    EXPECT_FALSE(operation->allowSceneActivation());

    StepFrames(10);
    EXPECT_TRUE(OldSceneStands()) << "a held-back scene waits however long it takes";
    EXPECT_FALSE(operation->isDone());

    // Allowed from an Update, as the loading scene does: that frame is still drawn with the old
    // scene, the next one with the new.
    const int64_t allowOnFrame = engine::Time::frameCount() + 1;
    Scene::World().AddChild<Script>([&] {
        if (engine::Time::frameCount() == allowOnFrame)
            operation->SetAllowSceneActivation(true);
    });
    Step();
    EXPECT_TRUE(OldSceneStands());
    Step();
    EXPECT_FALSE(OldSceneStands());
    EXPECT_TRUE(NewSceneStands());
    EXPECT_NE(Scene::Persistent().Find("keeper"), nullptr) << "the persistent root survives";
    EXPECT_TRUE(operation->isDone());
    EXPECT_FLOAT_EQ(operation->progress(), 1);
    EXPECT_EQ(SceneLoader::ActiveScene(), "Next");

    StepFrames(3);
    EXPECT_EQ(builds, 1);
}

TEST_F(SceneLoaderTest, WithoutTheDeterministicWaitTheSwitchWaitsForASlowWorker) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    RegisterNext([released] { released.wait(); });
    Scene::World().AddChild("old");

    auto operation = SceneLoader::LoadSceneAsync("Next");
    ASSERT_NE(operation, nullptr);
    operation->SetAllowSceneActivation(true);
    StepFrames(5);
    EXPECT_FLOAT_EQ(operation->progress(), 0);
    EXPECT_TRUE(OldSceneStands()) << "allowed, but nothing is loaded yet";

    release.set_value();
    // The worker needs real time, however fast frames are stepped: up to about 5 s.
    for (int frame = 0; frame < 5000 && !operation->isDone(); ++frame) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(operation->isDone());
    EXPECT_TRUE(NewSceneStands());
}

TEST_F(SceneLoaderTest, ALoaderFaultReachesTheMainThread) {
    auto fail = []() -> SceneLoader::Build {
        throw engine::AssetError("data/PuzzleDatabase.json", "/LevelData/3", "expected an object");
    };
    SceneLoader::SetDeterministic(true);

    // Polled: the fault surfaces from a frame, activation allowed or not.
    SceneLoader::Register("Broken", fail);
    auto operation = SceneLoader::LoadSceneAsync("Broken");
    ASSERT_NE(operation, nullptr);
    EXPECT_FLOAT_EQ(operation->progress(), 0);
    EXPECT_THROW(Step(), engine::AssetError);
    EXPECT_NO_THROW(SceneLoader::WaitForPendingLoad()) << "reported once";

    // The app left before any poll: the way out reports it.
    ASSERT_NE(SceneLoader::LoadSceneAsync("Broken"), nullptr) << "the failed load is not pending";
    EXPECT_THROW(SceneLoader::WaitForPendingLoad(), engine::AssetError);
}

TEST_F(SceneLoaderTest, UnknownScenesAndASecondLoadAreRefused) {
    testsupport::ExpectErrorLog("SceneLoader:");
    EXPECT_EQ(SceneLoader::LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_TRUE(log.Contains("no scene named \"Nowhere\""));

    SceneLoader::SetDeterministic(true);
    RegisterNext();
    auto first = SceneLoader::LoadSceneAsync("Next");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(SceneLoader::LoadSceneAsync("Next"), nullptr);
    EXPECT_TRUE(log.Contains("\"Next\" is still loading"));
}

TEST_F(SceneLoaderTest, LoadSceneReplacesTheSceneAtOnce) {
    RegisterNext();
    Scene::World().AddChild("old");
    SceneLoader::LoadScene("Next");
    EXPECT_FALSE(OldSceneStands());
    EXPECT_TRUE(NewSceneStands());
    EXPECT_EQ(loaderThread, std::this_thread::get_id());
    EXPECT_EQ(SceneLoader::ActiveScene(), "Next");
}

}  // namespace
