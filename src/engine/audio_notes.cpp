/*
 * Turns a clip's voices into groups of oscillators that start together, then renders each group to
 * samples. ExpandNotes lays out repeats, chord notes and detuned copies as groups with start
 * times; MakeVoice picks a renderer compiled for the group's waveform, filter and channel count.
 * That renderer makes 16 frames at a time, summing the oscillators, filtering the sum, then
 * applying the envelope, and Render adds the result to the caller's buffer. Groups and renderers
 * keep a pointer into the clip's voices, so the ClipSpec must outlive them and its voice list must
 * not change.
 */
#include "engine/audio_notes.h"

#include <algorithm>
#include <cmath>

#include "engine/audio_dsp.h"

namespace engine::synth {

namespace {

// Equal-power pan keeps a centred note as loud as a hard-panned one.
void Pan(double gain, double pan, int channels, Oscillator& osc) {
    // Mono uses the left gain alone and ignores the pan; the right gain is not written.
    if (channels == 1) {
        osc.left = gain;
        return;
    }
    // Maps pan -1..1 to an angle of 0..π/2. At pan 0 the angle is π/4 and both sides get 0.707 of
    // the gain, whose squares add up to 1; at -1 the left gets all of it.
    double angle = (pan + 1) * dsp::kPi / 4;
    osc.left = gain * std::cos(angle);
    osc.right = gain * std::sin(angle);
}

// One group's oscillators, envelope and filters. The envelope and a filter sweep are worked out
// every kBlock frames from the group's start and the envelope is interpolated in between: both
// change far slower than that, and the loop stays cheap. A block is made whole into `m_block`
// and handed out from there, so where the caller's stretches begin and end changes nothing.
template <Waveform W, FilterType F, int Channels>
class VoiceAs final : public GroupVoice {
public:
    // Part of the sound as well as the speed: the envelope's straight segments and the filter's
    // sweep steps have this length, so another value changes the samples.
    static constexpr std::size_t kBlock = 16;

    VoiceAs(const NoteGroup& g, int sampleRate)
        : m_voice(g.voice),
          m_sampleRate(sampleRate),
          m_dt(1.0 / sampleRate),
          m_length(FrameLength(g, sampleRate)),
          m_count(std::min(g.oscillators.size(), kMaxGroupOscillators)) {
        const VoiceSpec& v = *m_voice;
        const double glideSeconds = v.glide > 0 ? std::min(v.glide, v.duration) : v.duration;
        // At least 1, since the next line divides by it.
        m_glideSamples = std::size_t(std::max(1.0, glideSeconds * sampleRate));
        // The factor applied to the phase step on each gliding sample, so that the whole glide
        // multiplies up to 2^(bend/12). A bend of 12 over 0.5 s at 44100 Hz takes 22050 samples of
        // 2^(1/22050) each, which ends at twice the start pitch.
        m_bendStep = std::exp2(v.bend / 12 / double(m_glideSamples));
        // The largest relative change of pitch: a depth of 1 semitone gives 0.059, so the step
        // swings between 0.941 and 1.059 of its plain value.
        m_vibratoDepth = std::exp2(v.vibrato.depth / 12) - 1;
        m_vibrato = v.vibrato.rate > 0 && m_vibratoDepth > 0;
        m_cutoffEnd = v.filter.cutoffEnd > 0 ? v.filter.cutoffEnd : v.filter.cutoff;
        m_sweep = F != FilterType::None && m_cutoffEnd != v.filter.cutoff;
        for (std::size_t o = 0; o < m_count; ++o) {
            m_freq[o] = g.oscillators[o].freq;
            m_gainL[o] = g.oscillators[o].left;
            m_gainR[o] = g.oscillators[o].right;
            m_seed[o] = g.oscillators[o].noiseSeed;
        }
        Restart();
    }

