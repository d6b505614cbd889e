/*
 * Builds a WAV file in memory by appending header fields and then samples to one byte vector.
 * Sizes are computed and checked first, because the header states them before the data follows.
 */
#include "engine/audio_wav.h"

#include <stdexcept>

namespace engine {

namespace {

// The array of five includes the terminating zero, which is not written.
void PutTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
    out.insert(out.end(), tag, tag + 4);
}

void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(std::uint8_t(v & 0xff));
    out.push_back(std::uint8_t(v >> 8));
}

// Lowest byte first whatever the host's byte order: 44100 (0xAC44) gives 44 AC 00 00.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(std::uint8_t((v >> shift) & 0xff));
}

}  // namespace

std::vector<std::uint8_t> WavEncode(const PcmClip& pcm) {
    if (pcm.channels < 1 || pcm.channels > 2 || pcm.sampleRate <= 0) {
        throw std::invalid_argument("WavEncode: clip \"" + pcm.name + "\" has an unusable format");
    }
    constexpr std::uint16_t kBytesPerSample = 2;
    // Widened before multiplying, so the limit check below sees the true size.
    const std::uint64_t dataBytes =
        std::uint64_t(pcm.FrameCount()) * pcm.channels * kBytesPerSample;
    if (dataBytes > 0xffffffffull - kWavHeaderSize) {
        throw std::invalid_argument("WavEncode: clip \"" + pcm.name + "\" is too long for WAV");
    }
    const auto channels = std::uint16_t(pcm.channels);
    const auto blockAlign = std::uint16_t(channels * kBytesPerSample);

    std::vector<std::uint8_t> out;
    out.reserve(kWavHeaderSize + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 100 stereo frames are 400 data bytes,
    // giving 436.
    PutU32(out, std::uint32_t(kWavHeaderSize - 8 + dataBytes));
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);  // size of the PCM format block
    PutU16(out, 1);   // PCM
    PutU16(out, channels);
    PutU32(out, std::uint32_t(pcm.sampleRate));
    PutU32(out, std::uint32_t(pcm.sampleRate) * blockAlign);
    PutU16(out, blockAlign);
    PutU16(out, kBytesPerSample * 8);
    PutTag(out, "data");
    PutU32(out, std::uint32_t(dataBytes));
    // A trailing half frame (a malformed stereo buffer) is dropped so the sizes stay consistent.
    const std::size_t sampleCount = pcm.FrameCount() * pcm.channels;
    // The cast keeps the two's complement bits, so -1 is stored as FF FF.
    for (std::size_t i = 0; i < sampleCount; ++i)
        PutU16(out, std::uint16_t(pcm.samples[i]));
    return out;
}

}  // namespace engine
