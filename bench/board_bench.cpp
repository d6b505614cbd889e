// One frame of a full board: the taps of that frame through CheckHitBottle plus the frame's node
// updates and tweens, on a board of 14 bottles with four pours running all the time.

#include <benchmark/benchmark.h>

#include "board/bottles_manager.h"
#include "board/camera_controller.h"
#include "board/game_content.h"
#include "engine/frame.h"
#include "engine/log.h"
#include "engine/messenger.h"
#include "engine/pool.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "engine/tween_manager.h"
#include "puzzle/level_data.h"

namespace {

using decant::BottlesManager;
using decant::BottleState;

// Four pairs shuttle two units between them; six mixed bottles stand by.
decant::LevelData ShuttleLevel() {
    decant::LevelData level;
    level.FullBottleCount = 10;
    level.EmptyBottleCount = 4;
    for (int pair = 0; pair < 4; ++pair) {
        level.BottleData.push_back({{decant::WaterLayer(2, pair)}, decant::BottleType::Normal});
    }
    for (int i = 0; i < 6; ++i) {
        level.BottleData.push_back(
            {{decant::WaterLayer(1, 4 + i % 3), decant::WaterLayer(3, 7 + i % 2)},
             decant::BottleType::Normal});
    }
    return level;
}

void BM_BoardFrameWithFourPours(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    engine::Scene::ResetAll();
    engine::Time::Reset();
    // The board's own parts without a whole game: they answer Instance() in this table.
    engine::InstanceTable instances;
    instances.MakeCurrent();
    engine::Scene::Persistent().AddChild<decant::CameraController>();
    auto* content = engine::Scene::Persistent().AddChild<decant::GameContent>();
    decant::PuzzleDatabase db;
    for (int c = 0; c < 14; ++c)
        db.Palette.push_back({c / 14.0f, 0.5f, 1 - c / 14.0f, 1});
    db.Skins.resize(1);
    db.Caps.resize(1);
    db.BackGrounds.resize(1);
    content->Set({db, {}});
    decant::LevelData level = ShuttleLevel();

    auto* board = engine::Scene::World().AddChild<BottlesManager>();
    board->InitPools();
    BottlesManager::Hooks().levelData = [&] { return &level; };
    BottlesManager::Hooks().curLevelIndex = [] { return 3; };
    board->InitBottles();
    for (int i = 0; i < 60; ++i)
        engine::StepFixedFrame(1.0 / 60);

    // Pair k: bottles k and 10 + k; whichever holds the liquid pours into the other when both rest.
    auto tapPairs = [&] {
        const auto& bottles = BottlesManager::bottleControllers();
        for (int pair = 0; pair < 4; ++pair) {
            decant::BottleController* a = bottles[size_t(pair)];
            decant::BottleController* b = bottles[size_t(10 + pair)];
            if (a->State() != BottleState::Idle || b->State() != BottleState::Idle)
                continue;
            decant::BottleController* from = a->IsEmpty() ? b : a;
            decant::BottleController* to = from == a ? b : a;
            board->isTapClicked = false;
            board->CheckHitBottle(from);
            board->CheckHitBottle(to);
        }
    };
    int64_t frames = 0;
    int64_t pourFrames = 0;
    for (auto _ : state) {
        tapPairs();
        engine::StepFixedFrame(1.0 / 60);
        ++frames;
        pourFrames += decant::BottleController::ActiveBottleCount();
    }
    state.counters["pours_running"] = double(pourFrames) / double(frames);
    engine::TweenManager::KillAll();
    engine::Pool::DestroyAll();
    engine::Scene::ResetAll();
    engine::Messenger::Cleanup();
}

BENCHMARK(BM_BoardFrameWithFourPours)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
