// Drawing one full 1080 x 1920 frame of the demonstration scene with the software renderer.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "app/demo_scene.h"
#include "bench_assets.h"
#include "engine/paths.h"
#include "engine/sdl/sdl_backend.h"

namespace {

void BM_DemoSceneFrame(benchmark::State& state) {
    engine::Paths::SetAssetFolder(BenchAssetFolder());
    std::string error;
    auto backend =
        engine::SdlBackend::Create({.headless = true, .width = 1080, .height = 1920}, &error);
    if (!backend) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::App app(*backend, {});
    decant::CommandLine options;
    options.headless = true;
    decant::DemoScene demo(app, *backend, options);
    for (int i = 0; i < 30; ++i)
        app.Frame();  // warm the text cache and start the tweens
    for (auto _ : state) {
        app.Draw();
    }
}
BENCHMARK(BM_DemoSceneFrame)->Unit(benchmark::kMillisecond);

}  // namespace
