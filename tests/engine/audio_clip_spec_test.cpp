/*
 * Checks how the JSON description of the game's sound clips becomes a clip library. The shipped
 * asset is loaded and compared with the names the game plays, small JSON texts are parsed to check
 * values and defaults, and broken ones must throw an AssetError that carries the file, the JSON
 * path of the fault and a readable reason. Note names are converted to frequencies on their own.
 * Tests that load through the asset folder set that global path first, because the loader looks
 * there.
 */
#include "engine/audio_clip_spec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "engine/assets.h"
#include "engine/paths.h"
#include "support/audio_assets.h"
#include "support/temp_dir.h"

namespace {

using engine::AssetError;
using engine::ClipLibrary;
using engine::ParseClipLibrary;
using nlohmann::json;

TEST(AudioClipSpec, GameAssetDefinesEveryClipTheGamePlaysAndLoopingMusic) {
    engine::Paths::SetAssetFolder(testsupport::GameAssetFolder());
    auto library = engine::LoadClipLibrary();
    ASSERT_TRUE(library.has_value());
    for (const char* name : testsupport::kGameClipNames) {
        const engine::ClipSpec* clip = library->Find(name);
        // Stops the test here, since the next line uses the pointer.
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_FALSE(clip->loop) << name;
    }
    // An empty list would let the loop check below pass without looking at anything.
    ASSERT_GE(library->music.size(), 1u);
    for (const auto& name : library->music)
        EXPECT_TRUE(library->Find(name)->loop) << name;
}

// The first clip gives only a name and a pitch and so shows the defaults; the second sets most
// members. Its echo gives just a delay, which shows that a partly filled object still gets
// defaults for the rest.
TEST(AudioClipSpec, ReadsMembersAndFillsDefaults) {
    auto library = ParseClipLibrary(json::parse(R"({
        "sampleRate": 48000,
        "music": ["Pad"],
        "clips": [
            {"name": "Tink", "voices": [{"note": "A4"}]},
            {"name": "Pad", "loop": true, "length": 4, "channels": 2, "peakDb": -9,
             "echo": {"delay": 0.3},
             "voices": [{"wave": "triangle", "notes": ["C4", "E4"], "bend": 12, "start": 1,
                         "filter": {"type": "lowpass", "cutoff": 900},
                         "repeat": {"count": 3, "every": 0.5, "seed": 4}}]}
        ]})"),
                                    "data/AudioClips.json");
    EXPECT_EQ(library.sampleRate, 48000);
    ASSERT_EQ(library.clips.size(), 2u);

    const auto& tink = library.clips[0];
    EXPECT_FALSE(tink.loop);
    EXPECT_EQ(tink.channels, 1);
    EXPECT_DOUBLE_EQ(tink.peakDb, -3);
    ASSERT_EQ(tink.voices.size(), 1u);
    const auto& v = tink.voices[0];
    EXPECT_EQ(v.wave, engine::Waveform::Sine);
    ASSERT_EQ(v.freqs.size(), 1u);
    EXPECT_NEAR(v.freqs[0], 440, 1e-9);
    EXPECT_DOUBLE_EQ(v.duration, 0.1);
    EXPECT_DOUBLE_EQ(v.envelope.sustain, 0.7);
    EXPECT_EQ(v.filter.type, engine::FilterType::None);
    EXPECT_EQ(v.repeat.count, 1);

    const auto& pad = library.clips[1];
    EXPECT_TRUE(pad.loop);
    EXPECT_DOUBLE_EQ(pad.length, 4);
    EXPECT_EQ(pad.channels, 2);
    EXPECT_DOUBLE_EQ(pad.echo.delay, 0.3);
    // The default feedback, which happens to equal the delay written in the JSON.
    EXPECT_DOUBLE_EQ(pad.echo.feedback, 0.3);
    const auto& chord = pad.voices[0];
    EXPECT_EQ(chord.wave, engine::Waveform::Triangle);
    EXPECT_EQ(chord.freqs.size(), 2u);
    EXPECT_DOUBLE_EQ(chord.bend, 12);
    EXPECT_EQ(chord.filter.type, engine::FilterType::LowPass);
    EXPECT_EQ(chord.repeat.count, 3);
    EXPECT_EQ(chord.repeat.seed, 4u);
    EXPECT_EQ(library.music, std::vector<std::string>{"Pad"});
}

// The bend is 12 * log2(end / start). From 300 to 600 Hz the ratio is 2, which gives 12 semitones;
// from A4 at 440 Hz down to A3 at 220 Hz it is one half, which gives -12.
TEST(AudioClipSpec, FreqEndBecomesABendInSemitones) {
    auto library = ParseClipLibrary(json::parse(R"({"clips": [
            {"name": "Up", "voices": [{"freq": 300, "freqEnd": 600}]},
            {"name": "Down", "voices": [{"note": "A4", "noteEnd": "A3"}]}]})"),
                                    "x.json");
    EXPECT_NEAR(library.clips[0].voices[0].bend, 12, 1e-9);
    EXPECT_NEAR(library.clips[1].voices[0].bend, -12, 1e-9);
}

