/*
 * Finds the game's clips by name once, in Awake, and plays them through static calls that check
 * the stored sound setting first. A role without a clip holds an empty name, which PlaySound
 * drops, so callers need no check of their own. ToggleSound changes the setting and starts or
 * silences the audio to match.
 */
#include "ui/audio_controller.h"

#include <algorithm>
#include <cctype>

#include "board/bottles_manager.h"
#include "engine/audio.h"
#include "engine/random.h"
#include "engine/settings.h"

namespace decant {

namespace {

constexpr const char* kSoundSetting = "sound";

std::string ClipIfPresent(const std::string& name) {
    return engine::Audio::HasClip(name) ? name : std::string();
}

// "Pour1", "Pour2", ...: the pour clips in the order of their number.
std::vector<std::string> PourClips() {
    std::vector<std::pair<int, std::string>> numbered;
    for (const std::string& name : engine::Audio::ClipNames()) {
        // The bare name "Pour" has no number. Its empty rest would pass the digit test below and
        // make std::stoi throw.
        if (!name.starts_with("Pour") || name.size() == 4)
            continue;
        std::string digits = name.substr(4);
        // Keeps out names such as "PourNegeative", whose rest is not a number; "Pour12" passes
        // with "12".
        if (!std::all_of(digits.begin(), digits.end(),
                         [](unsigned char c) { return std::isdigit(c); }))
            continue;
        numbered.emplace_back(std::stoi(digits), name);
    }
    // Sorts by the number first, so "Pour10" comes after "Pour2"; sorted as text it would come
    // before it.
    std::sort(numbered.begin(), numbered.end());
    std::vector<std::string> clips;
    for (auto& [number, name] : numbered)
        clips.push_back(std::move(name));
    return clips;
}

}  // namespace

AudioController::AudioController() = default;

AudioController::SoundSet AudioController::CollectSounds() {
    SoundSet set;
    set.Bottle = ClipIfPresent("Bottle");
    set.Pour = PourClips();
    set.FillUp = ClipIfPresent("FillUp");
    set.Victory = ClipIfPresent("Victory");
    set.Click = ClipIfPresent("Click");
    set.Open = ClipIfPresent("Open");
    set.Close = ClipIfPresent("Close");
    set.Random = ClipIfPresent("Random");
    set.RandomResult = ClipIfPresent("RandomResult");
    set.Equip = ClipIfPresent("Equip");
    set.PopUp = ClipIfPresent("PopUp");
    set.Withdrawal = ClipIfPresent("Withdrawal");
    set.PourNegeative = ClipIfPresent("PourNegeative");
    set.Fail = ClipIfPresent("Fail");
    set.GetReward = ClipIfPresent("GetReward");
    set.Percentage = ClipIfPresent("Percentage");
    return set;
}

void AudioController::Awake() {
    m_sounds = CollectSounds();
    PlayMusic();
}

bool AudioController::SoundEnabled() {
    // With nothing stored the default of 1 applies, so sound starts out on.
    return engine::Settings::GetInt(kSoundSetting, 1) == 1;
}

void AudioController::PlayMusic() {
    if (!SoundEnabled())
        return;
    const auto& music = engine::Audio::MusicList();
    if (music.empty())
        return;
    // Lifts the mute that ToggleSound(false) sets; otherwise the track would run unheard.
    engine::Audio::SetMuted(false);
    engine::Audio::PlayMusic(music[engine::Random::Range(0, int(music.size()))]);
}

void AudioController::StopMusic() {
    engine::Audio::StopMusic();
}

void AudioController::PlaySound(const std::string& clip) {
    if (clip.empty() || !SoundEnabled() || !engine::Audio::HasClip(clip))
        return;
    engine::Audio::PlaySound(clip, 1.0f);
}

void AudioController::PlayPourSound(int index) {
    const auto& pour = Sounds().Pour;
    if (pour.empty())
        return;
    // With three clips, index 5 plays the last one (2) and -1 plays the first (0). The upper
    // bound, size - 1, is valid only because an empty list has already returned.
    PlaySound(pour[size_t(std::clamp(index, 0, int(pour.size()) - 1))]);
}

void AudioController::Vibrate(long milliseconds) {
    if (!SoundEnabled())
        return;
    // Held to 0 to 10,000 ms, which also makes the narrowing from long to int lossless.
    engine::Audio::Vibrate(int(std::clamp(milliseconds, 0L, 10000L)));
}

void AudioController::ToggleSound(bool on) {
    // Stored before the music starts, because PlayMusic reads this setting and would return at
    // once if it were still 0.
    engine::Settings::SetInt(kSoundSetting, on ? 1 : 0);
    if (on) {
        PlayMusic();
    } else {
        StopMusic();
        // Cuts what is still sounding too, not only what comes later.
        engine::Audio::SetMuted(true);
    }
}

}  // namespace decant
