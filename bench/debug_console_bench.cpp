// The debug console's own share of a frame at 1080 x 1920 on the software renderer: its step and
// its drawing pass, collapsed (as a tester leaves it while playing) and expanded on the Console
// tab with a full log. The board frame with the collapsed console over it is BM_BoardFrame's
// sibling in board_render_bench.cpp.
//
//   decant_bench --benchmark_filter=DebugConsole

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_assets.h"
#include "debug/debugger_window.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/sdl/sdl_renderer.h"

namespace {

void RunConsolePass(benchmark::State& state, bool expanded) {
    engine::Paths::SetAssetFolder(BenchAssetFolder());
    std::string error;
    auto backend =
        engine::SdlBackend::Create({.headless = true, .width = 1080, .height = 1920}, &error);
    if (!backend) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto& renderer = dynamic_cast<engine::SdlRenderer&>(backend->renderer());
    engine::Log::SetEchoToStderr(false);
    decant::DebuggerWindow console(*backend, true);
    for (int i = 0; i < 60; ++i)
        engine::Log::Info("level " + std::to_string(i) + " started, 关卡");
    console.OnGUI();  // the font atlas is built once, on the first pass
    if (expanded) {
        // Press the frame-rate button through the pointer, as a tester does.
        auto fps = console.WidgetRect("FPS:");
        if (!fps) {
            state.SkipWithError("no frame-rate button");
            return;
        }
        for (Uint32 type : {Uint32(SDL_MOUSEBUTTONDOWN), Uint32(SDL_MOUSEBUTTONUP)}) {
            SDL_Event event{};
            event.type = type;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = int(fps->x + fps->w / 2);
            event.button.y = int(fps->y + fps->h / 2);
            console.HandleEvent(event);
            console.OnGUI();
        }
        if (!console.expansion()) {
            state.SkipWithError("the console did not expand");
            return;
        }
    }
    for (auto _ : state) {
        console.Update();
        console.OnGUI();
        SDL_RenderFlush(renderer.native());
    }
    engine::Log::SetEchoToStderr(true);
}

void BM_DebugConsoleCollapsed(benchmark::State& state) {
    RunConsolePass(state, false);
}
void BM_DebugConsoleExpanded(benchmark::State& state) {
    RunConsolePass(state, true);
}
BENCHMARK(BM_DebugConsoleCollapsed)->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(BM_DebugConsoleExpanded)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace
