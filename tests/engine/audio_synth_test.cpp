#include "engine/audio_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/paths.h"
#include "support/audio_assets.h"

namespace {

using engine::ClipLibrary;
using engine::PcmClip;
using nlohmann::json;

const ClipLibrary& GameLibrary() {
    static const ClipLibrary library = [] {
        engine::Paths::SetAssetFolder(testsupport::GameAssetFolder());
        return engine::LoadClipLibrary().value();
    }();
    return library;
}

const std::vector<PcmClip>& GameClips() {
    static const std::vector<PcmClip> clips = engine::SynthesizeAll(GameLibrary());
    return clips;
}

engine::ClipSpec ParseClip(const std::string& clipJson) {
    return engine::ParseClipLibrary(json::parse(R"({"clips": [)" + clipJson + "]}"), "test.json")
        .clips.at(0);
}

// The largest sample value a clip may hold: -1 dBFS of 16-bit full scale, rounded.
int PeakLimit() {
    return int(std::lround(std::pow(10.0, engine::kMaxPeakDb / 20) * engine::kPcmFullScale));
}

int Peak(const PcmClip& clip) {
    int peak = 0;
    for (auto s : clip.samples)
        peak = std::max(peak, std::abs(int(s)));
    return peak;
}

// One channel of an interleaved clip.
std::vector<int> Channel(const PcmClip& clip, int channel) {
    std::vector<int> out;
    for (std::size_t f = 0; f < clip.FrameCount(); ++f)
        out.push_back(clip.samples[f * clip.channels + channel]);
    return out;
}

// How far the first sample is from where the last two say it should be, and how much the slope
// changes across the join, as fractions of the clip's peak: a seamless loop has both about as
// small as between any two neighbours.
struct Seam {
    double levelJump;
    double slopeJump;
};
Seam LoopSeam(const std::vector<int>& s, int peak) {
    std::size_t n = s.size();
    double predicted = s[n - 1] + (s[n - 1] - s[n - 2]);
    double slopeEnd = s[n - 1] - s[n - 2];
    double slopeStart = s[1] - s[0];
    return {std::abs(s[0] - predicted) / peak, std::abs(slopeStart - slopeEnd) / peak};
}

TEST(AudioSynth, SameSpecGivesTheSameSamplesWhateverTheThreads) {
    auto single = engine::SynthesizeAll(GameLibrary(), 1);
    auto many = engine::SynthesizeAll(GameLibrary(), 5);
    ASSERT_EQ(single.size(), GameLibrary().clips.size());
    ASSERT_EQ(many.size(), single.size());
    for (std::size_t i = 0; i < single.size(); ++i) {
        EXPECT_EQ(single[i].name, GameLibrary().clips[i].name);
        EXPECT_EQ(single[i].samples, many[i].samples) << single[i].name;
        if (!single[i].looping) {  // the long loops once are enough
            EXPECT_EQ(engine::Synthesize(GameLibrary().clips[i], GameLibrary().sampleRate).samples,
                      single[i].samples)
                << single[i].name;
        }
    }
}

TEST(AudioSynth, EveryGameClipIsAudibleAndPeaksUnderTheLimit) {
    for (const auto& clip : GameClips()) {
        SCOPED_TRACE(clip.name);
        EXPECT_EQ(clip.sampleRate, GameLibrary().sampleRate);
        EXPECT_GT(clip.FrameCount(), 0u);
        int peak = Peak(clip);
        EXPECT_LE(peak, PeakLimit());
        // Normalised: the loudest sample sits at the clip's peakDb.
        double target =
            std::pow(10.0, GameLibrary().Find(clip.name)->peakDb / 20) * engine::kPcmFullScale;
        EXPECT_NEAR(peak, target, 2);
    }
}

TEST(AudioSynth, LoudVoicesAreScaledDownNotClipped) {
    auto clip = engine::Synthesize(ParseClip(R"({"name": "Loud", "peakDb": -1, "voices": [
        {"wave": "square", "notes": ["C4", "E4", "G4", "C5"], "gain": 10, "duration": 0.3},
        {"wave": "noise", "gain": 10, "duration": 0.3}]})"),
                                   44100);
    EXPECT_LE(Peak(clip), PeakLimit());
    EXPECT_GE(Peak(clip), PeakLimit() - 1);
    // A clipped clip would sit at the peak for runs of samples.
    int atPeak = int(std::count_if(clip.samples.begin(), clip.samples.end(),
                                   [&](auto s) { return std::abs(int(s)) >= PeakLimit() - 1; }));
    EXPECT_LT(atPeak, 4);
}

