// Start-up cost of the game's sound: every clip of the "AudioClips" asset synthesised, as the
// game does once before its first frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "bench_assets.h"
#include "engine/audio_clip_spec.h"
#include "engine/audio_synth.h"
#include "engine/paths.h"

namespace {

const engine::ClipLibrary& GameClips() {
    static const engine::ClipLibrary library = [] {
        engine::Paths::SetAssetFolder(BenchAssetFolder());
        return engine::LoadClipLibrary().value_or(engine::ClipLibrary{});
    }();
    return library;
}

// Arg: threads (0 = what the game uses: one per core, at most 8).
void BM_SynthesizeAllClips(benchmark::State& state) {
    const auto& library = GameClips();
    if (library.clips.empty())
        state.SkipWithError("no AudioClips asset");
    double seconds = 0;
    for (auto _ : state) {
        auto clips = engine::SynthesizeAll(library, int(state.range(0)));
        benchmark::DoNotOptimize(clips.data());
        seconds = 0;
        for (const auto& clip : clips)
            seconds += clip.Seconds();
    }
    state.counters["clips"] = double(library.clips.size());
    state.counters["audio_s"] = seconds;
}
BENCHMARK(BM_SynthesizeAllClips)
    ->ArgName("threads")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// One clip at a time, to see which ones cost the most.
void BM_SynthesizeClip(benchmark::State& state) {
    const auto& library = GameClips();
    if (std::size_t(state.range(0)) >= library.clips.size()) {
        state.SkipWithError("no clip with this index");
        return;
    }
    const auto& clip = library.clips[std::size_t(state.range(0))];
    state.SetLabel(clip.name);
    for (auto _ : state) {
        auto pcm = engine::Synthesize(clip, library.sampleRate);
        benchmark::DoNotOptimize(pcm.samples.data());
    }
}
BENCHMARK(BM_SynthesizeClip)->DenseRange(0, 20)->Unit(benchmark::kMillisecond);

}  // namespace
