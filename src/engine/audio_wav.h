#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio_pcm.h"

namespace engine {

// The clip as the bytes of a RIFF WAV file (PCM, 16 bit, little-endian): a 44-byte header followed
// by the samples. Lets a mixer that converts formats on load take clips made in memory.
std::vector<std::uint8_t> WavEncode(const PcmClip& pcm);

inline constexpr std::size_t kWavHeaderSize = 44;

}  // namespace engine
