#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/audio_device.h"
#include "engine/audio_stream.h"

namespace testsupport {

// An audio device that plays nothing and writes down every call, for tests of what the game asks
// to hear. Install with engine::Audio::SetDevice(std::unique_ptr<RecordingAudio>) and keep the
// raw pointer to read it.
class RecordingAudio : public engine::IAudioDevice {
public:
    struct Call {
        std::string what;  // "sound", "music", "musicVolume", "stopMusic", "stopSounds", "vibrate"
        std::string clip;
        float volume = 0;
        bool loop = false;
        int milliseconds = 0;
    };

    bool LoadClip(const engine::PcmClip& clip) override {
        loaded.insert(clip.name);
        return true;
    }
    bool LoadLoop(std::shared_ptr<const engine::LoopSource> loop) override {
        loaded.insert(loop->name());
        return true;
    }
    void PlaySound(const std::string& clip, float volume) override {
        calls.push_back({"sound", clip, volume, false, 0});
    }
    void PlayMusic(const std::string& clip, bool loop, float volume) override {
        calls.push_back({"music", clip, volume, loop, 0});
    }
    void SetMusicVolume(float volume) override {
        calls.push_back({"musicVolume", "", volume, false, 0});
    }
    void StopMusic() override { calls.push_back({"stopMusic", "", 0, false, 0}); }
    void StopSounds() override { calls.push_back({"stopSounds", "", 0, false, 0}); }
    void Vibrate(int milliseconds) override {
        calls.push_back({"vibrate", "", 0, false, milliseconds});
    }

    // The calls of one kind, in order.
    std::vector<Call> Of(const std::string& what) const {
        std::vector<Call> found;
        for (const auto& call : calls) {
            if (call.what == what)
                found.push_back(call);
        }
        return found;
    }

    std::set<std::string> loaded;
    std::vector<Call> calls;
};

}  // namespace testsupport
