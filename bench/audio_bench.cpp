// Cost of the game's sound: the one-shots synthesised while the game loads, and the music loops
// prepared and made as they play.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "bench_assets.h"
#include "engine/audio_clip_spec.h"
#include "engine/audio_stream.h"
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

// What the game makes while it loads: the one-shots only.
void BM_SynthesizeSounds(benchmark::State& state) {
    const auto& library = GameClips();
    for (auto _ : state) {
        auto clips = engine::SynthesizeSounds(library);
        benchmark::DoNotOptimize(clips.data());
    }
}
BENCHMARK(BM_SynthesizeSounds)->UseRealTime()->Unit(benchmark::kMillisecond);

const engine::ClipSpec* Loop(std::size_t index) {
    std::size_t seen = 0;
    for (const auto& clip : GameClips().clips) {
        if (clip.loop && seen++ == index)
            return &clip;
    }
    return nullptr;
}

// A music loop's preparation (its loudness and the echoes over its join), on a background
// thread before the first track starts. Arg: the loop's index among the loops.
void BM_PrepareLoop(benchmark::State& state) {
    const engine::ClipSpec* clip = Loop(std::size_t(state.range(0)));
    if (!clip) {
        state.SkipWithError("no such loop");
        return;
    }
    state.SetLabel(clip->name);
    for (auto _ : state) {
        engine::LoopSource source(*clip, GameClips().sampleRate);
        source.Prepare();
    }
}
BENCHMARK(BM_PrepareLoop)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

// The audio thread's work: one mixer buffer (1024 frames) of a playing loop. The "cpu_per_music_s"
// counter is the CPU time per second of music (0.01 s: 1 % of a core).
void BM_LoopBuffer(benchmark::State& state) {
    const engine::ClipSpec* clip = Loop(std::size_t(state.range(0)));
    if (!clip) {
        state.SkipWithError("no such loop");
        return;
    }
    state.SetLabel(clip->name);
    auto source = std::make_shared<const engine::LoopSource>(*clip, GameClips().sampleRate);
    engine::LoopPlayer player(source);
    std::vector<std::int16_t> buffer(1024 * std::size_t(clip->channels));
    for (auto _ : state) {
        player.Render(buffer.data(), 1024);
        benchmark::DoNotOptimize(buffer.data());
    }
    const double bufferSeconds = 1024.0 / GameClips().sampleRate;
    state.counters["cpu_per_music_s"] =
        benchmark::Counter(double(state.iterations()) * bufferSeconds,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LoopBuffer)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);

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
