/*
 * Turns the JSON of a clip library into ClipSpec values and rejects input that is misspelt, out of
 * range or contradictory. ParseClipLibrary goes down through ReadClip and ReadVoice to the smaller
 * Read functions, and each JSON object gets its own ObjectReader, which knows its path and notes
 * the members read. An absent optional member keeps the default already in the spec struct. The
 * first bad value throws an AssetError, so a partly read library is never returned. A function
 * that reads a whole object calls RejectUnknown after its last read, or valid members would be
 * reported as unknown.
 */
#include "engine/audio_clip_spec.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "engine/assets.h"
#include "engine/audio_pcm.h"

namespace engine {

namespace {

using nlohmann::json;

// One JSON object being read: remembers its path for messages and which members were read, so
// a misspelt member is reported instead of silently taking its default.
class ObjectReader {
public:
    // The JSON value and the file name are held by reference, so both must outlive the reader; the
    // path is its own copy.
    ObjectReader(const json& j, std::string path, const std::string& file)
        : m_json(j), m_path(std::move(path)), m_file(file) {
        if (!j.is_object())
            Fail("", "expected an object");
    }

    // Asking does not count as reading: a member that is tested here but never fetched through
    // Member still fails in RejectUnknown.
    bool Has(const std::string& key) const { return m_json.contains(key); }
    std::string PathOf(const std::string& key) const { return m_path + "/" + key; }

    // An empty key blames the object itself, and the root, whose path is empty, is shown as "/".
    // Being noreturn, it lets callers go on without a dummy return value.
    [[noreturn]] void Fail(const std::string& key, const std::string& what) const {
        throw AssetError(m_file, key.empty() ? (m_path.empty() ? "/" : m_path) : PathOf(key), what);
    }

    const json& Member(const std::string& key) {
        if (!Has(key))
            Fail(key, "missing member \"" + key + "\"");
        m_read.insert(key);
        return m_json.at(key);
    }

    // The fallback is returned as it is, without a range check. A member that is present but null
    // is not a number and fails instead of taking the fallback.
    double Number(const std::string& key, double fallback, double min, double max) {
        if (!Has(key))
            return fallback;
        const json& v = Member(key);
        if (!v.is_number())
            Fail(key, "expected a number");
        double d = v.get<double>();
        if (!std::isfinite(d) || d < min || d > max) {
            Fail(key,
                 "expected a number from " + Text(min) + " to " + Text(max) + ", got " + v.dump());
        }
        return d;
    }

    int Integer(const std::string& key, int fallback, int min, int max) {
        if (!Has(key))
            return fallback;
        const json& v = Member(key);
        // The range is tested as long long, before the value is narrowed to int. A number written
        // as 3.0 is a floating-point value in JSON terms here and is refused.
        if (!v.is_number_integer() || v.get<long long>() < min || v.get<long long>() > max) {
            Fail(key, "expected a whole number from " + std::to_string(min) + " to " +
                          std::to_string(max) + ", got " + v.dump());
        }
        return v.get<int>();
    }

    bool Bool(const std::string& key, bool fallback) {
        if (!Has(key))
            return fallback;
        const json& v = Member(key);
        if (!v.is_boolean())
            Fail(key, "expected true or false");
        return v.get<bool>();
    }

    std::string String(const std::string& key) {
        const json& v = Member(key);
        if (!v.is_string())
            Fail(key, "expected a string");
        return v.get<std::string>();
    }

    // A nested object member, read with its own path.
    ObjectReader Child(const std::string& key) {
        // Fetching the child marks it as read in this object; the child's own members are tracked
        // by the new reader.
        return ObjectReader(Member(key), PathOf(key), m_file);
    }

    const json& Array(const std::string& key) {
        const json& v = Member(key);
        if (!v.is_array())
            Fail(key, "expected an array");
        return v;
    }

    const std::string& File() const { return m_file; }

    // Throws at the first member that Member never handed out, so it must run after all reads of
    // the object.
    void RejectUnknown() const {
        for (const auto& [key, value] : m_json.items()) {
            if (!m_read.count(key))
                Fail(key, "unknown member \"" + key + "\"");
        }
    }

private:
    static std::string Text(double d) { return json(d).dump(); }

