// Time, random, camera, pools and singletons.
#include <gtest/gtest.h>
#include <memory>

#include <fstream>
#include <iterator>
#include <set>

#include "engine/camera.h"
#include "engine/clock.h"
#include "engine/log.h"
#include "engine/pool.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/singleton.h"
#include "engine/time.h"
#include "engine/tween.h"
#include "support/engine_fixture.h"
#include "support/error_log_guard.h"

namespace {

class BasicsTest : public testsupport::EngineTest {};

TEST_F(BasicsTest, GameTimeIsCappedAndScaledWhileRealTimeCountsEverySecond) {
    engine::Time::SetTimeScale(2);
    Step(0.5);  // a stall
    EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 0.2f) << "capped at 0.1, then doubled";
    EXPECT_DOUBLE_EQ(engine::Time::time(), 0.2);
    EXPECT_FLOAT_EQ(engine::Time::unscaledDeltaTime(), 0.5f);
    // Neither the cap nor the scale reaches the real clock, so the whole 0.5 s is counted.
    EXPECT_DOUBLE_EQ(engine::Time::realtimeSinceStartup(), 0.5);
    EXPECT_EQ(engine::Time::frameCount(), 1);
    engine::Time::SetTimeScale(0);
    Step(0.05);
    // A zero scale stops game time alone: the real clock goes on from 0.5 to 0.55.
    EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 0);
    EXPECT_NEAR(engine::Time::realtimeSinceStartup(), 0.55, 1e-9);

    // Away between frames: real time moves at once, and the next frame's real delta holds it.
    engine::Clock::AdvanceStepped(30);
    EXPECT_NEAR(engine::Time::realtimeSinceStartup(), 30.55, 1e-9);
    engine::Time::SetTimeScale(1);
    Step();
    EXPECT_NEAR(engine::Time::unscaledDeltaTime(), 30 + 1.0 / 60, 1e-4);
    // The game delta is the step's own 1/60 s. Had the 30 s gap been passed through the cap, this
    // would read 0.1.
    EXPECT_NEAR(engine::Time::deltaTime(), 1.0 / 60, 1e-6) << "the board does not jump";
}

TEST_F(BasicsTest, UnscaledTweensFinishAfterALongHitch) {
    auto* node = engine::Scene::World().AddChild<engine::Node>("page");
    // A page's close animation runs in real time: one frame that took 0.5 s ends it.
    engine::Tween::ScaleTo(node, 0.0f, 0.3f).SetUpdate(true);
    // Only real time can end the tween in one step: game time would advance by the 0.1 cap, a
    // third of the 0.3 s duration, and leave the scale part-way.
    Step(0.5);
    EXPECT_FLOAT_EQ(node->localScale().x, 0.0f);
}

TEST_F(BasicsTest, TheTerminalShowsInformationLinesOnlyWhenAskedWhileTheFileKeepsAll) {
    const auto file = dataDir.path() / "terminal.log";
    engine::Log::SetFile(file);
    engine::Log::SetEchoToStderr(true);
    for (bool verbose : {false, true}) {
        engine::Log::SetEchoInformation(verbose);
        // Capture starts anew in each pass, so the second pass cannot match lines that the first
        // one printed.
        testing::internal::CaptureStderr();
        engine::Log::Info("an information line");
        engine::Log::Warning("a warning line");
        const std::string terminal = testing::internal::GetCapturedStderr();
        // Comparing with the flag checks both directions: the line must be missing in the first
        // pass and present in the second. The warning must show in both.
        EXPECT_EQ(terminal.find("an information line") != std::string::npos, verbose);
        EXPECT_NE(terminal.find("Warning: a warning line"), std::string::npos);
    }
    engine::Log::SetEchoInformation(true);
    engine::Log::SetEchoToStderr(false);
    engine::Log::SetFile({});
    std::ifstream in(file);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(all.find("an information line"), std::string::npos);
}

