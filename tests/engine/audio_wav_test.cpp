/*
 * Checks the bytes WavEncode produces: a 44-byte header followed by 16-bit samples, low byte
 * first. Small helpers put numbers together from single bytes, so the checks hold whatever the
 * byte order of the machine. They index without bounds checks, so a test must know the size before
 * reading.
 */
#include "engine/audio_wav.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
    // The top byte is widened first because, as a plain int, a value of 0x80 or more shifted by 24
    // would reach the sign bit.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24);
}
std::uint16_t U16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::uint16_t(b[at] | (b[at + 1] << 8));
}
std::string Tag(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::string(b.begin() + at, b.begin() + at + 4);
}

TEST(AudioWav, HeaderDescribesTheClip) {
    struct Case {
        int rate, channels;
        std::size_t samples;
    };
    // The last case has no samples and must still give a full header, with a data size of 0.
    for (auto c : {Case{44100, 1, 5}, Case{48000, 2, 6}, Case{22050, 1, 0}}) {
        SCOPED_TRACE(std::to_string(c.rate) + " Hz, " + std::to_string(c.channels) + " ch");
        engine::PcmClip clip;
        clip.sampleRate = c.rate;
        clip.channels = c.channels;
        clip.samples.assign(c.samples, 7);
        auto wav = engine::WavEncode(clip);
        const std::uint32_t dataBytes = std::uint32_t(c.samples * 2);
        // Five mono samples make 10 data bytes and 54 in all. An assertion, since the reads below
        // need the whole header.
        ASSERT_EQ(wav.size(), 44 + dataBytes);
        EXPECT_EQ(Tag(wav, 0), "RIFF");
        EXPECT_EQ(U32(wav, 4), 36 + dataBytes);  // file size minus the RIFF tag and this field
        EXPECT_EQ(Tag(wav, 8), "WAVE");
        EXPECT_EQ(Tag(wav, 12), "fmt ");
        EXPECT_EQ(U32(wav, 16), 16u);
        EXPECT_EQ(U16(wav, 20), 1);  // PCM
        EXPECT_EQ(U16(wav, 22), c.channels);
        EXPECT_EQ(U32(wav, 24), std::uint32_t(c.rate));
        EXPECT_EQ(U32(wav, 28), std::uint32_t(c.rate * c.channels * 2));  // bytes per second
        EXPECT_EQ(U16(wav, 32), c.channels * 2);                          // bytes per frame
        EXPECT_EQ(U16(wav, 34), 16);
        EXPECT_EQ(Tag(wav, 36), "data");
        EXPECT_EQ(U32(wav, 40), dataBytes);
    }
}

TEST(AudioWav, SamplesFollowLittleEndian) {
    engine::PcmClip clip;
    clip.samples = {0x1234, -2, 32767, -32768};
    auto wav = engine::WavEncode(clip);
    const std::vector<std::uint8_t> data(wav.begin() + 44, wav.end());
    EXPECT_EQ(data, (std::vector<std::uint8_t>{0x34, 0x12, 0xfe, 0xff, 0xff, 0x7f, 0x00, 0x80}));
}

TEST(AudioWav, HalfAStereoFrameIsDroppedAndBadFormatsRefused) {
    engine::PcmClip odd;
    odd.channels = 2;
    // One whole frame and a half: 1 and 2 are kept as 4 bytes, 3 is dropped.
    odd.samples = {1, 2, 3};
    auto wav = engine::WavEncode(odd);
    EXPECT_EQ(wav.size(), 44u + 4u);
    EXPECT_EQ(U32(wav, 40), 4u);

    engine::PcmClip surround;
    surround.channels = 6;
    EXPECT_THROW(engine::WavEncode(surround), std::invalid_argument);
    engine::PcmClip noRate;
    noRate.sampleRate = 0;
    EXPECT_THROW(engine::WavEncode(noRate), std::invalid_argument);
}

}  // namespace
