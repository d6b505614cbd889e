/*
 * Checks that LoopPlayer, rendering a loop piece by piece from a shared LoopSource, gives sample
 * for sample what Synthesize makes of the same spec in one go. The comparison tests synthesise the
 * whole clip as the reference, play the loop past its end, and report the first sample that
 * differs. Both sides must be given the same spec and sample rate, or the comparison means
 * nothing. The remaining tests cover a single play without looping and two players that share one
 * source.
 */
#include "engine/audio_stream.h"

#include <gtest/gtest.h>

#include "engine/audio_synth.h"
#include "engine/paths.h"
#include "support/audio_assets.h"

namespace {

using engine::LoopPlayer;
using engine::LoopSource;

// Wraps one clip's JSON in a library so that it goes through the library parser. The spec is
// returned by value, as the parsed library is a temporary that is gone when the function returns.
engine::ClipSpec ParseClip(const std::string& clipJson) {
    return engine::ParseClipLibrary(nlohmann::json::parse(R"({"clips": [)" + clipJson + "]}"),
                                    "test.json")
        .clips.at(0);
}

// `frames` frames of the player, asked for in pieces of uneven sizes so that neither the
// voices' blocks nor the loop's end fall on a piece's edge.
std::vector<std::int16_t> Stream(LoopPlayer& player, std::size_t frames, int channels) {
    static const std::size_t kPieces[] = {997, 1, 4096, 33, 1500};
    std::vector<std::int16_t> out(frames * std::size_t(channels));
    for (std::size_t at = 0, i = 0; at < frames; ++i) {
        // The last piece is cut to what is left. For 7217 frames the five sizes make 6627, and the
        // sixth piece is 590 instead of 997.
        const std::size_t n = std::min(kPieces[i % std::size(kPieces)], frames - at);
        // `at` counts frames while the buffer holds interleaved samples, hence the factor. A
        // looping player has no end, so each piece must come back full.
        EXPECT_EQ(player.Render(out.data() + at * std::size_t(channels), n), n);
        at += n;
    }
    return out;
}

// The whole clip's samples over and over, `frames` frames of them.
std::vector<std::int16_t> Repeated(const engine::PcmClip& clip, std::size_t frames) {
    std::vector<std::int16_t> out;
    // Appends whole passes until there is enough, then cuts the surplus. The clip must hold
    // samples, or this would not end.
    while (out.size() < frames * std::size_t(clip.channels))
        out.insert(out.end(), clip.samples.begin(), clip.samples.end());
    out.resize(frames * std::size_t(clip.channels));
    return out;
}

// The first index where two sample runs differ, for a readable failure.
std::string FirstDifference(const std::vector<std::int16_t>& a,
                            const std::vector<std::int16_t>& b) {
    if (a.size() != b.size())
        return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i])
            return "sample " + std::to_string(i) + ": " + std::to_string(a[i]) + " against " +
                   std::to_string(b[i]);
    }
    // Reached only when the runs are equal; the callers compare the result with this value.
    return "";
}

TEST(AudioStream, GameMusicPlaysTheWholeClipsSamples) {
    engine::Paths::SetAssetFolder(testsupport::GameAssetFolder());
    const auto library = engine::LoadClipLibrary().value();
    int loops = 0;
    for (const auto& spec : library.clips) {
        if (!spec.loop)
            continue;
        ++loops;
        SCOPED_TRACE(spec.name);
        const engine::PcmClip whole = engine::Synthesize(spec, library.sampleRate);
        auto source = std::make_shared<const LoopSource>(spec, library.sampleRate);
        // The frame count below and the repeated reference both build on this length, so a
        // mismatch ends the test here.
        ASSERT_EQ(source->FrameCount(), whole.FrameCount());
        LoopPlayer player(source);
        // Once round and two seconds on: the join and the second pass's start.
        const std::size_t frames = whole.FrameCount() + 2 * std::size_t(library.sampleRate);
        EXPECT_EQ(FirstDifference(Stream(player, frames, spec.channels), Repeated(whole, frames)),
                  "");
    }
    // Keeps the test from passing on a library without loops, where nothing would have been
    // compared.
    EXPECT_GE(loops, 1);
}