    // Puts back every piece of running state, noise seeds included, so a second playing gives the
    // same samples as the first. The constructor relies on it for the initial state.
    void Restart() override {
        if constexpr (F != FilterType::None) {
            for (auto& f : m_filters) {
                f = dsp::StateVariableFilter{};
                f.SetCutoff(m_voice->filter.cutoff, m_voice->filter.q, m_sampleRate);
            }
        }
        for (std::size_t o = 0; o < m_count; ++o) {
            m_phase[o] = 0;
            m_step[o] = m_freq[o] * m_dt;
            m_noise[o] = dsp::Noise(m_seed[o]);
        }
        m_lfoPhase = 0;
        // The first block ramps up from here, so even an attack of 0 rises over 16 frames instead
        // of jumping.
        m_level = 0;
        m_next = 0;
        // Equal ends mean an empty block: what was left of the old one is dropped and the next
        // Render or Skip makes a new one.
        m_blockFrom = m_blockEnd = 0;
    }

    // Adds to `out` rather than overwriting it, so groups can be mixed in turn. Once the group has
    // ended the rest of the buffer is left as it was. Two calls for 10 frames take 10 from the
    // first block, then its last 6 and 4 from the next.
    void Render(MixSample* out, std::size_t frames) override {
        while (frames > 0) {
            if (m_blockFrom == m_blockEnd && !NextBlock())
                return;
            const std::size_t run = std::min(frames, m_blockEnd - m_blockFrom);
            const MixSample* from = m_block + m_blockFrom * Channels;
            for (std::size_t k = 0; k < run * Channels; ++k)
                out[k] += from[k];
            out += run * Channels;
            frames -= run;
            m_blockFrom += run;
        }
    }

    // Still computes each block it passes, because phases, noise, filter memory and envelope all
    // depend on the frames before; only the mixing is saved.
    void Skip(std::size_t frames) override {
        while (frames > 0) {
            if (m_blockFrom == m_blockEnd && !NextBlock())
                return;
            const std::size_t run = std::min(frames, m_blockEnd - m_blockFrom);
            frames -= run;
            m_blockFrom += run;
        }
    }

    // Copies the running state, the unread part of the block included, so the clone carries on
    // from the same frame. Both share the one VoiceSpec.
    std::unique_ptr<GroupVoice> Clone() const override { return std::make_unique<VoiceAs>(*this); }

private:
    // Makes the block from frame m_next on; false past the group's end.
    bool NextBlock() {
        if (m_next >= m_length)
            return false;
        const VoiceSpec& v = *m_voice;
        const std::size_t i = m_next;
        const std::size_t run = std::min(kBlock, m_length - i);
        // The envelope is sampled at the block's end and approached in equal steps from the level
        // the last block reached.
        const double levelEnd = dsp::EnvelopeLevel(v.envelope, v.duration, double(i + run) * m_dt);
        const double levelStep = (levelEnd - m_level) / double(run);
        if (m_sweep) {
            // The cutoff moves by equal ratios, not equal Hz: from 200 to 800 it is at 400
            // halfway. The span is the group's full length, release included.
            double cutoff = v.filter.cutoff *
                            std::pow(m_cutoffEnd / v.filter.cutoff, double(i) / double(m_length));
            for (auto& f : m_filters)
                f.SetCutoff(cutoff, v.filter.q, m_sampleRate);
        }
        // One oscillator at a time over the block: each phase is its own short chain, and the
        // block sums stay in registers or L1.
        double blockL[kBlock] = {};
        double blockR[kBlock] = {};
        // Worked out once per block and shared, so all the notes of a chord waver in step.
        double wobble[kBlock];
        const dsp::WaveTable& sine = dsp::WaveTable::Sine();
        for (std::size_t k = 0; k < run; ++k) {
            wobble[k] = 1;
            if (m_vibrato) {
                wobble[k] += m_vibratoDepth * sine.At(m_lfoPhase);
                m_lfoPhase += v.vibrato.rate * m_dt;
                // One subtraction is enough while the vibrato rate is below the sample rate; the
                // table needs a phase within 0..1.
                if (m_lfoPhase >= 1)
                    m_lfoPhase -= 1;
            }
        }
        // A block in which the glide ends still takes the slower path, where each sample checks
        // for the end. With 100 glide samples, the block from 96 bends for 4 samples and then
        // holds its pitch; the block from 112 is plain.
        const bool bending = m_bendStep != 1 && i < m_glideSamples;
        const bool plain = !m_vibrato && !bending;
        for (std::size_t o = 0; o < m_count; ++o) {
            const double gl = m_gainL[o], gr = m_gainR[o];
            if constexpr (W == Waveform::Noise) {
                for (std::size_t k = 0; k < run; ++k) {
                    double x = m_noise[o].Next();
                    blockL[k] += x * gl;
                    if constexpr (Channels == 2)
                        blockR[k] += x * gr;
                }
            } else {
                double p = m_phase[o], st = m_step[o];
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
                        // The wobble scales this advance only and is not stored in `st`, so
                        // vibrato does not build up into a lasting change of pitch, while the bend
                        // below does.
                        p += st * wobble[k];
                        if (p >= 1)
                            p -= std::floor(p);
                        if (i + k < m_glideSamples)
                            st *= m_bendStep;
                        blockL[k] += x * gl;
                        if constexpr (Channels == 2)
                            blockR[k] += x * gr;
                    }
                }
                m_phase[o] = p;
                m_step[o] = st;
            }
        }
        for (std::size_t k = 0; k < run; ++k) {
            double l = blockL[k], r = blockR[k];
            if constexpr (F != FilterType::None) {
                // Each channel has one filter for the summed oscillators, with its own memory. It
                // runs before the envelope, so its ringing fades with the note.
                l = m_filters[0].template Process<F>(l);
                if constexpr (Channels == 2)
                    r = m_filters[Channels - 1].template Process<F>(r);
            }
            m_level += levelStep;
            m_block[k * Channels] = MixSample(l * m_level);
            if constexpr (Channels == 2)
                m_block[k * Channels + 1] = MixSample(r * m_level);
        }
        // Set exactly, so rounding in the repeated additions does not carry over into the next
        // block.
        m_level = levelEnd;
        m_next = i + run;
        m_blockFrom = 0;
        m_blockEnd = run;
        return true;
    }

