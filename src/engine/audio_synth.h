#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/audio_clip_spec.h"
#include "engine/audio_notes.h"
#include "engine/audio_pcm.h"

namespace engine {

// Renders one clip into one buffer: its voices mixed, echoed in place, (one-shots) faded in and
// out so they start and end in silence, and peak-normalised to the clip's `peakDb`. A loop is
// rendered around a circle: whatever rings past its end (releases, echoes) is added to its start,
// so the last sample leads into the first as smoothly as any two neighbours. The same spec always
// gives the same samples.
PcmClip Synthesize(const ClipSpec& clip, int sampleRate);

// Every clip of the library, in its order, made on up to `threads` threads (0: one per core, at
// most 8), a clip per thread at a time. The samples are the same whatever the number of threads.
std::vector<PcmClip> SynthesizeAll(const ClipLibrary& library, int threads = 0);
// The same for the one-shots only: the loops are streamed as they play (audio_stream.h).
std::vector<PcmClip> SynthesizeSounds(const ClipLibrary& library, int threads = 0);

// The steps a whole clip and a streamed loop share, so both give the same samples.
namespace synth {

// Frames of the whole clip: a loop's length, or a one-shot's last release, echo and fade.
std::size_t ClipFrames(const ClipSpec& clip, const std::vector<NoteGroup>& groups, int sampleRate);

// A clip's feedback delay, in interleaved samples: line[i] = dry[i] + feedback · line[i - delay]
// and what is heard is dry[i] + mix · line[i - delay]. Around a loop the line runs `passes` times
// over the loop, so the echoes at its start are those its end leaves there.
struct EchoShape {
    bool on = false;
    std::size_t delay = 0;
    int passes = 1;
    double feedback = 0;
    double wet = 0;
};
EchoShape ShapeEcho(const EchoSpec& echo, int sampleRate, bool loop, std::size_t frames,
                    int channels);

// The factor that brings a clip's loudest sample (`peak`, 0..) to `peakDb`; 1 for silence.
double NormaliseScale(double peakDb, double peak);

inline std::int16_t ToPcmSample(MixSample mix) {
    // Rounded half away from zero without a libm call, which would cost more than the rest.
    double s = std::min(kPcmFullScale, std::max(-kPcmFullScale, double(mix) * kPcmFullScale));
    return std::int16_t(int(s + std::copysign(0.5, s)));
}

}  // namespace synth

}  // namespace engine
