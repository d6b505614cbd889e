#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio_device.h"
#include "engine/audio_pcm.h"

namespace engine {

// The engine's sound: a registry of named clips (synthesised at start from the "AudioClips"
// asset), a music list, sound effects, one music track at a time and vibration. It plays through
// an IAudioDevice; without one (headless runs, tests) every call is accepted and only the state
// below changes. Main thread only.
class Audio {
public:
    // Synthesises every clip of the asset and registers it with its music list, replacing what was
    // there. False (with a warning) when the asset is missing: the game then runs silent.
    // Throws AssetError when it is malformed.
    static bool LoadClips(const std::string& assetName = "AudioClips");
    // Registers (or replaces) one clip and hands it to the device.
    static void AddClip(PcmClip clip);
    static bool HasClip(const std::string& name);
    static const PcmClip* FindClip(const std::string& name);
    static std::vector<std::string> ClipNames();  // sorted
    // The music tracks, in the asset's order.
    static const std::vector<std::string>& MusicList();
    static void SetMusicList(std::vector<std::string> names);

    // The device to play through (nullptr: none). Every registered clip is loaded into it.
    static void SetDevice(std::unique_ptr<IAudioDevice> device);
    static IAudioDevice* Device();

    // Plays a clip once; volume 0..1, scaled by SoundVolume(). Nothing while muted; an unknown
    // name is logged once and ignored.
    static void PlaySound(const std::string& name, float volume = 1);
    // Starts a track in place of the current one. Nothing while muted.
    static void PlayMusic(const std::string& name, bool loop = true);
    static void StopMusic();
    // The track last started and not stopped since ("" for none).
    static const std::string& CurrentMusic();

    // Muting stops every sound and the music at once and keeps them silent until unmuted;
    // unmuting starts nothing by itself. Vibration is not muted here.
    static void SetMuted(bool muted);
    static bool Muted();
    static void SetSoundVolume(float volume);
    static float SoundVolume();
    static void SetMusicVolume(float volume);
    static float MusicVolume();

    static void Vibrate(int milliseconds);

    // Drops the device, the clips and every setting (shutdown, and between tests).
    static void Reset();
};

}  // namespace engine