    // Not owned.
    const VoiceSpec* m_voice;
    int m_sampleRate;
    double m_dt;
    std::size_t m_length;
    std::size_t m_count;
    std::size_t m_glideSamples = 1;
    double m_bendStep = 1, m_vibratoDepth = 0, m_cutoffEnd = 0;
    bool m_vibrato = false, m_sweep = false;

    // Oscillator state side by side, so the independent phases run in parallel in the CPU.
    double m_freq[kMaxGroupOscillators] = {};
    double m_gainL[kMaxGroupOscillators] = {};
    double m_gainR[kMaxGroupOscillators] = {};
    std::uint32_t m_seed[kMaxGroupOscillators] = {};
    double m_phase[kMaxGroupOscillators] = {};
    double m_step[kMaxGroupOscillators] = {};  // phase increment per sample
    dsp::Noise m_noise[kMaxGroupOscillators] = {};
    dsp::StateVariableFilter m_filters[Channels];
    double m_lfoPhase = 0;
    double m_level = 0;

    std::size_t m_next = 0;  // the group's frame the next block starts at
    MixSample m_block[kBlock * Channels] = {};
    std::size_t m_blockFrom = 0, m_blockEnd = 0;
};

template <Waveform W, FilterType F>
std::unique_ptr<GroupVoice> MakeVoiceWith(const NoteGroup& g, int sampleRate, int channels) {
    // Any count other than 1 gets the stereo renderer, which writes interleaved left and right
    // samples.
    if (channels == 1)
        return std::make_unique<VoiceAs<W, F, 1>>(g, sampleRate);
    return std::make_unique<VoiceAs<W, F, 2>>(g, sampleRate);
}

template <Waveform W>
std::unique_ptr<GroupVoice> MakeVoiceWave(const NoteGroup& g, int sampleRate, int channels) {
    switch (g.voice->filter.type) {
        case FilterType::None:
            return MakeVoiceWith<W, FilterType::None>(g, sampleRate, channels);
        case FilterType::LowPass:
            return MakeVoiceWith<W, FilterType::LowPass>(g, sampleRate, channels);
        case FilterType::HighPass:
            return MakeVoiceWith<W, FilterType::HighPass>(g, sampleRate, channels);
        case FilterType::BandPass:
            return MakeVoiceWith<W, FilterType::BandPass>(g, sampleRate, channels);
    }
    return nullptr;
}

}  // namespace

