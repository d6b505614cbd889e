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
#include "engine/audio_notes.h"
#include "engine/threads.h"

namespace engine {

namespace {

using synth::MixSample;
using synth::NoteGroup;
using synth::Window;
using Mix = std::vector<MixSample>;

// How long echoes ring until they are 60 dB down.
double EchoTail(const EchoSpec& echo) {
    if (echo.delay <= 0 || echo.mix <= 0)
        return 0;
    if (echo.feedback <= 0.001)
        return echo.delay;
    // The small margin keeps an exact count (0.1³ = 0.001) from rounding up to one echo more.
    return echo.delay * std::ceil(std::log(0.001) / std::log(echo.feedback) - 1e-9);
}

// Feedback delay, every channel at once on the interleaved samples. Around a loop the delay line
// is run over the loop several times so the echoes at its start are those its end leaves there.
void ApplyEcho(const EchoSpec& echo, int sampleRate, bool wrap, int channels, Mix& mix) {
    if (echo.delay <= 0 || echo.mix <= 0)
        return;
    const std::size_t size = mix.size();
    const std::size_t frames = size / channels;
    const auto delayFrames =
        std::max<std::size_t>(1, std::size_t(std::llround(echo.delay * sampleRate)));
    int passes = 1;
    if (wrap) {
        double loopSeconds = double(frames) / sampleRate;
        passes = std::clamp(1 + int(std::ceil(EchoTail(echo) / loopSeconds)), 2, 16);
    }
    const std::size_t delay =
        (wrap ? delayFrames % frames : std::min(delayFrames, frames)) * channels;
    const double fb = echo.feedback;

    // line[i] = dry[i] + fb · line[i - delay]; before the start it reads silence, or (in a loop)
    // the end of the previous pass.
    Mix line(size, 0.0f);
    for (int pass = 0; pass < passes; ++pass) {
        for (std::size_t i = 0; i < delay; ++i)
            line[i] = MixSample(mix[i] + (wrap ? fb * line[size - delay + i] : 0.0));
        for (std::size_t i = delay; i < size; ++i)
            line[i] = MixSample(mix[i] + fb * line[i - delay]);
    }
    // What is heard is the dry mix plus the line as it was `delay` earlier.
    const double wet = echo.mix;
    for (std::size_t i = size; i-- > delay;)
        mix[i] += MixSample(wet * line[i - delay]);
    if (wrap) {
        for (std::size_t i = 0; i < delay; ++i)
            mix[i] += MixSample(wet * line[size - delay + i]);
    }
}

void Normalise(double peakDb, Mix& mix) {
    double peak = 0;
    for (MixSample s : mix)
        peak = std::max(peak, double(std::abs(s)));
    if (peak < 1e-12)
        return;
    double scale = std::pow(10.0, std::min(peakDb, kMaxPeakDb) / 20) / peak;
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

// A clip's groups fall into parts by start time. Parts render on their own (in parallel when
// there are threads) into windows just long enough for them, and are then added up in a fixed
// order, so the samples never depend on how many threads did the work.
constexpr double kPartSeconds = 2.0;

struct ClipPlan {
    const ClipSpec* spec = nullptr;
    int sampleRate = 44100;
    std::size_t frames = 0;
    std::vector<NoteGroup> groups;
    std::vector<std::vector<std::size_t>> parts;  // group indices of each part
};

ClipPlan Plan(const ClipSpec& clip, int sampleRate) {
    ClipPlan plan;
    plan.spec = &clip;
    plan.sampleRate = sampleRate;
    plan.groups = synth::ExpandNotes(clip);
    if (clip.loop) {
        plan.frames = std::max<std::size_t>(1, std::size_t(std::llround(clip.length * sampleRate)));
    } else {
        double end = 0;
        for (const NoteGroup& g : plan.groups)
            end = std::max(end, g.End());
        end += EchoTail(clip.echo) + clip.fade;
        plan.frames = std::max<std::size_t>(2, std::size_t(std::ceil(end * sampleRate)) + 1);
    }
    for (std::size_t gi = 0; gi < plan.groups.size(); ++gi) {
        auto part = std::size_t(plan.groups[gi].start / kPartSeconds);
        if (plan.parts.size() <= part)
            plan.parts.resize(part + 1);
        plan.parts[part].push_back(gi);
    }
    return plan;
}

// Rough cost of a part, to hand out the biggest first.
double PartWork(const ClipPlan& plan, std::size_t part) {
    double work = 0;
    for (std::size_t gi : plan.parts[part]) {
        const NoteGroup& g = plan.groups[gi];
        work += double(synth::FrameLength(g, plan.sampleRate)) * double(g.oscillators.size() + 2);
    }
    return work;
}

Window RenderPart(const ClipPlan& plan, std::size_t part) {
    Window w;
    w.channels = plan.spec->channels;
    const auto& members = plan.parts[part];
    if (members.empty())
        return w;
    std::size_t first = SIZE_MAX, end = 0;
    for (std::size_t gi : members) {
        std::size_t start = synth::FirstFrame(plan.groups[gi], plan.sampleRate);
        first = std::min(first, start);
        end = std::max(end, start + synth::FrameLength(plan.groups[gi], plan.sampleRate));
    }
    w.start = first;
    w.samples.assign((end - first) * w.channels, 0.0f);
    for (std::size_t gi : members)
        synth::RenderGroup(plan.groups[gi], plan.sampleRate, w);
    return w;
}

// Adds the parts into the clip; past a loop's end they go on from its start.
Mix Fold(const ClipPlan& plan, const std::vector<Window>& windows) {
    const auto channels = std::size_t(plan.spec->channels);
    const std::size_t size = plan.frames * channels;
    Mix mix(size, 0.0f);
    for (const Window& w : windows) {
        std::size_t at = (plan.spec->loop ? w.start % plan.frames : w.start) * channels;
        for (std::size_t from = 0; from < w.samples.size() && at < size;) {
            const std::size_t run = std::min(w.samples.size() - from, size - at);
            for (std::size_t i = 0; i < run; ++i)
                mix[at + i] += w.samples[from + i];
            from += run;
            at = plan.spec->loop ? 0 : size;
        }
    }
    return mix;
}

PcmClip Finish(const ClipPlan& plan, std::vector<Window>& windows) {
    const ClipSpec& clip = *plan.spec;
    Mix mix = Fold(plan, windows);
    windows = {};  // freed before the echo needs its line
    ApplyEcho(clip.echo, plan.sampleRate, clip.loop, clip.channels, mix);
    // Faded before normalising, so a fade over a sharp attack does not leave the clip quieter.
    if (!clip.loop)
        FadeEnds(clip.fade, plan.sampleRate, clip.channels, mix);
    Normalise(clip.peakDb, mix);

    PcmClip pcm;
    pcm.name = clip.name;
    pcm.sampleRate = plan.sampleRate;
    pcm.channels = clip.channels;
    pcm.looping = clip.loop;
    pcm.samples.resize(mix.size());
    for (std::size_t i = 0; i < mix.size(); ++i) {
        // Rounded half away from zero without a libm call, which would cost more than the rest.
        double s =
            std::min(kPcmFullScale, std::max(-kPcmFullScale, double(mix[i]) * kPcmFullScale));
        pcm.samples[i] = std::int16_t(int(s + std::copysign(0.5, s)));
    }
    return pcm;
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

}  // namespace

PcmClip Synthesize(const ClipSpec& clip, int sampleRate) {
    const ClipPlan plan = Plan(clip, sampleRate);
    std::vector<Window> windows;
    for (std::size_t part = 0; part < plan.parts.size(); ++part)
        windows.push_back(RenderPart(plan, part));
    return Finish(plan, windows);
}

// Clips are made in batches of at most this many samples (frames × channels) at a time, so the
// working buffers of the long music loops are never all alive together.
constexpr std::size_t kBatchSamples = std::size_t(1) << 21;

std::vector<PcmClip> SynthesizeAll(const ClipLibrary& library, int threads) {
    if (threads <= 0)
        threads = WorkerThreads();
    std::vector<ClipPlan> plans;
    plans.reserve(library.clips.size());
    for (const ClipSpec& clip : library.clips)
        plans.push_back(Plan(clip, library.sampleRate));

    struct Task {
        std::size_t clip, part;
        double work;
    };
    std::vector<PcmClip> clips(plans.size());
    std::vector<std::vector<Window>> windows(plans.size());
    for (std::size_t first = 0; first < plans.size();) {
        std::size_t end = first, samples = 0;
        do {
            samples += plans[end].frames * std::size_t(plans[end].spec->channels);
            ++end;
        } while (end < plans.size() &&
                 samples + plans[end].frames * std::size_t(plans[end].spec->channels) <=
                     kBatchSamples);

        std::vector<Task> tasks;
        for (std::size_t c = first; c < end; ++c) {
            windows[c].resize(plans[c].parts.size());
            for (std::size_t p = 0; p < plans[c].parts.size(); ++p)
                tasks.push_back({c, p, PartWork(plans[c], p)});
        }
        std::stable_sort(tasks.begin(), tasks.end(),
                         [](const Task& a, const Task& b) { return a.work > b.work; });
        ParallelFor(tasks.size(), threads, [&](std::size_t i) {
            windows[tasks[i].clip][tasks[i].part] = RenderPart(plans[tasks[i].clip], tasks[i].part);
        });
        ParallelFor(end - first, threads, [&](std::size_t i) {
            clips[first + i] = Finish(plans[first + i], windows[first + i]);
        });
        first = end;
    }
    return clips;
}

}  // namespace engine
