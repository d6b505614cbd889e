/*
 * Checks that what the engine remembers belongs to an EngineState and not to the process. A table
 * drives one parameterised test: each row alters one part in a first state, which is then
 * destroyed, and asks a second state whether that part is untouched. The later tests keep two
 * states side by side, follow which one is current as states and scopes come and go, and use the
 * engine with none. Making a state also makes it current, so each test first opens a Scope on the
 * existing one, whose end puts that one back.
 */
#include "engine/engine_state.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/ambient.h"
#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/clock.h"
#include "engine/file_io.h"
#include "engine/frame.h"
#include "engine/log.h"
#include "engine/messenger.h"
#include "engine/node.h"
#include "engine/paths.h"
#include "engine/platform_services.h"
#include "engine/pool.h"
#include "engine/quality_settings.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/scene_loader.h"
#include "engine/sequence.h"
#include "engine/settings.h"
#include "engine/time.h"
#include "engine/tween_manager.h"
#include "support/temp_dir.h"

namespace {

using engine::EngineState;

// Each part of the engine, changed in one state, and found as a fresh start would have it in the
// next. A part kept outside the state (a static) fails its row.
struct PartCase {
    // Names the row in failure messages and, with other characters turned into underscores, in the
    // test's name.
    const char* part;
    std::function<void()> change;
    // Runs twice, after the change and again in the next state. It may act on the engine itself,
    // by stepping a frame or writing a file, so it must give the right answer in both places.
    std::function<bool()> fresh;
};

// GoogleTest finds this by argument-dependent lookup and prints the part's name where it would
// otherwise dump the struct's bytes.
void PrintTo(const PartCase& partCase, std::ostream* out) {
    *out << partCase.part;
}

void StepOnce() {
    engine::StepFixedFrame(1.0 / 60.0);
}

class EngineStatePartsTest : public ::testing::TestWithParam<PartCase> {};

TEST_P(EngineStatePartsTest, DestroyingAStateTakesThePartWithIt) {
    testsupport::TempDir folder;
    // Declared before both states, so it is destroyed after them and gives back the earlier state
    // last.
    EngineState::Scope restore(EngineState::Get());
    {
        EngineState used;
        engine::Log::SetEchoToStderr(false);
        engine::Paths::SetDataFolder(folder.path());
        GetParam().change();
        // A row whose change had no effect would pass below without proving anything, so it is
        // stopped here.
        ASSERT_FALSE(GetParam().fresh()) << "the change did not take: " << GetParam().part;
    }
    EngineState next;
    // Log echo and data folder belong to the state and are set again. The folder is the same one,
    // so files written under the first state are still there for the second.
    engine::Log::SetEchoToStderr(false);
    engine::Paths::SetDataFolder(folder.path());
    EXPECT_TRUE(GetParam().fresh()) << GetParam().part << " outlived its state";
}

// Callbacks count here because a count must outlive the state that holds the callback. The probes
// set it to zero first, so only calls made during the probe itself are counted.
int g_endOfFrameRuns = 0;
int g_logLines = 0;

INSTANTIATE_TEST_SUITE_P(
    Parts, EngineStatePartsTest,
    ::testing::Values(
        PartCase{"frame count and game time", [] { StepOnce(); },
                 [] { return engine::Time::frameCount() == 0 && engine::Time::time() == 0; }},
        PartCase{"time scale", [] { engine::Time::SetTimeScale(2); },
                 [] { return engine::Time::timeScale() == 1; }},
        PartCase{"stepped monotonic clock", [] { engine::Clock::UseSteppedMonotonic(100); },
                 [] { return !engine::Clock::steppedMonotonic(); }},
        PartCase{"wall clock override",
                 [] { engine::Clock::SetOverride([] { return engine::Clock::TimePoint{}; }); },
                 [] { return engine::Clock::UtcNow() != engine::Clock::TimePoint{}; }},
        PartCase{"ambient rate and hold",
                 [] {
                     engine::Ambient::SetRate(12);
                     engine::Ambient::Hold(true);
                 },
                 [] {
                     return engine::Ambient::rate() == 0 &&
                            engine::Ambient::SecondsToNextTick() == 0;
                 }},
        PartCase{"messenger listeners",
                 [] { engine::Messenger::AddListener<int>("Ping", [](int) {}); },
                 [] { return !engine::Messenger::HasListeners("Ping"); }},
        PartCase{"tweens and sequences",
                 [] { engine::Sequence::Create().AppendInterval(5).AppendCallback([] {}); },
                 [] { return engine::TweenManager::ActiveCount() == 0; }},
        PartCase{"pools",
                 [] {
                     engine::Pool::Create(
                         "Drops", [] { return std::make_unique<engine::Node>("drop"); }, 2,
                         engine::Scene::World());
                 },
                 [] { return engine::Pool::Find("Drops") == nullptr; }},
        PartCase{
            "scene trees",
            [] { engine::Scene::Persistent().AdoptChild(std::make_unique<engine::Node>("Kept")); },
            [] { return engine::Scene::Persistent().Find("Kept") == nullptr; }},
        PartCase{"end-of-frame tasks", [] { engine::RunAtEndOfFrame([] { ++g_endOfFrameRuns; }); },
                 [] {
                     g_endOfFrameRuns = 0;
                     // In the changed state this step runs the waiting task and the count becomes
                     // 1; in a new state nothing is waiting.
                     StepOnce();
                     return g_endOfFrameRuns == 0;
                 }},
        PartCase{"node ids",
                 [] {
                     // These three use up the first ids, so the probe's node can be number 1 only
                     // where numbering has started again.
                     for (int i = 0; i < 3; ++i)
                         engine::Scene::World().AdoptChild(std::make_unique<engine::Node>());
                 },
                 [] { return engine::Node("first").id() == 1; }},
        PartCase{"main camera",
                 [] {
                     auto* camera = engine::Scene::World().AdoptChild(
                         std::make_unique<engine::Camera>("Main Camera"));
                     engine::Camera::SetMain(static_cast<engine::Camera*>(camera));
                 },
                 [] { return engine::Camera::main() == nullptr; }},
        PartCase{"quality levels",
                 [] {
                     engine::QualitySettings::SetLevels({{"Low"}, {"High"}});
                     engine::QualitySettings::SetQualityLevel(0);
                 },
                 [] { return engine::QualitySettings::Levels().size() == 1; }},
        PartCase{"asset folder", [] { engine::Paths::SetAssetFolder("/somewhere/assets"); },
                 [] { return engine::Paths::AssetFolder().empty(); }},
        PartCase{"settings as read",
                 [] {
                     (void)engine::Settings::HasKey("behind");  // read, and kept as read
                     // Written after the read above, so this state still answers from its earlier
                     // read and misses the key. The next state reads the folder afresh and finds
                     // it, which is why true is the fresh answer.
                     engine::WriteFileAtomically(engine::Paths::DataFolder() / "settings.json",
                                                 R"({"behind": 1})");
                 },
                 [] { return engine::Settings::HasKey("behind"); }},
        PartCase{"asset reader",
                 [] { engine::Resources::SetReader([](const std::string&) { return "{}"; }); },
                 [] { return !engine::Resources::ReadText("Nowhere.json").has_value(); }},
        PartCase{
            "write fault", [] { engine::SetWriteFaultForTesting([](const auto&) { return EIO; }); },
            [] { return engine::WriteFileAtomically(engine::Paths::DataFolder() / "f", "x"); }},
        PartCase{"platform services",
                 [] {
                     auto services = std::make_unique<engine::NullPlatformServices>();
                     services->language = "fr";
                     engine::PlatformServices::Install(std::move(services));
                 },
                 [] {
                     auto* null = dynamic_cast<engine::NullPlatformServices*>(
                         &engine::PlatformServices::Current());
                     // The cast gives null if services of another type are in place, and that
                     // counts as not fresh.
                     return null && null->language != "fr";
                 }},
        PartCase{"audio clips and mute",
                 [] {
                     engine::Audio::AddClip({.name = "pop", .samples = {0, 1}});
                     engine::Audio::SetMuted(true);
                 },
                 [] { return engine::Audio::ClipNames().empty() && !engine::Audio::Muted(); }},
        PartCase{"registered scenes",
                 [] {
                     engine::SceneLoader::Register("Game",
                                                   [] { return engine::SceneLoader::Build{}; });
                 },
                 [] { return !engine::SceneLoader::IsRegistered("Game"); }},
        PartCase{"log listeners",
                 [] {
                     engine::Log::AddListener([](const std::string&, const std::string&,
                                                 engine::LogType) { ++g_logLines; });
                 },
                 [] {
                     g_logLines = 0;
                     // In the changed state the listener raises the count to 1. Echo is off, so
                     // the line does not reach the terminal.
                     engine::Log::Info("heard by whom?");
                     return g_logLines == 0;
                 }}),
    [](const ::testing::TestParamInfo<PartCase>& info) {
        // Test names may hold only letters, digits and underscores, so "end-of-frame tasks"
        // becomes end_of_frame_tasks. Two parts must not map to the same name. The cast to
        // unsigned char is needed because isalnum is undefined for negative character values.
        std::string name;
        for (const char* c = info.param.part; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

// Two engines in one process, switched between as two games would be around each frame.
TEST(EngineStateTest, TwoStatesSideBySideDoNotHearEachOther) {
    EngineState::Scope restore(EngineState::Get());
    EngineState a;
    int heardInA = 0;
    // The new state a is current from its construction, so the listener, the seed, the clock and
    // the first node all belong to it.
    engine::Messenger::AddListener<int>("Coins", [&](int) { ++heardInA; });
    engine::Random::InitState(7);
    engine::Clock::UseSteppedMonotonic(0);
    auto aNode = std::make_unique<engine::Node>("a");

    EngineState b;
    engine::Random::InitState(7);
    engine::Clock::UseSteppedMonotonic(0);
    auto bNode = std::make_unique<engine::Node>("b");
    EXPECT_EQ(aNode->id(), bNode->id()) << "each state numbers its nodes from the start";
    const engine::Node::Handle bHandle(bNode.get());

    engine::Messenger::Broadcast<int>("Coins", 5);
    EXPECT_EQ(heardInA, 0);

    std::vector<int> draws[2];
    for (int round = 0; round < 3; ++round) {
        for (EngineState* state : {&a, &b}) {
            EngineState::Scope frame(*state);
            StepOnce();
            // The comparison serves as index: 0 for a, 1 for b. Draws alternate between the
            // states, so a shared generator would deal one sequence out to both and the lists
            // would differ.
            draws[state == &b].push_back(engine::Random::Range(0, 1000000));
        }
    }
    EXPECT_EQ(draws[0], draws[1]) << "one game's draws move the other's random source";
    {
        EngineState::Scope inA(a);
        engine::Messenger::Broadcast<int>("Coins", 5);
        EXPECT_EQ(heardInA, 1);
        StepOnce();
        EXPECT_EQ(engine::Time::frameCount(), 4);
    }
    EXPECT_EQ(engine::Time::frameCount(), 3) << "the other game's frame moved this clock";

    // Destroyed while the other state is current: it leaves its own state, not the other's node
    // of the same id.
    aNode.reset();
    EXPECT_TRUE(bHandle.Alive());
    EngineState::Scope inA(a);
    // The handle's id is b's, and a's node had the same one. Looking it up in a finds nothing,
    // which shows that the destroyed node did leave its own state.
    EXPECT_EQ(engine::Node::FromId(bHandle.id()), nullptr);
}

TEST(EngineStateTest, CurrentFollowsMakingDestroyingAndScopes) {
    EngineState& outer = EngineState::Get();
    EngineState::Scope restore(outer);
    auto a = std::make_unique<EngineState>();
    EXPECT_EQ(EngineState::Current(), a.get()) << "a new state becomes current";
    {
        EngineState::Scope back(outer);
        EXPECT_EQ(EngineState::Current(), &outer);
    }
    EXPECT_EQ(EngineState::Current(), a.get()) << "a scope gives back what was current";
    auto b = std::make_unique<EngineState>();
    a.reset();
    EXPECT_EQ(EngineState::Current(), b.get()) << "destroying another leaves the current one";
    // The result is none, not the outer state; only the Scope at the top brings that back.
    b.reset();
    EXPECT_EQ(EngineState::Current(), nullptr) << "destroying the current one leaves none";
}

TEST(EngineStateDeathTest, UsingTheEngineWithNoStateSaysWhatToDo) {
    EngineState::Scope restore(EngineState::Get());
    // The state is made and reset at once because destroying the current one is what leaves none.
    // All of it runs in the death test's child process, so the parent keeps its state.
    EXPECT_DEATH(
        {
            std::optional<EngineState> gone(std::in_place);
            gone.reset();
            (void)engine::Time::frameCount();
        },
        "no engine::EngineState is current. Make one");
}

TEST(EngineStateTest, TheLogStillReachesStderrWithNoState) {
    EngineState::Scope restore(EngineState::Get());
    { EngineState gone; }
    ASSERT_EQ(EngineState::Current(), nullptr);
    ::testing::internal::CaptureStderr();
    engine::Log::Error("before any state");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Error: before any state\n");
}

}  // namespace
