#pragma once

#include <string>
#include <vector>

#include "engine/singleton.h"

namespace decant {

// The game's sound over engine::Audio: named clips, the music list and vibration, all behind one
// switch, the persistent setting "sound" (1 on, the default; 0 off).
class AudioController : public engine::Singleton<AudioController> {
public:
    // The clips by their role. A role whose clip the audio asset lacks is empty, and plays
    // nothing.
    struct SoundSet {
        std::string Bottle;
        std::vector<std::string> Pour;  // by whole amount poured - 1
        std::string FillUp, Victory, Click, Open, Close, Random, RandomResult, Equip, PopUp,
            Withdrawal, PourNegeative, Fail, GetReward, Percentage;
    };

    AudioController();

    // Creation in the scene: takes the clip set from the loaded clips, starts the music when
    // sound is on, and gives the board its sounds and vibration.
    void Awake();

    static const SoundSet& Sounds() { return Instance().m_sounds; }
    static bool SoundEnabled();

    // A random track of the music list, when sound is on.
    static void PlayMusic();
    static void StopMusic();
    // Once, at full volume, when sound is on and the clip is there.
    static void PlaySound(const std::string& clip);
    // The button click every page plays.
    static void PlayClick() { PlaySound(Sounds().Click); }
    // The pour clip for a pour of `index` + 1 units (the last clip for longer pours).
    static void PlayPourSound(int index);
    // When sound is on: the one switch governs sound, music and vibration.
    static void Vibrate(long milliseconds);
    // Stores the switch; on starts a random track, off stops the music.
    static void ToggleSound(bool on);

private:
    static SoundSet CollectSounds();

    SoundSet m_sounds;
};

}  // namespace decant
