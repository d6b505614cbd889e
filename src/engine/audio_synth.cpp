#include "engine/audio_synth.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <mutex>
#include <thread>

#include "engine/audio_dsp.h"
#include "engine/threads.h"

namespace engine {

namespace synth {

namespace {

// How long echoes ring until they are 60 dB down.
double EchoTail(const EchoSpec& echo) {
    if (echo.delay <= 0 || echo.mix <= 0)
        return 0;
    if (echo.feedback <= 0.001)
        return echo.delay;
    // The small margin keeps an exact count (0.1³ = 0.001) from rounding up to one echo more.
    return echo.delay * std::ceil(std::log(0.001) / std::log(echo.feedback) - 1e-9);
}

}  // namespace

std::size_t ClipFrames(const ClipSpec& clip, const std::vector<NoteGroup>& groups, int sampleRate) {
    if (clip.loop)
        return std::max<std::size_t>(1, std::size_t(std::llround(clip.length * sampleRate)));
    double end = 0;
    for (const NoteGroup& g : groups)
        end = std::max(end, g.End());
    end += EchoTail(clip.echo) + clip.fade;
    return std::max<std::size_t>(2, std::size_t(std::ceil(end * sampleRate)) + 1);
}

EchoShape ShapeEcho(const EchoSpec& echo, int sampleRate, bool loop, std::size_t frames,
                    int channels) {
    EchoShape shape;
    if (echo.delay <= 0 || echo.mix <= 0 || frames == 0)
        return shape;
    const auto delayFrames =
        std::max<std::size_t>(1, std::size_t(std::llround(echo.delay * sampleRate)));
    std::size_t delay = std::min(delayFrames, frames);
    if (loop) {
        // A delay of whole loops echoes each sample onto itself a loop later.
        delay = delayFrames % frames == 0 ? frames : delayFrames % frames;
        double loopSeconds = double(frames) / sampleRate;
        shape.passes = std::clamp(1 + int(std::ceil(EchoTail(echo) / loopSeconds)), 2, 16);
    } else if (delay >= frames) {
        return shape;  // every echo would fall past the end
    }
    shape.on = true;
    shape.delay = delay * std::size_t(channels);
    shape.feedback = echo.feedback;
    shape.wet = echo.mix;
    return shape;
}

double NormaliseScale(double peakDb, double peak) {
    if (peak < 1e-12)
        return 1;
    return std::pow(10.0, std::min(peakDb, kMaxPeakDb) / 20) / peak;
}

}  // namespace synth

namespace {

using synth::MixSample;
using synth::NoteGroup;
using Mix = std::vector<MixSample>;

// The echo in place: only the line's last `delay` samples are kept, in a ring whose slot for
// sample n of the line (counted on across passes) is n mod delay.
void ApplyEcho(const synth::EchoShape& echo, bool wrap, Mix& mix) {
    if (!echo.on)
        return;
    const std::size_t size = mix.size();
    const std::size_t delay = echo.delay;
    const double fb = echo.feedback, wet = echo.wet;
    std::vector<MixSample> ring(delay, 0.0f);
    std::size_t slot = 0;
    for (int pass = 0; pass + 1 < echo.passes; ++pass) {
        for (std::size_t i = 0; i < size; ++i) {
            ring[slot] = MixSample(mix[i] + fb * ring[slot]);
            slot = slot + 1 == delay ? 0 : slot + 1;
        }
    }
    for (std::size_t i = 0; i < size; ++i) {
        const MixSample earlier = ring[slot];  // the line `delay` samples back
        ring[slot] = MixSample(mix[i] + fb * earlier);
        if (i >= delay)
            mix[i] += MixSample(wet * earlier);
        slot = slot + 1 == delay ? 0 : slot + 1;
    }
    // A loop's start hears the echoes of its end: the line's last `delay` samples.
    if (wrap) {
        for (std::size_t i = 0; i < delay; ++i) {
            mix[i] += MixSample(wet * ring[slot]);
            slot = slot + 1 == delay ? 0 : slot + 1;
        }
    }
}

void Normalise(double peakDb, Mix& mix) {
    double peak = 0;
    for (MixSample s : mix)
        peak = std::max(peak, double(std::abs(s)));
    const double scale = synth::NormaliseScale(peakDb, peak);
    for (MixSample& s : mix)
        s = MixSample(s * scale);
}

// Raised-cosine ramps; the first and last frames become exactly 0.
void FadeEnds(double seconds, int sampleRate, int channels, Mix& mix) {
    const std::size_t frames = mix.size() / channels;
    const auto ramp = std::min(frames / 2, std::size_t(std::ceil(seconds * sampleRate)));
    for (std::size_t i = 0; i < ramp; ++i) {
        double w = 0.5 - 0.5 * std::cos(dsp::kPi * double(i) / double(ramp));
        for (int c = 0; c < channels; ++c) {
            mix[i * channels + c] = MixSample(mix[i * channels + c] * w);
            mix[(frames - 1 - i) * channels + c] =
                MixSample(mix[(frames - 1 - i) * channels + c] * w);
        }
    }
}

// Runs fn(0) .. fn(count - 1) on up to `threads` threads; the first exception is rethrown.
template <class Fn>
void ParallelFor(std::size_t count, int threads, Fn fn) {
    const std::size_t workers = std::min<std::size_t>(std::max(threads, 1), count);
    if (workers <= 1) {
        for (std::size_t i = 0; i < count; ++i)
            fn(i);
        return;
    }
    std::atomic<std::size_t> next{0};
    std::exception_ptr failure;
    std::mutex failureLock;
    auto work = [&] {
        for (std::size_t i; (i = next++) < count;) {
            try {
                fn(i);
            } catch (...) {
                std::lock_guard lock(failureLock);
                if (!failure)
                    failure = std::current_exception();
            }
        }
    };
    std::vector<std::thread> pool;
    for (std::size_t t = 1; t < workers; ++t)
        pool.emplace_back(work);
    work();
    for (auto& thread : pool)
        thread.join();
    if (failure)
        std::rethrow_exception(failure);
}

std::vector<PcmClip> SynthesizeEach(const std::vector<const ClipSpec*>& specs, int sampleRate,
                                    int threads) {
    if (threads <= 0)
        threads = WorkerThreads();
    // The longest first, so no thread is left with a long clip at the end.
    std::vector<std::size_t> order(specs.size());
    std::vector<std::size_t> frames(specs.size());
    for (std::size_t i = 0; i < specs.size(); ++i) {
        order[i] = i;
        frames[i] = synth::ClipFrames(*specs[i], synth::ExpandNotes(*specs[i]), sampleRate) *
                    std::size_t(specs[i]->channels);
    }
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return frames[a] > frames[b]; });
    std::vector<PcmClip> clips(specs.size());
    ParallelFor(order.size(), threads,
                [&](std::size_t i) { clips[order[i]] = Synthesize(*specs[order[i]], sampleRate); });
    return clips;
}

}  // namespace

