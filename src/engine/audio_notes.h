#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio_clip_spec.h"

// The notes of the clip synthesiser: a clip's voices spread out into groups of oscillators, and
// the rendering of one group into a stretch of samples. Used by audio_synth.cpp and
// audio_stream.cpp.
namespace engine::synth {

// The notes of a voice that start together (a chord, its detuned copies) share one envelope and
// one filter per channel: the filter is linear, so filtering their sum equals summing them
// filtered, at a fraction of the cost. Repeats and staggered notes start apart: groups of their
// own.
struct Oscillator {
    double freq = 0;
    double left = 0;   // gain into the left (or only) channel
    double right = 0;  // gain into the right channel
    std::uint32_t noiseSeed = 1;
};

// A bigger chord is split into several groups.
inline constexpr std::size_t kMaxGroupOscillators = 16;

struct NoteGroup {
    const VoiceSpec* voice = nullptr;
    double start = 0;
    std::vector<Oscillator> oscillators;

    // Seconds from the clip's start to the end of the release.
    double End() const { return start + voice->duration + voice->envelope.release; }
};

// A voice's chord, repeats and detuned copies as groups, in the order of the voices.
std::vector<NoteGroup> ExpandNotes(const ClipSpec& clip);

// Frames of the clip a group sounds in: [FirstFrame, FirstFrame + FrameLength).
std::size_t FirstFrame(const NoteGroup& g, int sampleRate);
std::size_t FrameLength(const NoteGroup& g, int sampleRate);

// Mixes are stored in single precision (every voice still computes in double): 24 bits of
// mantissa are far finer than the 16-bit samples they end as, at half the memory.
using MixSample = float;

// One group sounding from its first frame on, rendered a stretch at a time: the samples are the
// same whether it is rendered in one go or in pieces of any length, so a whole clip and a loop
// made as it plays agree sample for sample.
class GroupVoice {
public:
    virtual ~GroupVoice() = default;
    // Adds the group's next `frames` frames (interleaved) to `out`; past its end, nothing.
    virtual void Render(MixSample* out, std::size_t frames) = 0;
    // Moves on `frames` frames without rendering them anywhere.
    virtual void Skip(std::size_t frames) = 0;
    // Back to the group's first frame.
    virtual void Restart() = 0;
    virtual std::unique_ptr<GroupVoice> Clone() const = 0;
};

std::unique_ptr<GroupVoice> MakeVoice(const NoteGroup& g, int sampleRate, int channels);

}  // namespace engine::synth