// Groups come out by voice, then repeat, then note, not sorted by start time: jitter and stagger
// can put a later group earlier in the clip. Room in a group permitting, a three-note chord with
// detune gives one group of six oscillators, or three groups of two when staggered.
std::vector<NoteGroup> ExpandNotes(const ClipSpec& clip) {
    std::vector<NoteGroup> groups;
    for (std::size_t vi = 0; vi < clip.voices.size(); ++vi) {
        const VoiceSpec& v = clip.voices[vi];
        // The voice's index is mixed in, so voices with the same repeat seed scatter differently.
        dsp::Scatter scatter(std::uint64_t(v.repeat.seed) * 0x100000001b3ull + vi);
        const int copies = v.detune > 0 ? 2 : 1;
        for (int ri = 0; ri < v.repeat.count; ++ri) {
            // Drawn in a fixed order whether or not each spread is used, so editing one spread
            // does not reshuffle the others.
            double jitter = scatter.Signed() * v.repeat.jitter;
            // One draw per repeat, shared by its notes, so a chord keeps its intervals.
            double pitch = std::exp2(scatter.Signed() * v.repeat.pitchSpread / 12);
            double quieter = 1 - scatter.Unit() * v.repeat.gainSpread;
            // Jitter is added to the even grid and does not accumulate from copy to copy. The
            // clamp keeps an early copy from starting before the clip does.
            double start = std::max(0.0, v.start + ri * v.repeat.every + jitter);
            for (std::size_t ni = 0; ni < v.freqs.size(); ++ni) {
                const double noteStart = start + double(ni) * v.stagger;
                for (int ci = 0; ci < copies; ++ci) {
                    // A detuned copy joins its note; the notes of a chord join each other.
                    bool together = (ci > 0 || (ni > 0 && v.stagger == 0)) &&
                                    groups.back().oscillators.size() < kMaxGroupOscillators;
                    // A full group is followed by another with the same start, so no oscillator is
                    // dropped.
                    if (!together)
                        groups.push_back({&v, noteStart, {}});
                    double side = copies == 1 ? 0 : (ci == 0 ? -1 : 1);
                    Oscillator osc;
                    // Each copy moves half the detune from the note: 10 cents on 440 Hz gives
                    // about 438.7 and 441.3 Hz.
                    osc.freq = v.freqs[ni] * pitch * std::exp2(side * v.detune / 2 / 1200);
                    // Dividing by the number of copies keeps a detuned note from doubling its peak
                    // level.
                    Pan(v.gain * quieter / copies, std::clamp(v.pan + side * v.width, -1.0, 1.0),
                        clip.channels, osc);
                    std::uint32_t base = v.seed ? v.seed : std::uint32_t(vi + 1) * 0x9e3779b9u;
                    // Note, repeat and copy each alter the seed, so layered noise does not simply
                    // repeat the same samples.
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

// Covers hold and release, rounded up so the envelope has room to reach zero: 0.25 s plus 0.125 s
// at 44100 Hz is 16537.5, hence 16538 frames.
std::size_t FrameLength(const NoteGroup& g, int sampleRate) {
    return std::size_t(std::ceil((g.voice->duration + g.voice->envelope.release) * sampleRate));
}

// Settles waveform, filter and channel count here, once per group, so the sample loops need not
// test them.
std::unique_ptr<GroupVoice> MakeVoice(const NoteGroup& g, int sampleRate, int channels) {
    switch (g.voice->wave) {
        case Waveform::Sine:
            return MakeVoiceWave<Waveform::Sine>(g, sampleRate, channels);
        case Waveform::Triangle:
            return MakeVoiceWave<Waveform::Triangle>(g, sampleRate, channels);
        case Waveform::Square:
            return MakeVoiceWave<Waveform::Square>(g, sampleRate, channels);
        case Waveform::Noise:
            return MakeVoiceWave<Waveform::Noise>(g, sampleRate, channels);
    }
    return nullptr;
}

}  // namespace engine::synth
