#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A clip as 16-bit PCM, interleaved when stereo. `looping` clips are made so that their last
// sample leads straight into their first, for music that repeats without a click.
struct PcmClip {
    std::string name;
    int sampleRate = 44100;
    int channels = 1;
    bool looping = false;
    std::vector<std::int16_t> samples;

    std::size_t FrameCount() const { return channels > 0 ? samples.size() / channels : 0; }
    double Seconds() const { return sampleRate > 0 ? double(FrameCount()) / sampleRate : 0.0; }
};

// Full scale of a 16-bit sample, and the loudest sample a synthesised clip may hold: just under
// -1 dBFS, so the resampling and mixing downstream never clip.
inline constexpr double kPcmFullScale = 32767.0;
inline constexpr double kMaxPeakDb = -1.0;

}  // namespace engine