    const json& m_json;
    std::string m_path;
    const std::string& m_file;
    std::set<std::string> m_read;
};

constexpr double kMaxFrequency = 20000;
constexpr double kMaxSeconds = 120;
// What one clip and the whole library may ask of the synthesiser at start-up.
constexpr std::size_t kMaxVoicesPerClip = 64;
constexpr std::size_t kMaxClips = 256;
constexpr double kMaxLibrarySeconds = 600;

std::string Seconds(double seconds) {
    // Rounds to milliseconds for messages: 1.23456 becomes 1235 / 1000, shown as "1.235 s".
    return json(std::round(seconds * 1000) / 1000).dump() + " s";
}

// When a one-shot voice has fallen silent: its last note, its last repeat, its release.
double VoiceEnd(const VoiceSpec& v) {
    // Three notes have two gaps between them, so the stagger counts one time fewer than there are
    // notes.
    double notes = v.freqs.empty() ? 0 : double(v.freqs.size() - 1);
    // Each repeat is charged its full jitter, which gives the latest end. With start 0.5, three
    // notes staggered by 0.1, four repeats every 0.2 with jitter 0.05, duration 0.3 and release
    // 0.4, the end is 0.5 + 0.2 + 0.75 + 0.3 + 0.4 = 2.15 s.
    return v.start + v.stagger * notes + (v.repeat.every + v.repeat.jitter) * (v.repeat.count - 1) +
           v.duration + v.envelope.release;
}

// Each default of the struct is passed as the fallback, so an absent member leaves its field
// unchanged. The other small readers follow the same pattern.
EnvelopeSpec ReadEnvelope(ObjectReader r) {
    EnvelopeSpec e;
    e.attack = r.Number("attack", e.attack, 0, kMaxSeconds);
    e.decay = r.Number("decay", e.decay, 0, kMaxSeconds);
    e.sustain = r.Number("sustain", e.sustain, 0, 1);
    e.release = r.Number("release", e.release, 0, kMaxSeconds);
    r.RejectUnknown();
    return e;
}

FilterSpec ReadFilter(ObjectReader r) {
    FilterSpec f;
    std::string type = r.String("type");
    if (type == "lowpass") {
        f.type = FilterType::LowPass;
    } else if (type == "highpass") {
        f.type = FilterType::HighPass;
    } else if (type == "bandpass") {
        f.type = FilterType::BandPass;
    } else {
        r.Fail("type", "unknown filter \"" + type + "\" (expected lowpass, highpass or bandpass)");
    }
    f.cutoff = r.Number("cutoff", f.cutoff, 10, kMaxFrequency);
    f.cutoffEnd = r.Number("cutoffEnd", f.cutoffEnd, 0, kMaxFrequency);
    // The range above has to start at 0 to let 0 itself through, so the values between 0 and 10
    // are refused here.
    if (f.cutoffEnd != 0 && f.cutoffEnd < 10)
        r.Fail("cutoffEnd", "expected 0 or at least 10 Hz");
    f.q = r.Number("q", f.q, 0.1, 20);
    r.RejectUnknown();
    return f;
}

VibratoSpec ReadVibrato(ObjectReader r) {
    VibratoSpec v;
    v.rate = r.Number("rate", v.rate, 0, 50);
    v.depth = r.Number("depth", v.depth, 0, 12);
    r.RejectUnknown();
    return v;
}

RepeatSpec ReadRepeat(ObjectReader r) {
    RepeatSpec p;
    // At least 1, because VoiceEnd multiplies by count - 1.
    p.count = r.Integer("count", p.count, 1, 512);
    p.every = r.Number("every", p.every, 0, kMaxSeconds);
    p.jitter = r.Number("jitter", p.jitter, 0, kMaxSeconds);
    p.pitchSpread = r.Number("pitchSpread", p.pitchSpread, 0, 24);
    p.gainSpread = r.Number("gainSpread", p.gainSpread, 0, 1);
    // The upper bound fits in an int, and the lower bound of 0 keeps the conversion to unsigned
    // from wrapping.
    p.seed = std::uint32_t(r.Integer("seed", int(p.seed), 0, 1 << 30));
    r.RejectUnknown();
    return p;
}

// The value comes separately from the key because an array element is not a member of the object;
// a key such as "notes/2" serves just to build the path in the message.
double ReadNote(ObjectReader& r, const std::string& key, const json& value) {
    if (!value.is_string())
        r.Fail(key, "expected a note name such as \"A4\" or \"C#5\"");
    auto f = NoteFrequency(value.get<std::string>());
    if (!f || *f > kMaxFrequency) {
        r.Fail(key,
               "\"" + value.get<std::string>() + "\" is not a note name such as \"A4\" or \"C#5\"");
    }
    return *f;
}

Waveform ReadWave(ObjectReader& r) {
    if (!r.Has("wave"))
        return Waveform::Sine;
    std::string wave = r.String("wave");
    if (wave == "sine")
        return Waveform::Sine;
    if (wave == "triangle")
        return Waveform::Triangle;
    if (wave == "square")
        return Waveform::Square;
    if (wave == "noise")
        return Waveform::Noise;
    r.Fail("wave", "unknown waveform \"" + wave + "\" (expected sine, triangle, square or noise)");
}

VoiceSpec ReadVoice(ObjectReader r) {
    VoiceSpec v;
    v.wave = ReadWave(r);

    // Has gives 0 or 1, so the sum tells how many ways of naming the pitch were used: more than
    // one is a conflict, and none is an error unless the voice is noise.
    int pitchSources = int(r.Has("freq")) + int(r.Has("note")) + int(r.Has("notes"));
    if (pitchSources > 1)
        r.Fail("", "give only one of freq, note and notes");
    if (r.Has("freq"))
        v.freqs.push_back(r.Number("freq", 0, 1, kMaxFrequency));
    if (r.Has("note"))
        v.freqs.push_back(ReadNote(r, "note", r.Member("note")));
    if (r.Has("notes")) {
        const json& notes = r.Array("notes");
        if (notes.empty())
            r.Fail("notes", "expected at least one note");
        for (std::size_t i = 0; i < notes.size(); ++i) {
            v.freqs.push_back(ReadNote(r, "notes/" + std::to_string(i), notes[i]));
        }
    }
    if (v.wave == Waveform::Noise) {
        if (pitchSources)
            r.Fail("", "a noise voice has no pitch (shape it with a filter)");
        // Noise gets one placeholder entry, so freqs holds at least one element for every waveform
        // and VoiceEnd counts no stagger for it.
        v.freqs.push_back(0);
    } else if (!pitchSources) {
        r.Fail("", "expected a pitch: freq, note or notes");
    }

    int bendSources = int(r.Has("freqEnd")) + int(r.Has("noteEnd")) + int(r.Has("bend"));
    if (bendSources > 1)
        r.Fail("", "give only one of freqEnd, noteEnd and bend");
    if (bendSources && v.wave == Waveform::Noise)
        r.Fail("", "a noise voice has no pitch to bend");
    // Both give an absolute end pitch, which is turned into a bend relative to freqs[0]; with
    // several notes there would be no single start to measure from.
    if ((r.Has("freqEnd") || r.Has("noteEnd")) && v.freqs.size() != 1) {
        r.Fail("", "freqEnd and noteEnd need a single start pitch; use bend for a chord");
    }
    if (r.Has("freqEnd")) {
        // The bend is in semitones, twelve to a doubling: from 440 to 880 Hz gives 12 * log2(2) =
        // 12, and from 440 to 220 Hz gives -12. The lower limit of 1 Hz on both pitches keeps the
        // logarithm finite.
        v.bend = 12 * std::log2(r.Number("freqEnd", 0, 1, kMaxFrequency) / v.freqs[0]);
    }
    if (r.Has("noteEnd"))
        v.bend = 12 * std::log2(ReadNote(r, "noteEnd", r.Member("noteEnd")) / v.freqs[0]);
    // When freqEnd or noteEnd was given, bend is known to be absent, so this returns the value
    // computed above as its fallback.
    v.bend = r.Number("bend", v.bend, -48, 48);

    v.glide = r.Number("glide", v.glide, 0, kMaxSeconds);
    v.start = r.Number("start", v.start, 0, kMaxSeconds);
    v.stagger = r.Number("stagger", v.stagger, 0, kMaxSeconds);
    // The minimum lies above zero, so a voice always has some length.
    v.duration = r.Number("duration", v.duration, 0.0005, kMaxSeconds);
    v.gain = r.Number("gain", v.gain, 0, 10);
    v.pan = r.Number("pan", v.pan, -1, 1);
    v.detune = r.Number("detune", v.detune, 0, 100);
    v.width = r.Number("width", v.width, 0, 1);
    v.seed = std::uint32_t(r.Integer("seed", 0, 0, 1 << 30));
    if (r.Has("envelope"))
        v.envelope = ReadEnvelope(r.Child("envelope"));
    if (r.Has("filter"))
        v.filter = ReadFilter(r.Child("filter"));
    if (r.Has("vibrato"))
        v.vibrato = ReadVibrato(r.Child("vibrato"));
    if (r.Has("repeat"))
        v.repeat = ReadRepeat(r.Child("repeat"));
    r.RejectUnknown();
    return v;
}

EchoSpec ReadEcho(ObjectReader r) {
    EchoSpec e;
    e.delay = r.Number("delay", e.delay, 0.001, 5);
    // Below 1 so the echoes die away; loops rely on that to join up.
    e.feedback = r.Number("feedback", e.feedback, 0, 0.9);
    e.mix = r.Number("mix", e.mix, 0, 1);
    r.RejectUnknown();
    return e;
}

ClipSpec ReadClip(ObjectReader r) {
    ClipSpec c;
    c.name = r.String("name");
    if (c.name.empty())
        r.Fail("name", "expected a clip name");
    c.loop = r.Bool("loop", c.loop);
    // These two checks tie length to loop in both directions, so the read below takes a written
    // length for a loop and keeps the default for a one-shot.
    if (r.Has("length") && !c.loop)
        r.Fail("length", "only a loop has a length; a one-shot ends with its voices");
    if (c.loop && !r.Has("length"))
        r.Fail("", "a loop needs a length in seconds");
    c.length = r.Number("length", c.length, 0.05, kMaxSeconds);
    c.channels = r.Integer("channels", c.channels, 1, 2);
    c.peakDb = r.Number("peakDb", c.peakDb, -60, kMaxPeakDb);
    c.fade = r.Number("fade", c.fade, 0, 1);
    if (r.Has("echo"))
        c.echo = ReadEcho(r.Child("echo"));
    const json& voices = r.Array("voices");
    if (voices.empty())
        r.Fail("voices", "expected at least one voice");
    if (voices.size() > kMaxVoicesPerClip) {
        r.Fail("voices", std::to_string(voices.size()) + " voices, more than the limit of " +
                             std::to_string(kMaxVoicesPerClip));
    }
    for (std::size_t i = 0; i < voices.size(); ++i) {
        // The element path is built from the clip's own, for example "/clips/2/voices/3", so an
        // error deep inside a voice still shows where it is.
        c.voices.push_back(
            ReadVoice(ObjectReader(voices[i], r.PathOf("voices/" + std::to_string(i)), r.File())));
        // Each member is bounded, but together they could still ask for hours of sound.
        if (!c.loop && VoiceEnd(c.voices.back()) > kMaxSeconds) {
            r.Fail("voices/" + std::to_string(i),
                   "the voice ends at " + Seconds(VoiceEnd(c.voices.back())) +
                       ", past the clip length limit of " + Seconds(kMaxSeconds));
        }
    }
    r.RejectUnknown();
    return c;
}

// Voices sound together, so a one-shot lasts as long as its latest voice: ends at 0.4 and 1.2 s
// give 1.2 s, not 1.6. An echo's tail is not counted.
double ClipSeconds(const ClipSpec& clip) {
    if (clip.loop)
        return clip.length;
    double end = 0;
    for (const auto& voice : clip.voices)
        end = std::max(end, VoiceEnd(voice));
    return end;
}

}  // namespace

// The pointer leads into the clips vector, so adding a clip may invalidate it.
const ClipSpec* ClipLibrary::Find(const std::string& name) const {
    for (const auto& clip : clips) {
        if (clip.name == name)
            return &clip;
    }
    return nullptr;
}

ClipLibrary ParseClipLibrary(const nlohmann::json& json, const std::string& file) {
    ObjectReader r(json, "", file);
    ClipLibrary library;
    library.sampleRate = r.Integer("sampleRate", library.sampleRate, 8000, 96000);
    const auto& clips = r.Array("clips");
    if (clips.size() > kMaxClips) {
        r.Fail("clips", std::to_string(clips.size()) + " clips, more than the limit of " +
                            std::to_string(kMaxClips));
    }
    double total = 0;
    for (std::size_t i = 0; i < clips.size(); ++i) {
        std::string path = "/clips/" + std::to_string(i);
        ClipSpec clip = ReadClip(ObjectReader(clips[i], path, file));
        // Checked before the clip is added, so it cannot match itself. Names must be unique
        // because Find returns the first match.
        if (library.Find(clip.name))
            throw AssetError(file, path + "/name", "a second clip named \"" + clip.name + "\"");
        total += ClipSeconds(clip);
        // The sum already includes this clip, and the limit itself is allowed: five loops of 120 s
        // make exactly 600 and pass, while any further clip of nonzero length fails.
        if (total > kMaxLibrarySeconds) {
            throw AssetError(file, path,
                             "the clips up to this one last " + Seconds(total) +
                                 ", more than the library limit of " + Seconds(kMaxLibrarySeconds));
        }
        library.clips.push_back(std::move(clip));
    }
    // Read after all clips are in the library, so the order of members in the JSON does not matter
    // and the pointers from Find stay good. A missing list leaves the music empty, and a name may
    // appear more than once.
    if (r.Has("music")) {
        const auto& music = r.Array("music");
        for (std::size_t i = 0; i < music.size(); ++i) {
            std::string path = "/music/" + std::to_string(i);
            if (!music[i].is_string())
                throw AssetError(file, path, "expected a clip name");
            std::string name = music[i].get<std::string>();
            const ClipSpec* clip = library.Find(name);
            if (!clip)
                throw AssetError(file, path, "no clip named \"" + name + "\"");
            if (!clip->loop)
                throw AssetError(file, path, "music clip \"" + name + "\" is not a loop");
            library.music.push_back(name);
        }
    }
    r.RejectUnknown();
    return library;
}

std::optional<ClipLibrary> LoadClipLibrary(const std::string& assetName) {
    auto json = Resources::LoadJson(assetName);
    if (!json)
        return std::nullopt;
    // The parser keeps a reference to this temporary file name, which lives until the whole call
    // is done.
    return ParseClipLibrary(*json, Resources::DataPath(assetName));
}

// Accepts a capital letter A to G, an optional # or b, an optional minus and exactly one digit;
// anything else gives nullopt. "A4" is 12 * 5 + 9 = 69, hence 440 Hz, and "C#5" is 12 * 6 + 1 =
// 73, about 554.37 Hz.
std::optional<double> NoteFrequency(const std::string& note) {
    // Semitones are counted from C, where the octave number changes, while the index starts at A.
    static constexpr int kSemitoneOfLetter[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (note.size() < 2 || note[0] < 'A' || note[0] > 'G')
        return std::nullopt;
    int semitone = kSemitoneOfLetter[note[0] - 'A'];
    std::size_t i = 1;
    if (note[i] == '#') {
        ++semitone;
        ++i;
    } else if (note[i] == 'b') {
        // The result may go below 0 without harm: "Cb4" becomes 60 - 1 = 59, the same as "B3".
        --semitone;
        ++i;
    }
    bool negative = i < note.size() && note[i] == '-';
    if (negative)
        ++i;
    // The length test runs first, so note[i] is not read past the end for a name like "A#". It
    // also refuses a second digit, as in "A10".
    if (i + 1 != note.size() || note[i] < '0' || note[i] > '9')
        return std::nullopt;
    int octave = (note[i] - '0') * (negative ? -1 : 1);
    int midi = 12 * (octave + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

}  // namespace engine