TEST(AudioSynth, OneShotsBeginAndEndInSilence) {
    // Within half a millisecond of either end a one-shot stays under -26 dBFS: no click as it
    // starts or stops, however sharp its attack.
    const int quiet = int(0.05 * engine::kPcmFullScale);
    for (const auto& clip : GameClips()) {
        if (clip.looping)
            continue;
        SCOPED_TRACE(clip.name);
        const std::size_t edge = std::size_t(clip.sampleRate / 2000);
        for (int c = 0; c < clip.channels; ++c) {
            auto s = Channel(clip, c);
            ASSERT_GT(s.size(), 2 * edge);
            EXPECT_EQ(s.front(), 0);
            EXPECT_EQ(s.back(), 0);
            int loudestStart = 0, loudestEnd = 0;
            for (std::size_t i = 0; i < edge; ++i) {
                loudestStart = std::max(loudestStart, std::abs(s[i]));
                loudestEnd = std::max(loudestEnd, std::abs(s[s.size() - 1 - i]));
            }
            EXPECT_LE(loudestStart, quiet);
            EXPECT_LE(loudestEnd, quiet);
        }
    }
}

TEST(AudioSynth, MusicLoopsJoinTheirEndToTheirStart) {
    int loops = 0;
    for (const auto& clip : GameClips()) {
        if (!clip.looping)
            continue;
        ++loops;
        SCOPED_TRACE(clip.name);
        int peak = Peak(clip);
        for (int c = 0; c < clip.channels; ++c) {
            Seam seam = LoopSeam(Channel(clip, c), peak);
            EXPECT_LT(seam.levelJump, 0.01) << "channel " << c;
            EXPECT_LT(seam.slopeJump, 0.01) << "channel " << c;
        }
    }
    EXPECT_GE(loops, 1);
}

TEST(AudioSynth, LoopSeamCheckSeesAToneCutMidCycle) {
    // The seam measure itself: a 441.5 Hz tone cut at an arbitrary point jumps at its join.
    PcmClip cut;
    cut.channels = 1;
    for (int i = 0; i < 44100 / 4; ++i)
        cut.samples.push_back(std::int16_t(10000 * std::sin(2 * M_PI * 441.5 * i / 44100)));
    Seam seam = LoopSeam(Channel(cut, 0), Peak(cut));
    EXPECT_GT(std::max(seam.levelJump, seam.slopeJump), 0.05);

    // The same tone made as a loop of the same length joins up: what rings past the end (its
    // release) is laid over the start.
    auto loop =
        engine::Synthesize(ParseClip(R"({"name": "Tone", "loop": true, "length": 0.25, "voices": [
        {"freq": 441.5, "duration": 0.25,
         "envelope": {"attack": 0.05, "decay": 0, "sustain": 1, "release": 0.05}}]})"),
                           44100);
    Seam joined = LoopSeam(Channel(loop, 0), Peak(loop));
    EXPECT_LT(joined.levelJump, 0.01);
    EXPECT_LT(joined.slopeJump, 0.01);
}

TEST(AudioSynth, LengthFollowsVoicesReleaseAndEcho) {
    auto plain = engine::Synthesize(ParseClip(R"({"name": "A", "fade": 0, "voices": [
        {"freq": 440, "start": 0.2, "duration": 0.3, "envelope": {"release": 0.1}}]})"),
                                    10000);
    EXPECT_NEAR(plain.Seconds(), 0.6, 0.001);
    // Nothing before the voice starts.
    for (int i = 0; i < 2000; ++i)
        ASSERT_EQ(plain.samples[i], 0) << i;

    auto echoed = engine::Synthesize(
        ParseClip(R"({"name": "A", "fade": 0, "echo": {"delay": 0.1, "feedback": 0.1}, "voices": [
        {"freq": 440, "start": 0.2, "duration": 0.3, "envelope": {"release": 0.1}}]})"),
        10000);
    // 0.1^3 is -60 dB: three echoes ring on.
    EXPECT_NEAR(echoed.Seconds(), 0.9, 0.001);
}