TEST_F(BasicsTest, RandomIntegerRangeExcludesMaxAndFloatRangeIncludesBothEnds) {
    std::set<int> seen;
    // With three possible values, 2000 draws leave practically no chance of missing one, so the
    // set shows both that 0 and 2 come up and that 3 does not.
    for (int i = 0; i < 2000; ++i)
        seen.insert(engine::Random::Range(0, 3));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
    // An empty range gives its lower bound back.
    EXPECT_EQ(engine::Random::Range(5, 5), 5);
    for (int i = 0; i < 2000; ++i) {
        // The range is only about eight float steps wide, so draws often land on or next to its
        // ends and a result rounded past the upper end would show.
        float f = engine::Random::Range(1.0f, 1.0f + 1e-6f);
        EXPECT_GE(f, 1.0f);
        EXPECT_LE(f, 1.0f + 1e-6f);
    }
}

TEST_F(BasicsTest, SeedReplaysTheSameSequence) {
    engine::Random::InitState(7);
    int a = engine::Random::Range(0, 1000000);
    float b = engine::Random::value();
    engine::Random::InitState(7);
    // The draws must repeat in the same order, integer then float, because both take from the one
    // seeded sequence. Exact equality holds for the float too: the same sequence gives the same
    // bits.
    EXPECT_EQ(engine::Random::Range(0, 1000000), a);
    EXPECT_EQ(engine::Random::value(), b);
}

TEST_F(BasicsTest, CameraMapsScreenToWorldAndBack) {
    engine::Camera camera;
    camera.SetScreenSize({540, 960});
    // The size is half the visible height: 960 pixels span 12 units, or 80 pixels per unit. The
    // top edge is therefore 480 / 80 = 6 units above the camera, at 2 + 6 = 8.
    camera.SetOrthographicSize(6);
    camera.SetLocalPosition({1, 2, -10});
    // Screen origin bottom-left: the centre of the screen is the camera's position.
    engine::Vec2 centre = camera.ScreenToWorldPoint({270, 480});
    EXPECT_NEAR(centre.x, 1, 1e-5);
    EXPECT_NEAR(centre.y, 2, 1e-5);
    engine::Vec2 top = camera.ScreenToWorldPoint({270, 960});
    EXPECT_NEAR(top.y, 8, 1e-5);
    engine::Vec2 round = camera.WorldToScreenPoint(camera.ScreenToWorldPoint({10, 900}));
    EXPECT_NEAR(round.x, 10, 1e-3);
    EXPECT_NEAR(round.y, 900, 1e-3);
    // Drawing space has its origin top-left.
    engine::Vec2 drawn = camera.WorldToDrawMatrix().Apply({1, 8});
    EXPECT_NEAR(drawn.x, 270, 1e-3);
    EXPECT_NEAR(drawn.y, 0, 1e-3);
}