// Every fault names the member at fault, so a sound designer can find it.
TEST(AudioClipSpec, RejectsFaultsNamingTheirJsonPath) {
    // The path must match exactly, while "what" needs only to occur somewhere in the message, so
    // wording around it can change freely.
    struct Case {
        const char* json;
        const char* path;
        const char* what;
    };
    // A fault in one value is reported at that value, and a missing member at the path it would
    // have had. A conflict between members, such as noise with a note, is reported at the object
    // that holds them. Times are added up as well: a start of 100 s and a duration of 30 s are
    // each accepted, but end at 130 s, past the 120 s limit.
    const Case cases[] = {
        {R"({"clips": [{"name": "A", "voices": [{"wave": "saw", "freq": 1}]}]})",
         "/clips/0/voices/0/wave", "unknown waveform"},
        {R"({"clips": [{"name": "A", "voices": [{"freq": 1, "envelope": {"attak": 0.1}}]}]})",
         "/clips/0/voices/0/envelope/attak", "unknown member"},
        {R"({"clips": [{"name": "A", "voices": [{"notes": ["C4", "H4"]}]}]})",
         "/clips/0/voices/0/notes/1", "not a note name"},
        {R"({"clips": [{"name": "A", "voices": [{"freq": 0}]}]})", "/clips/0/voices/0/freq",
         "from 1"},
        {R"({"clips": [{"name": "A", "voices": [{"freq": "high"}]}]})", "/clips/0/voices/0/freq",
         "expected a number"},
        {R"({"clips": [{"name": "A", "voices": [{"duration": 1}]}]})", "/clips/0/voices/0",
         "expected a pitch"},
        {R"({"clips": [{"name": "A", "voices": [{"wave": "noise", "note": "A4"}]}]})",
         "/clips/0/voices/0", "no pitch"},
        {R"({"clips": [{"name": "A", "voices": [{"notes": ["C4", "E4"], "noteEnd": "C5"}]}]})",
         "/clips/0/voices/0", "single start pitch"},
        {R"({"clips": [{"name": "A", "voices": []}]})", "/clips/0/voices", "at least one voice"},
        {R"({"clips": [{"name": "A", "voices": [3]}]})", "/clips/0/voices/0", "expected an object"},
        {R"({"clips": [{"name": "A", "peakDb": 0, "voices": [{"freq": 1}]}]})", "/clips/0/peakDb",
         "to -1"},
        {R"({"clips": [{"name": "A", "loop": true, "voices": [{"freq": 1}]}]})", "/clips/0",
         "needs a length"},
        {R"({"clips": [{"name": "A", "length": 2, "voices": [{"freq": 1}]}]})", "/clips/0/length",
         "only a loop"},
        {R"({"clips": [{"name": "A", "voices": [{"freq": 1, "filter": {"type": "comb"}}]}]})",
         "/clips/0/voices/0/filter/type", "unknown filter"},
        {R"({"clips": [{"name": "A", "echo": {"delay": 0.2, "feedback": 1},
                        "voices": [{"freq": 1}]}]})",
         "/clips/0/echo/feedback", "to 0.9"},
        {R"({"clips": [{"name": "A", "voices": [{"freq": 1, "repeat": {"count": 1.5}}]}]})",
         "/clips/0/voices/0/repeat/count", "whole number"},
        {R"({"clips": [{"name": "A", "voices": [{"freq": 1}]},
                       {"name": "A", "voices": [{"freq": 2}]}]})",
         "/clips/1/name", "a second clip"},
        {R"({"music": ["Pad"], "clips": [{"name": "A", "voices": [{"freq": 1}]}]})", "/music/0",
         "no clip named"},
        {R"({"music": ["A"], "clips": [{"name": "A", "voices": [{"freq": 1}]}]})", "/music/0",
         "not a loop"},
        {R"({"clips": [], "tempo": 120})", "/tempo", "unknown member"},
        {R"({"sampleRate": 1000, "clips": []})", "/sampleRate", "from 8000"},
        {R"({"sampleRate": 1000000, "clips": []})", "/sampleRate", "to 96000"},
        // Members each within bounds that together would synthesise hours of sound.
        {R"({"clips": [{"name": "A", "voices": [{"freq": 1, "start": 100, "duration": 30}]}]})",
         "/clips/0/voices/0", "past the clip length limit of 120.0 s"},
        {R"({"clips": [{"name": "A", "voices": [{"freq": 1, "duration": 1,
                        "repeat": {"count": 512, "every": 100}}]}]})",
         "/clips/0/voices/0", "past the clip length limit"},
        {R"([1, 2])", "/", "expected an object"},
        {R"({"music": []})", "/clips", "missing member"},
        {R"({"clips": [{"voices": [{"freq": 1}]}]})", "/clips/0/name", "missing member"},
    };
    // Built: too long to spell out.
    json manyVoices = json::parse(R"({"clips": [{"name": "A", "voices": []}]})");
    // One voice more than the limit of 64.
    for (int i = 0; i < 65; ++i)
        manyVoices["clips"][0]["voices"].push_back({{"freq", 440}});
    json longLibrary = json::parse(R"({"clips": []})");
    // Each loop of 110 s stays under the clip limit of 120 s, so only the total can fail. Five
    // make 550 s and the sixth makes 660 s, past 600 s, which is why the fault is placed at
    // "/clips/5".
    for (int i = 0; i < 6; ++i) {
        longLibrary["clips"].push_back({{"name", "Loop" + std::to_string(i)},
                                        {"loop", true},
                                        {"length", 110},
                                        {"voices", {{{"freq", 220}}}}});
    }
    // Owns the text that the cases built from it point into through c_str(), so it has to live
    // until the last loop is done.
    const std::string built[][3] = {
        {manyVoices.dump(), "/clips/0/voices", "65 voices, more than the limit of 64"},
        {longLibrary.dump(), "/clips/5", "more than the library limit of 600.0 s"},
    };
    std::vector<Case> all(std::begin(cases), std::end(cases));
    for (const auto& b : built)
        all.push_back({b[0].c_str(), b[1].c_str(), b[2].c_str()});
    for (const auto& c : all) {
        SCOPED_TRACE(c.json);
        try {
            // Every text here is valid JSON, so the fault is found by the clip parser and not by
            // json::parse, whose own exception type is not caught below.
            ParseClipLibrary(json::parse(c.json), "data/AudioClips.json");
            // Reached only when nothing was thrown.
            ADD_FAILURE() << "accepted";
        } catch (const AssetError& e) {
            EXPECT_EQ(e.file(), "data/AudioClips.json");
            EXPECT_EQ(e.jsonPath(), c.path);
            EXPECT_NE(std::string(e.what()).find(c.what), std::string::npos) << e.what();
        }
    }
}

