#pragma once

#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio_device.h"
#include "engine/audio_pcm.h"
#include "engine/audio_stream.h"

namespace engine {

// The engine's sound: a registry of named clips (the one-shots synthesised at start from the
// "AudioClips" asset, the music loops made as they play), a music list, sound effects, one music
// track at a time and vibration. It plays through an IAudioDevice; without one (headless runs,
// tests) every call is accepted and only the state below changes. Main thread only.
class Audio {
public:
    // Synthesises every one-shot of the asset, registers its loops and its music list, replacing
    // what was there. False (with a warning) when the asset is missing: the game then runs silent.
    // Throws AssetError when it is malformed.
    static bool LoadClips(const std::string& assetName = "AudioClips");
    // Registers (or replaces) one clip and hands it to the device.
    static void AddClip(PcmClip clip);
    // Clips being made (on a worker, or deferred until first needed) under `names`: known by
    // name at once (HasClip, ClipNames), and registered, and handed to the device, when their
    // samples are first needed (a device plays one of them, FindClip), so the start need not wait
    // for them. Without a device nothing waits for them. A clip or loop registered after this
    // call keeps its name's place. A new call, LoadClips or Reset drops what is still pending.
    static void AddClipsWhenMade(std::vector<std::string> names,
                                 std::future<std::vector<PcmClip>> clips);
    // The same for a loop made as it plays; it replaces a clip of the same name and the other way
    // round.
    static void AddLoop(std::shared_ptr<const LoopSource> loop);
    // A clip or a loop of that name.
    static bool HasClip(const std::string& name);
    // The whole clip (nullptr for a loop made as it plays, or none).
    static const PcmClip* FindClip(const std::string& name);
    static std::shared_ptr<const LoopSource> FindLoop(const std::string& name);
    static std::vector<std::string> ClipNames();  // clips and loops, sorted
    // The music tracks, in the asset's order.
    static const std::vector<std::string>& MusicList();
    static void SetMusicList(std::vector<std::string> names);

    // The device to play through (nullptr: none). Every registered clip and loop is loaded into it.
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

    // Drops the device, the clips and every setting (shutdown).
    static void Reset();
};

}  // namespace engine
