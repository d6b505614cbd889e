#pragma once

#include <vector>

#include "engine/audio_clip_spec.h"
#include "engine/audio_pcm.h"

namespace engine {

// Renders one clip: its voices mixed, echoed, (one-shots) faded in and out so they start and end
// in silence, and peak-normalised to the clip's `peakDb`. A loop is rendered around a
// circle: whatever rings past its end (releases, echoes) is added to its start, so the last sample
// leads into the first as smoothly as any two neighbours. The same spec always gives the same
// samples.
PcmClip Synthesize(const ClipSpec& clip, int sampleRate);

// Every clip of the library, in its order, made on up to `threads` threads (0: one per core, at
// most 8). The samples are the same whatever the number of threads.
std::vector<PcmClip> SynthesizeAll(const ClipLibrary& library, int threads = 0);

}  // namespace engine
