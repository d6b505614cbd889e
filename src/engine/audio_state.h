#pragma once

#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio_device.h"
#include "engine/audio_pcm.h"
#include "engine/audio_stream.h"

namespace engine {

// What Audio keeps: owned by the engine state.
struct AudioState {
    std::map<std::string, PcmClip> clips;
    // Clips still being made (Audio::AddClipsWhenMade), the names they will take, and the names
    // registered since, which they do not replace.
    std::future<std::vector<PcmClip>> pendingClips;
    std::set<std::string> pendingNames;
    std::set<std::string> namedSincePending;
    std::map<std::string, std::shared_ptr<const LoopSource>> loops;
    std::vector<std::string> music;
    std::unique_ptr<IAudioDevice> device;
    std::set<std::string> reportedMissing;  // each unknown name is logged once, not every frame
    std::string currentMusic;
    bool musicLoops = true;
    bool muted = false;
    float soundVolume = 1;
    float musicVolume = 1;
};

}  // namespace engine