TEST(AudioClipSpec, NoteNames) {
    // 0 can mark a name that must be refused because no note has that frequency.
    struct Case {
        const char* note;
        double hz;  // 0: not a note
    };
    // Each octave doubles the frequency, so A-1, five octaves below A4, is 440 / 32 = 13.75 Hz.
    // The octave number belongs to the letter, before the sharp or flat is applied: Cb4 is one
    // semitone below C4 and so equals B3. Lower-case letters, a missing octave and two-digit
    // octaves are refused.
    const Case cases[] = {
        {"A4", 440},      {"A5", 880},       {"C4", 261.6256}, {"C#4", 277.1826}, {"Db4", 277.1826},
        {"B3", 246.9417}, {"Cb4", 246.9417}, {"E7", 2637.020}, {"A-1", 13.75},    {"H4", 0},
        {"C", 0},         {"c4", 0},         {"C44", 0},       {"C#", 0},         {"", 0},
    };
    for (const auto& c : cases) {
        auto hz = engine::NoteFrequency(c.note);
        if (c.hz == 0) {
            EXPECT_FALSE(hz.has_value()) << c.note;
        } else {
            ASSERT_TRUE(hz.has_value()) << c.note;
            // The table's values are rounded to a few decimals, hence the wider tolerance.
            EXPECT_NEAR(*hz, c.hz, 1e-3) << c.note;
        }
    }
}

TEST(AudioClipSpec, LoadsThroughResourcesAndNamesTheFileOfAMalformedAsset) {
    testsupport::TempDir assets;
    engine::Paths::SetAssetFolder(assets.path());
    // The folder is still empty. An asset that is absent gives an empty result and no exception,
    // unlike one that is there but broken.
    EXPECT_FALSE(engine::LoadClipLibrary("AudioClips").has_value());

    std::filesystem::create_directories(assets.path() / "data");
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before it is loaded. The comma after the 1 is what makes the JSON malformed.
    std::ofstream(assets.path() / "data" / "AudioClips.json")
        << R"({"clips": [{"name": "A", "voices": [{"freq": 1,}]}]})";
    try {
        engine::LoadClipLibrary("AudioClips");
        ADD_FAILURE() << "accepted malformed JSON";
    } catch (const AssetError& e) {
        // The file is named relative to the asset folder, not by the temporary folder's full path.
        EXPECT_EQ(e.file(), "data/AudioClips.json");
    }
}

}  // namespace
