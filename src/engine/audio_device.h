#pragma once

#include <memory>
#include <string>

#include "engine/audio_pcm.h"

namespace engine {

class LoopSource;

// What a platform's sound output provides to engine::Audio. Clips are handed over once, by name;
// volumes are 0..1. The facade decides what plays (muting, unknown names), so a device only plays.
class IAudioDevice {
public:
    virtual ~IAudioDevice() = default;

    // Takes a copy of the clip (replacing one of the same name); false when it cannot use it.
    virtual bool LoadClip(const PcmClip& clip) = 0;
    // A music loop to make as it plays (audio_stream.h), played by name like a clip (replacing
    // a clip of the same name); false when the device cannot play it.
    virtual bool LoadLoop(std::shared_ptr<const LoopSource> loop) = 0;
    // Once, on a free voice; a busy device may cut its oldest sound short.
    virtual void PlaySound(const std::string& clip, float volume) = 0;
    // Replaces the music playing, if any.
    virtual void PlayMusic(const std::string& clip, bool loop, float volume) = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual void StopMusic() = 0;
    virtual void StopSounds() = 0;
    virtual void Vibrate(int milliseconds) = 0;
};

}  // namespace engine