TEST(AudioStream, LoopsOfEveryShapeMatchTheWholeClip) {
    // At 8 kHz: every length below is in frames of that rate.
    struct Case {
        const char* what;
        const char* json;
    };
    // Each case carries sound over the loop's end in another way. In the first, the loop is 4000
    // frames and a voice runs from 2400 to 4800, so 800 frames fall into the next pass. In the
    // fourth, the loop is 1600 frames and the note starts at 1200, holds for 4000 and releases for
    // 2400, ending at 7600, in the fifth pass. In the last, the voice first sounds at 3600 in a
    // loop of 3200.
    const Case cases[] = {
        {"echo shorter than the loop, stereo",
         R"({"name": "A", "loop": true, "length": 0.5, "channels": 2,
             "echo": {"delay": 0.13, "feedback": 0.5, "mix": 0.4}, "voices": [
             {"wave": "square", "notes": ["C4", "G4"], "detune": 8, "width": 0.5, "start": 0.3,
              "duration": 0.3, "filter": {"type": "lowpass", "cutoff": 900, "cutoffEnd": 2500}},
             {"wave": "noise", "start": 0.1, "duration": 0.05}]})"},
        {"echo longer than the loop",
         R"({"name": "B", "loop": true, "length": 0.3,
             "echo": {"delay": 0.47, "feedback": 0.6}, "voices": [
             {"freq": 330, "duration": 0.1, "vibrato": {"rate": 5, "depth": 0.5}}]})"},
        {"echo of exactly one loop",
         R"({"name": "C", "loop": true, "length": 0.25,
             "echo": {"delay": 0.25, "feedback": 0.5}, "voices": [
             {"freq": 440, "duration": 0.05, "bend": 3}]})"},
        {"a note ringing several loops long",
         R"({"name": "D", "loop": true, "length": 0.2, "voices": [
             {"wave": "triangle", "freq": 220, "start": 0.15, "duration": 0.5,
              "envelope": {"release": 0.3}}]})"},
        {"a voice starting past the end, repeats",
         R"({"name": "E", "loop": true, "length": 0.4, "voices": [
             {"freq": 600, "start": 0.45, "duration": 0.02,
              "repeat": {"count": 5, "every": 0.07, "jitter": 0.01, "pitchSpread": 3}}]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const engine::ClipSpec spec = ParseClip(c.json);
        const engine::PcmClip whole = engine::Synthesize(spec, 8000);
        LoopPlayer player(std::make_shared<const LoopSource>(spec, 8000));
        // Three passes hold two joins, and the 17 extra frames add a third and stop inside a pass.
        const std::size_t frames = whole.FrameCount() * 3 + 17;
        EXPECT_EQ(FirstDifference(Stream(player, frames, spec.channels), Repeated(whole, frames)),
                  "");
    }
}

TEST(AudioStream, PlayedOnceItEndsInSilence) {
    const engine::ClipSpec spec = ParseClip(R"({"name": "Once", "loop": true, "length": 0.1,
        "voices": [{"freq": 500, "duration": 0.08}]})");
    const engine::PcmClip whole = engine::Synthesize(spec, 8000);
    LoopPlayer player(std::make_shared<const LoopSource>(spec, 8000));
    // Filled with 7 so that the zeros checked after the end must have been written by Render. The
    // clip is 800 frames and mono, so the buffer's 900 samples are also 900 frames.
    std::vector<std::int16_t> out(whole.FrameCount() + 100, 7);
    EXPECT_EQ(player.Render(out.data(), out.size(), false), whole.FrameCount());
    EXPECT_TRUE(player.Finished());
    EXPECT_TRUE(std::equal(whole.samples.begin(), whole.samples.end(), out.begin()));
    EXPECT_TRUE(std::all_of(out.begin() + std::ptrdiff_t(whole.FrameCount()), out.end(),
                            [](std::int16_t s) { return s == 0; }));
    // Once finished, a player that is not looping has nothing more to give and counts 0 frames.
    EXPECT_EQ(player.Render(out.data(), 10, false), 0u);
}

TEST(AudioStream, PreparedOnceWhoeverAsks) {
    const auto source = std::make_shared<const LoopSource>(
        ParseClip(R"({"name": "P", "loop": true, "length": 0.2, "voices": [{"freq": 300}]})"),
        8000);
    // Must come before PrepareInBackground, after which the answer would depend on timing.
    EXPECT_FALSE(source->Prepared()) << "nothing is made before it is needed";
    source->PrepareInBackground();
    LoopPlayer first(source), second(source);  // each waits for the one preparation
    EXPECT_TRUE(source->Prepared());
    std::vector<std::int16_t> a(500), b(500);
    first.Render(a.data(), a.size());
    second.Render(b.data(), b.size());
    // Each player keeps its own position: the second starts from the beginning although the first
    // is already 500 frames on.
    EXPECT_EQ(a, b);
}

}  // namespace