PcmClip Synthesize(const ClipSpec& clip, int sampleRate) {
    const std::vector<NoteGroup> groups = synth::ExpandNotes(clip);
    const std::size_t frames = synth::ClipFrames(clip, groups, sampleRate);
    const auto channels = std::size_t(clip.channels);
    Mix mix(frames * channels, 0.0f);
    for (const NoteGroup& g : groups) {
        auto voice = synth::MakeVoice(g, sampleRate, clip.channels);
        std::size_t left = synth::FrameLength(g, sampleRate);
        std::size_t at = synth::FirstFrame(g, sampleRate);
        if (clip.loop)
            at %= frames;
        // Past a loop's end a voice goes on from its start.
        while (left > 0 && at < frames) {
            const std::size_t run = std::min(left, frames - at);
            voice->Render(mix.data() + at * channels, run);
            left -= run;
            at = clip.loop ? 0 : frames;
        }
    }
    ApplyEcho(synth::ShapeEcho(clip.echo, sampleRate, clip.loop, frames, clip.channels), clip.loop,
              mix);
    // Faded before normalising, so a fade over a sharp attack does not leave the clip quieter.
    if (!clip.loop)
        FadeEnds(clip.fade, sampleRate, clip.channels, mix);
    Normalise(clip.peakDb, mix);

    PcmClip pcm;
    pcm.name = clip.name;
    pcm.sampleRate = sampleRate;
    pcm.channels = clip.channels;
    pcm.looping = clip.loop;
    pcm.samples.resize(mix.size());
    for (std::size_t i = 0; i < mix.size(); ++i)
        pcm.samples[i] = synth::ToPcmSample(mix[i]);
    return pcm;
}

std::vector<PcmClip> SynthesizeAll(const ClipLibrary& library, int threads) {
    std::vector<const ClipSpec*> specs;
    for (const ClipSpec& clip : library.clips)
        specs.push_back(&clip);
    return SynthesizeEach(specs, library.sampleRate, threads);
}

std::vector<PcmClip> SynthesizeSounds(const ClipLibrary& library, int threads) {
    std::vector<const ClipSpec*> specs;
    for (const ClipSpec& clip : library.clips) {
        if (!clip.loop)
            specs.push_back(&clip);
    }
    return SynthesizeEach(specs, library.sampleRate, threads);
}

}  // namespace engine