TEST_F(BasicsTest, PoolHandsOutActiveObjectsGrowsAndParksReleasedOnes) {
    auto& owner = *engine::Scene::World().AddChild("BottlePool");
    auto& pool = engine::Pool::Create(
        "Bottle", [] { return std::make_unique<engine::Node>("bottle"); }, 2, owner);
    EXPECT_EQ(pool.size(), 2);
    // Objects made ahead wait as inactive children of the owner.
    EXPECT_FALSE(owner.child(0)->activeSelf());

    auto* a = pool.Get();
    auto* b = pool.Get();
    auto* c = pool.Get();  // grows
    EXPECT_EQ(pool.size(), 3);
    EXPECT_TRUE(a->activeInHierarchy() && b->activeInHierarchy() && c->activeInHierarchy());

    auto* board = engine::Scene::World().AddChild("Board");
    // Moved away first, so the parent check below proves that Release brings the object back under
    // the owner.
    a->SetParent(board);
    pool.Release(a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(a->parent(), &owner);
    // b and c are still out, so a is the only parked object and the pool must not make a fourth.
    EXPECT_EQ(pool.Get(), a) << "a released object is reused before growing";
    EXPECT_EQ(engine::Pool::Find("Bottle"), &pool);
}

TEST_F(BasicsTest, PoolRefusesObjectsItDoesNotOwn) {
    testsupport::ExpectErrorLog("which it does not own");
    auto& owner = *engine::Scene::World().AddChild("owner");
    auto& pool = engine::Pool::Create(
        "Spout", [] { return std::make_unique<engine::Node>("spout"); }, 1, owner);
    engine::Node stranger("stranger");
    pool.Release(&stranger);
    // The one free object is the pool's own; a count of 2 would mean the stranger had been taken
    // in, and with it a pointer to a stack object that dies with this test.
    EXPECT_EQ(pool.available(), 1);
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
}

class GameSingleton : public engine::Singleton<GameSingleton> {};

TEST_F(BasicsTest, SingletonIsNeverMadeOnDemand) {
    engine::InstanceTable table;
    table.MakeCurrent();
    EXPECT_FALSE(GameSingleton::HasInstance());
    // The call runs in a child process, so its death does not end this test; the check after it
    // sees only what HasInstance did here.
    EXPECT_DEATH(GameSingleton::Instance(), "GameSingleton::Instance\\(\\): there is none. Make");
    EXPECT_TRUE(engine::Scene::Persistent().children().empty());
    table.Release();
}

TEST_F(BasicsTest, ScenePlacedSingletonAnswersInItsTableUntilDestroyed) {
    engine::InstanceTable table;
    table.MakeCurrent();
    auto* placed = engine::Scene::World().AddChild<GameSingleton>();
    auto* spare = engine::Scene::World().AddChild<GameSingleton>();
    EXPECT_EQ(&GameSingleton::Instance(), placed) << "the first one stays";
    EXPECT_EQ(placed->name(), "GameSingleton");
    // Destroying the spare must not clear the entry, which belongs to the first object.
    engine::Scene::World().RemoveChild(spare);
    EXPECT_EQ(&GameSingleton::Instance(), placed);
    engine::Scene::World().RemoveChild(placed);
    EXPECT_FALSE(GameSingleton::HasInstance());
    table.Release();
}

TEST_F(BasicsTest, EachInstanceTableAnswersWithItsOwnObjectWhileCurrent) {
    engine::InstanceTable first;
    engine::InstanceTable second;
    first.MakeCurrent();
    auto* ofFirst = engine::Scene::World().AddChild<GameSingleton>();
    second.MakeCurrent();
    // Switching tables hides the first object although it is still in the scene tree.
    EXPECT_FALSE(GameSingleton::HasInstance());
    auto* ofSecond = engine::Scene::World().AddChild<GameSingleton>();
    EXPECT_EQ(&GameSingleton::Instance(), ofSecond);
    first.MakeCurrent();
    EXPECT_EQ(&GameSingleton::Instance(), ofFirst);
    engine::Scene::World().RemoveChild(ofFirst);
    EXPECT_FALSE(GameSingleton::HasInstance());
    second.MakeCurrent();
    EXPECT_EQ(&GameSingleton::Instance(), ofSecond) << "the other table keeps its own";
    engine::Scene::World().RemoveChild(ofSecond);
    second.Release();
    // Releasing the current table leaves none current; it does not fall back to the first.
    EXPECT_EQ(engine::InstanceTable::Current(), nullptr);
}

// An owner whose construction throws part-way loses its table while the scene tree still holds
// what it placed; destroying those later must not reach the gone table.
TEST_F(BasicsTest, ASingletonThatOutlivesItsTableIsDestroyedSafely) {
    auto table = std::make_unique<engine::InstanceTable>();
    table->MakeCurrent();
    auto* placed = engine::Scene::World().AddChild<GameSingleton>();
    table.reset();
    EXPECT_EQ(engine::InstanceTable::Current(), nullptr);
    EXPECT_FALSE(GameSingleton::HasInstance());
    engine::Scene::World().RemoveChild(placed);
}

}  // namespace
