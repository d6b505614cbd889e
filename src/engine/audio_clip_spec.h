#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// How the game's clips are made: each clip is a handful of synthesised voices (notes) mixed
// together. The data lives in the asset "AudioClips" (assets/data/AudioClips.json); every member
// below has the JSON name given in its comment and the default shown.

enum class Waveform {
    Sine,
    Triangle,
    Square,
    Noise
};  // "wave": "sine" | "triangle" | "square" | "noise"
enum class FilterType { None, LowPass, HighPass, BandPass };  // "lowpass" | "highpass" | "bandpass"

// "envelope": times in seconds; the note holds at `sustain` (0..1) until its duration ends, then
// falls to silence over `release`.
struct EnvelopeSpec {
    double attack = 0.005;
    double decay = 0.1;
    double sustain = 0.7;
    double release = 0.1;
};

// "filter": a resonant state-variable filter whose cutoff glides from `cutoff` to `cutoffEnd`
// (Hz; 0 keeps it fixed) over the note.
struct FilterSpec {
    FilterType type = FilterType::None;
    double cutoff = 2000;
    double cutoffEnd = 0;
    double q = 0.707;
};

// "vibrato": a slow pitch wobble; depth in semitones.
struct VibratoSpec {
    double rate = 0;
    double depth = 0;
};

// "repeat": the voice played `count` times, `every` seconds apart, each copy moved in time by up to
// ±`jitter` s, in pitch by up to ±`pitchSpread` semitones and made quieter by up to `gainSpread`
// (0..1): bubbles, coin showers. The scatter comes from `seed`, so a clip is always the same.
struct RepeatSpec {
    int count = 1;
    double every = 0.1;
    double jitter = 0;
    double pitchSpread = 0;
    double gainSpread = 0;
    std::uint32_t seed = 1;
};

struct VoiceSpec {
    Waveform wave = Waveform::Sine;
    // Start pitches in Hz: one from "freq" or "note" ("C#5", "Eb3"), several from "notes" (a
    // chord: one voice per note). Noise has none.
    std::vector<double> freqs;
    double bend = 0;        // pitch glide in semitones: "bend", or from "freqEnd" / "noteEnd"
    double glide = 0;       // "glide": seconds the bend takes; 0 = the whole duration
    double start = 0;       // "start": seconds from the clip's start
    double stagger = 0;     // "stagger": each further note of "notes" starts this much later
    double duration = 0.1;  // "duration": seconds held before the release
    double gain = 1;
    double pan = 0;          // -1 left .. 1 right (stereo clips)
    double detune = 0;       // "detune": cents; > 0 plays two copies that far apart, for warmth
    double width = 0;        // "width": the detuned copies panned this far apart (0..1)
    std::uint32_t seed = 0;  // noise seed; 0 = derived from the voice's place in the clip
    EnvelopeSpec envelope;
    FilterSpec filter;
    VibratoSpec vibrato;
    RepeatSpec repeat;
};

// "echo": a feedback delay over the whole mix; `mix` is the level of the echoes.
struct EchoSpec {
    double delay = 0;  // seconds; 0 = no echo
    double feedback = 0.3;
    double mix = 0.25;
};

struct ClipSpec {
    std::string name;
    bool loop = false;  // a music loop: its end joins its start
    double length = 0;  // "length": seconds, loops only (one-shots end with their last voice)
    int channels = 1;
    double peakDb = -3;   // "peakDb": the clip is scaled so its loudest sample sits here (<= -1)
    double fade = 0.003;  // "fade": seconds of fade-in and fade-out of a one-shot
    EchoSpec echo;
    std::vector<VoiceSpec> voices;
};

struct ClipLibrary {
    int sampleRate = 44100;
    std::vector<std::string> music;  // "music": the names of the music tracks
    std::vector<ClipSpec> clips;

    const ClipSpec* Find(const std::string& name) const;
};

// Reads the library from JSON; AssetError naming `file` and the JSON path of the first fault
// (an unknown member, a value out of range, a note name that is no note, a duplicate clip...).
ClipLibrary ParseClipLibrary(const nlohmann::json& json, const std::string& file);

// The "AudioClips" asset (or another by name); nullopt when it does not exist.
std::optional<ClipLibrary> LoadClipLibrary(const std::string& assetName = "AudioClips");

// "A4" -> 440 Hz; nullopt for text that is not a note name.
std::optional<double> NoteFrequency(const std::string& note);

}  // namespace engine