// Zero crossings per second of a stretch of samples: twice the pitch of a plain tone.
double CrossingRate(const std::vector<int>& s, std::size_t from, std::size_t to, int sampleRate) {
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i)
        crossings += (s[i - 1] < 0) != (s[i] < 0);
    return crossings * double(sampleRate) / double(to - from) / 2;
}

TEST(AudioSynth, PitchGlidesFromStartToEnd) {
    auto clip = engine::Synthesize(ParseClip(R"({"name": "Up", "voices": [
        {"freq": 300, "freqEnd": 600, "glide": 0.2, "duration": 0.5,
         "envelope": {"attack": 0.001, "decay": 0, "sustain": 1, "release": 0.01}}]})"),
                                   44100);
    auto s = Channel(clip, 0);
    EXPECT_NEAR(CrossingRate(s, 0, 2205, 44100), 300 * std::pow(2.0, 0.125), 25);  // first 50 ms
    EXPECT_NEAR(CrossingRate(s, 13230, 22050, 44100), 600, 12);  // after the glide
}

// Strength of one frequency in a stretch of samples (Goertzel), relative to the stretch's length.
double ToneStrength(const std::vector<int>& s, double hz, int sampleRate) {
    double w = 2 * M_PI * hz / sampleRate, coeff = 2 * std::cos(w), prev = 0, prev2 = 0;
    for (int x : s) {
        double next = x + coeff * prev - prev2;
        prev2 = prev;
        prev = next;
    }
    return std::sqrt(prev * prev + prev2 * prev2 - coeff * prev * prev2) / double(s.size());
}

TEST(AudioSynth, BigChordsKeepEveryNote) {
    // Seventeen semitones, each a detuned pair: more oscillators than one group holds.
    const char* notes[] = {"C3", "C#3", "D3", "D#3", "E3",  "F3", "F#3", "G3", "G#3",
                           "A3", "A#3", "B3", "C4",  "C#4", "D4", "D#4", "E4"};
    std::string list;
    for (const char* n : notes)
        list += std::string(list.empty() ? "" : ", ") + "\"" + n + "\"";
    auto clip = engine::Synthesize(ParseClip(R"({"name": "Cluster", "voices": [{"notes": [)" +
                                             list + R"(], "detune": 2, "duration": 1}]})"),
                                   44100);
    auto s = Channel(clip, 0);
    const double first = ToneStrength(s, *engine::NoteFrequency("C3"), 44100);
    for (const char* n : notes) {
        EXPECT_GT(ToneStrength(s, *engine::NoteFrequency(n), 44100), first / 2) << n;
    }
    EXPECT_LT(ToneStrength(s, *engine::NoteFrequency("G4"), 44100), first / 10)
        << "a note not played";
}

TEST(AudioSynth, RepeatsAreScatteredByTheirSeed) {
    auto bubbles = [](int seed) {
        return engine::Synthesize(
            ParseClip(R"({"name": "B", "voices": [{"freq": 500, "duration": 0.03,
            "repeat": {"count": 8, "every": 0.07, "jitter": 0.02, "pitchSpread": 4, "seed": )" +
                      std::to_string(seed) + "}}]}"),
            44100);
    };
    EXPECT_EQ(bubbles(3).samples, bubbles(3).samples);
    EXPECT_NE(bubbles(3).samples, bubbles(4).samples);
}

TEST(AudioSynth, PanPlacesAVoiceInTheStereoField) {
    auto clip = engine::Synthesize(ParseClip(R"({"name": "Left", "channels": 2, "voices": [
        {"freq": 440, "pan": -1, "duration": 0.1}]})"),
                                   44100);
    EXPECT_GT(Peak(clip), 1000);
    for (auto s : Channel(clip, 1))
        ASSERT_EQ(s, 0);
}

}  // namespace
