#include "engine/audio_notes.h"

#include <algorithm>
#include <cmath>

#include "engine/audio_dsp.h"

namespace engine::synth {

namespace {

// Equal-power pan keeps a centred note as loud as a hard-panned one.
void Pan(double gain, double pan, int channels, Oscillator& osc) {
    if (channels == 1) {
        osc.left = gain;
        return;
    }
    double angle = (pan + 1) * dsp::kPi / 4;
    osc.left = gain * std::cos(angle);
    osc.right = gain * std::sin(angle);
}

// Mixes one group into `window` (frames × channels, interleaved), which holds the clip's frames
// from `windowStart` on, counted straight on past the end of a loop. The envelope and a filter
// sweep are worked out every kBlock samples and the envelope is interpolated in between: both
// change far slower than that, and the loop stays cheap enough to make every clip at start-up.
template <Waveform W, FilterType F, int Channels>
void RenderGroupAs(const NoteGroup& g, int sampleRate, std::size_t windowStart,
                   std::vector<MixSample>& window) {
    constexpr std::size_t kBlock = 16;
    const VoiceSpec& v = *g.voice;
    const double dt = 1.0 / sampleRate;
    const std::size_t length = FrameLength(g, sampleRate);
    MixSample* out = window.data() + (FirstFrame(g, sampleRate) - windowStart) * Channels;

    const double glideSeconds = v.glide > 0 ? std::min(v.glide, v.duration) : v.duration;
    const auto glideSamples = std::size_t(std::max(1.0, glideSeconds * sampleRate));
    const double bendStep = std::exp2(v.bend / 12 / double(glideSamples));
    const double vibratoDepth = std::exp2(v.vibrato.depth / 12) - 1;
    const bool vibrato = v.vibrato.rate > 0 && vibratoDepth > 0;

    const double cutoffEnd = v.filter.cutoffEnd > 0 ? v.filter.cutoffEnd : v.filter.cutoff;
    const bool sweep = F != FilterType::None && cutoffEnd != v.filter.cutoff;
    dsp::StateVariableFilter filters[Channels];
    if constexpr (F != FilterType::None) {
        for (auto& f : filters)
            f.SetCutoff(v.filter.cutoff, v.filter.q, sampleRate);
    }

    // Oscillator state side by side, so the independent phases run in parallel in the CPU.
    const std::size_t count = std::min(g.oscillators.size(), kMaxGroupOscillators);
    double phase[kMaxGroupOscillators] = {};
    double step[kMaxGroupOscillators] = {};  // phase increment per sample
    double gainL[kMaxGroupOscillators] = {};
    double gainR[kMaxGroupOscillators] = {};
    std::vector<dsp::Noise> noises;
    for (std::size_t o = 0; o < count; ++o) {
        step[o] = g.oscillators[o].freq * dt;
        gainL[o] = g.oscillators[o].left;
        gainR[o] = g.oscillators[o].right;
        if constexpr (W == Waveform::Noise)
            noises.emplace_back(g.oscillators[o].noiseSeed);
    }

    const dsp::WaveTable& sine = dsp::WaveTable::Sine();
    double lfoPhase = 0;
    double level = 0;
    for (std::size_t i = 0; i < length; i += kBlock, out += kBlock * Channels) {
        const std::size_t run = std::min(kBlock, length - i);
        const double levelEnd = dsp::EnvelopeLevel(v.envelope, v.duration, double(i + run) * dt);
        const double levelStep = (levelEnd - level) / double(run);
        if (sweep) {
            double cutoff =
                v.filter.cutoff * std::pow(cutoffEnd / v.filter.cutoff, double(i) / double(length));
            for (auto& f : filters)
                f.SetCutoff(cutoff, v.filter.q, sampleRate);
        }
        // One oscillator at a time over the block: each phase is its own short chain, and the
        // block sums stay in registers or L1.
        double blockL[kBlock] = {};
        double blockR[kBlock] = {};
        double wobble[kBlock];
        for (std::size_t k = 0; k < run; ++k) {
            wobble[k] = 1;
            if (vibrato) {
                wobble[k] += vibratoDepth * sine.At(lfoPhase);
                lfoPhase += v.vibrato.rate * dt;
                if (lfoPhase >= 1)
                    lfoPhase -= 1;
            }
        }
        const bool bending = bendStep != 1 && i < glideSamples;
        const bool plain = !vibrato && !bending;
        for (std::size_t o = 0; o < count; ++o) {
            const double gl = gainL[o], gr = gainR[o];
            if constexpr (W == Waveform::Noise) {
                for (std::size_t k = 0; k < run; ++k) {
                    double x = noises[o].Next();
                    blockL[k] += x * gl;
                    if constexpr (Channels == 2)
                        blockR[k] += x * gr;
                }
            } else {
                double p = phase[o], st = step[o];
                if (plain) {
                    for (std::size_t k = 0; k < run; ++k) {
                        double x = dsp::Oscillate<W>(p);
                        p += st;
                        if (p >= 1)
                            p -= std::floor(p);  // a step may pass 1 for pitches above the rate
                        blockL[k] += x * gl;
                        if constexpr (Channels == 2)
                            blockR[k] += x * gr;
                    }
                } else {
                    for (std::size_t k = 0; k < run; ++k) {
                        double x = dsp::Oscillate<W>(p);
                        p += st * wobble[k];
                        if (p >= 1)
                            p -= std::floor(p);
                        if (i + k < glideSamples)
                            st *= bendStep;
                        blockL[k] += x * gl;
                        if constexpr (Channels == 2)
                            blockR[k] += x * gr;
                    }
                }
                phase[o] = p;
                step[o] = st;
            }
        }
        for (std::size_t k = 0; k < run; ++k) {
            double l = blockL[k], r = blockR[k];
            if constexpr (F != FilterType::None) {
                l = filters[0].template Process<F>(l);
                if constexpr (Channels == 2)
                    r = filters[Channels - 1].template Process<F>(r);
            }
            level += levelStep;
            out[k * Channels] += MixSample(l * level);
            if constexpr (Channels == 2)
                out[k * Channels + 1] += MixSample(r * level);
        }
        level = levelEnd;
    }
}

template <Waveform W, FilterType F>
void RenderGroupWith(const NoteGroup& g, int sampleRate, Window& w) {
    if (w.channels == 1) {
        RenderGroupAs<W, F, 1>(g, sampleRate, w.start, w.samples);
    } else {
        RenderGroupAs<W, F, 2>(g, sampleRate, w.start, w.samples);
    }
}

template <Waveform W>
void RenderGroupWave(const NoteGroup& g, int sampleRate, Window& w) {
    switch (g.voice->filter.type) {
        case FilterType::None:
            return RenderGroupWith<W, FilterType::None>(g, sampleRate, w);
        case FilterType::LowPass:
            return RenderGroupWith<W, FilterType::LowPass>(g, sampleRate, w);
        case FilterType::HighPass:
            return RenderGroupWith<W, FilterType::HighPass>(g, sampleRate, w);
        case FilterType::BandPass:
            return RenderGroupWith<W, FilterType::BandPass>(g, sampleRate, w);
    }
}

}  // namespace

std::vector<NoteGroup> ExpandNotes(const ClipSpec& clip) {
    std::vector<NoteGroup> groups;
    for (std::size_t vi = 0; vi < clip.voices.size(); ++vi) {
        const VoiceSpec& v = clip.voices[vi];
        dsp::Scatter scatter(std::uint64_t(v.repeat.seed) * 0x100000001b3ull + vi);
        const int copies = v.detune > 0 ? 2 : 1;
        for (int ri = 0; ri < v.repeat.count; ++ri) {
            // Drawn in a fixed order whether or not each spread is used, so editing one spread
            // does not reshuffle the others.
            double jitter = scatter.Signed() * v.repeat.jitter;
            double pitch = std::exp2(scatter.Signed() * v.repeat.pitchSpread / 12);
            double quieter = 1 - scatter.Unit() * v.repeat.gainSpread;
            double start = std::max(0.0, v.start + ri * v.repeat.every + jitter);
            for (std::size_t ni = 0; ni < v.freqs.size(); ++ni) {
                const double noteStart = start + double(ni) * v.stagger;
                for (int ci = 0; ci < copies; ++ci) {
                    // A detuned copy joins its note; the notes of a chord join each other.
                    bool together = (ci > 0 || (ni > 0 && v.stagger == 0)) &&
                                    groups.back().oscillators.size() < kMaxGroupOscillators;
                    if (!together)
                        groups.push_back({&v, noteStart, {}});
                    double side = copies == 1 ? 0 : (ci == 0 ? -1 : 1);
                    Oscillator osc;
                    osc.freq = v.freqs[ni] * pitch * std::exp2(side * v.detune / 2 / 1200);
                    Pan(v.gain * quieter / copies, std::clamp(v.pan + side * v.width, -1.0, 1.0),
                        clip.channels, osc);
                    std::uint32_t base = v.seed ? v.seed : std::uint32_t(vi + 1) * 0x9e3779b9u;
                    osc.noiseSeed = base ^ std::uint32_t(ni * 7919 + ri * 104729 + ci * 15485863);
                    groups.back().oscillators.push_back(osc);
                }
            }
        }
    }
    return groups;
}

std::size_t FirstFrame(const NoteGroup& g, int sampleRate) {
    return std::size_t(std::llround(g.start * sampleRate));
}

std::size_t FrameLength(const NoteGroup& g, int sampleRate) {
    return std::size_t(std::ceil((g.voice->duration + g.voice->envelope.release) * sampleRate));
}

void RenderGroup(const NoteGroup& g, int sampleRate, Window& w) {
    switch (g.voice->wave) {
        case Waveform::Sine:
            return RenderGroupWave<Waveform::Sine>(g, sampleRate, w);
        case Waveform::Triangle:
            return RenderGroupWave<Waveform::Triangle>(g, sampleRate, w);
        case Waveform::Square:
            return RenderGroupWave<Waveform::Square>(g, sampleRate, w);
        case Waveform::Noise:
            return RenderGroupWave<Waveform::Noise>(g, sampleRate, w);
    }
}

}  // namespace engine::synth
