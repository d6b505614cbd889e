// One frame (update and drawing) of a full 14-bottle board with four pours under way, at
// 1080 x 1920 (and 1440 x 3200, a tall phone's screen) on the software renderer: the board's share
// of a headless frame and an upper bound for a phone's GPU path. The update runs at normal speed:
// the four pours move, tilt, transfer and return, and as soon as they are back the board is
// refilled (outside the timing) and the same four pours start again, so the figure is the mean
// frame over whole pours. The draw-only row redraws one frame held half-way (no update runs).
//
//   decant_bench --benchmark_filter=BoardFrame
//   DECANT_BENCH_PNG=/tmp/board.png decant_bench --benchmark_filter=BoardFrame  (to look at it)

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench_assets.h"
#include "board/bottles_manager.h"
#include "board/camera_controller.h"
#include "board/game_content.h"
#include "debug/debugger_window.h"
#include "engine/camera.h"
#include "engine/frame.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/pool.h"
#include "engine/scene.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/time.h"
#include "engine/tween.h"
#include "puzzle/level_data.h"

namespace {

struct ScreenSize {
    int width, height;
};
constexpr ScreenSize kPhone{1080, 1920}, kTallPhone{1440, 3200};
constexpr double kFrame = 1.0 / 60.0;

// Ten bottles of three layers and four targets holding one unit of the surface colour of
// sources 0, 2, 4 and 6, so four two-unit pours can start at once.
decant::LevelData BusyLevel() {
    decant::LevelData level;
    level.FullBottleCount = 14;
    level.EmptyBottleCount = 0;
    auto bottle = [](std::initializer_list<std::pair<float, int>> bottomUp) {
        decant::BottleData data;
        for (auto it = std::rbegin(bottomUp); it != std::rend(bottomUp); ++it)
            data.WaterLayers.push_back(decant::WaterLayer(it->first, it->second));
        return data;
    };
    for (int i = 0; i < 10; ++i) {
        level.BottleData.push_back(bottle({{1, (i + 3) % 12}, {1, (i + 7) % 12}, {2, i}}));
    }
    for (int c : {0, 2, 4, 6})
        level.BottleData.push_back(bottle({{1, c}}));
    return level;
}

enum class Part { Frame, UpdateOnly, DrawOnly, FrameWithConsole };

// `skin`: the index of the database's skin every bottle wears; -1 keeps the starter.
void RunBoardFrame(benchmark::State& state, Part part, int skin = -1, ScreenSize size = kPhone) {
    const int width = size.width, height = size.height;
    engine::Paths::SetAssetFolder(BenchAssetFolder());
    // Every restart of the pours logs its taps; warnings and errors still show.
    engine::Log::SetEchoInformation(false);
    std::string error;
    // With the console: the same off-screen software renderer, made by the headless backend the
    // console draws through.
    std::unique_ptr<engine::SdlBackend> backend;
    std::unique_ptr<engine::SdlRenderer> ownRenderer;
    if (part == Part::FrameWithConsole) {
        backend = engine::SdlBackend::Create({.headless = true, .width = width, .height = height},
                                             &error);
    } else {
        ownRenderer = engine::SdlRenderer::CreateOffscreen(width, height, &error);
    }
    engine::SdlRenderer* renderer =
        backend ? dynamic_cast<engine::SdlRenderer*>(&backend->renderer()) : ownRenderer.get();
    if (!renderer) {
        state.SkipWithError(error.c_str());
        return;
    }
    // Collapsed, as a tester leaves it while playing.
    std::unique_ptr<decant::DebuggerWindow> console;
    if (backend)
        console = std::make_unique<decant::DebuggerWindow>(*backend, true);
    engine::Scene::ResetAll();
    engine::Time::Reset();
    // The board's own parts without a whole game: they answer Instance() in this table.
    engine::InstanceTable instances;
    instances.MakeCurrent();
    engine::Scene::Persistent().AddChild<decant::CameraController>();
    engine::Scene::Persistent().AddChild<decant::GameContent>()->LoadAssets();
    auto* camera = engine::Scene::World().AddChild<engine::Camera>("Main Camera");
    camera->SetScreenSize({float(width), float(height)});
    engine::Camera::SetMain(camera);
    auto* board = engine::Scene::World().AddChild<decant::BottlesManager>();
    board->InitPools();
    decant::LevelData level = BusyLevel();
    decant::BottlesManager::Hooks().levelData = [&level] { return &level; };
    decant::BottlesManager::Hooks().playSound = [](const std::string&) {};
    decant::BottlesManager::Hooks().playPourSound = [](int) {};
    board->InitBottles();
    if (skin >= 0) {
        const auto& skins = decant::GameContent::LevelDatabase().Skins;
        if (size_t(skin) >= skins.size()) {
            state.SkipWithError("no such skin");
            return;
        }
        board->ChangeSkin(skins[size_t(skin)].Name);
        state.SetLabel(skins[size_t(skin)].Name);
    }
    for (int i = 0; i < 60; ++i)
        engine::StepFixedFrame(kFrame);

    // Four pours, then into the middle of them.
    const auto& bottles = decant::BottlesManager::bottleControllers();
    auto startPours = [&] {
        for (auto [source, target] : {std::pair{0, 10}, {2, 11}, {4, 12}, {6, 13}}) {
            board->CheckHitBottle(bottles[size_t(source)]);
            board->CheckHitBottle(bottles[size_t(target)]);
        }
    };
    startPours();
    for (int i = 0; i < 45; ++i)
        engine::StepFixedFrame(kFrame);
    if (decant::BottleController::ActiveBottleCount() != 4) {
        state.SkipWithError("the four pours did not start");
        return;
    }
    if (part == Part::DrawOnly)
        engine::Time::SetTimeScale(0);
    // The pours are back: the level's layers again, and the same pours.
    auto restartPours = [&] {
        for (size_t i = 0; i < bottles.size(); ++i)
            bottles[i]->ResetLayers(level, int(i));
        startPours();
        return decant::BottleController::ActiveBottleCount() == 4;
    };

    auto draw = [&] {
        renderer->Clear(engine::Color::Black());
        camera->SetScreenSize(renderer->OutputSize());
        engine::DrawContext world{*renderer, camera->WorldToDrawMatrix()};
        engine::Scene::World().DrawTree(world);
        if (console)
            console->OnGUI();
        SDL_RenderFlush(renderer->native());  // the software renderer draws queued commands here
    };
    draw();  // the background's picture is made once, on the first frame
    int64_t cycles = 0;
    for (auto _ : state) {
        if (part != Part::DrawOnly) {
            if (console)
                console->Update();
            engine::StepFixedFrame(kFrame);
            if (decant::BottleController::ActiveBottleCount() == 0) {
                state.PauseTiming();
                bool restarted = restartPours();
                state.ResumeTiming();
                if (!restarted) {
                    state.SkipWithError("the four pours did not start again");
                    break;
                }
                ++cycles;
            }
        }
        if (part != Part::UpdateOnly)
            draw();
    }
    if (part != Part::DrawOnly)
        state.counters["pour_cycles"] = double(cycles);
    if (const char* png = std::getenv("DECANT_BENCH_PNG"); png && *png) {
        if (!renderer->SavePng(png, &error))
            std::fprintf(stderr, "%s\n", error.c_str());
    }
    console.reset();
    engine::Time::SetTimeScale(1);
    engine::TweenManager::KillAll();
    engine::Pool::DestroyAll();
    engine::Scene::ResetAll();
}
void BM_BoardFrame(benchmark::State& state) {
    RunBoardFrame(state, Part::Frame);
}
void BM_BoardFrameTall(benchmark::State& state) {
    RunBoardFrame(state, Part::Frame, -1, kTallPhone);
}
// The two halves of the frame, to see where the time goes.
void BM_BoardFrameUpdateOnly(benchmark::State& state) {
    RunBoardFrame(state, Part::UpdateOnly);
}
void BM_BoardFrameDrawOnly(benchmark::State& state) {
    RunBoardFrame(state, Part::DrawOnly);
}
// The same frame with the debug console switched on and collapsed over it.
void BM_BoardFrameConsoleCollapsed(benchmark::State& state) {
    RunBoardFrame(state, Part::FrameWithConsole);
}
// The whole frame with every bottle in skin N of the shop: no skin may cost much more than the
// starter (index 0).
//   decant_bench --benchmark_filter=BoardFrameSkin
void BM_BoardFrameSkin(benchmark::State& state) {
    RunBoardFrame(state, Part::Frame, int(state.range(0)));
}
BENCHMARK(BM_BoardFrame)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_BoardFrameTall)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_BoardFrameConsoleCollapsed)->Unit(benchmark::kMillisecond)->Repetitions(5);
// On a loaded machine the fastest repetition says more than the median about the skin's own cost.
BENCHMARK(BM_BoardFrameSkin)
    ->DenseRange(0, 5)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ComputeStatistics("min",
                        [](const std::vector<double>& v) {
                            return *std::min_element(v.begin(), v.end());
                        })
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_BoardFrameUpdateOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoardFrameDrawOnly)->Unit(benchmark::kMillisecond);

}  // namespace
