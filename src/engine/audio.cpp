/*
 * Keeps named clips, loops and playback settings in the one AudioState that State() returns, and
 * passes them on to a device when there is one. Clips and loops are stored first and then loaded
 * into the device, so a device set later can be given everything registered so far. Clips still
 * being made are known by name, and the first call that needs one takes the whole batch, blocking
 * until it is ready. Playing passes through the mute flag and Known() before the device hears of
 * it.
 */
#include "engine/audio.h"

#include <algorithm>
#include <chrono>

#include "engine/audio_clip_spec.h"
#include "engine/audio_state.h"
#include "engine/audio_synth.h"
#include "engine/engine_state.h"
#include "engine/log.h"

namespace engine {

namespace {

AudioState& State() {
    return *EngineState::Get().audio;
}

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Declared ahead because TakePendingClips calls it before its definition.
void LoadIntoDevice(const PcmClip& clip);

// Registers the clips of Audio::AddClipsWhenMade once something needs a clip, waiting for them
// if they are still being made.
void TakePendingClips() {
    auto& s = State();
    // get() leaves the future invalid, so a second call ends here.
    if (!s.pendingClips.valid())
        return;
    std::vector<PcmClip> made;
    try {
        // Waits for a worker or runs a deferred task here, and rethrows what it threw. After a
        // failure `made` stays empty, so nothing is registered and the names become unknown below.
        made = s.pendingClips.get();
    } catch (const std::exception& e) {
        Log::Error(std::string("Audio: the clips could not be made (") + e.what() +
                   "); the game runs without them");
    }
    size_t count = 0;
    for (PcmClip& clip : made) {
        // A clip or loop registered under this name after the batch was announced wins, and the
        // batch's version is discarded.
        if (s.namedSincePending.count(clip.name))
            continue;
        s.reportedMissing.erase(clip.name);
        auto& stored = s.clips[clip.name] = std::move(clip);
        LoadIntoDevice(stored);
        ++count;
    }
    s.namedSincePending.clear();
    s.pendingNames.clear();
    Log::Info("Audio: " + std::to_string(count) +
              " synthesised clips registered, when first needed");
}

// The pending clips, when `name` is one of them.
void TakePendingClip(const std::string& name) {
    // Takes the whole batch, not only `name`; other names cost no wait.
    if (State().pendingNames.count(name))
        TakePendingClips();
}

// A pending name counts as known without waiting for its samples.
bool Known(const std::string& name) {
    auto& s = State();
    if (s.clips.count(name) || s.loops.count(name) || s.pendingNames.count(name))
        return true;
    // insert() reports true only for a name not yet in the set, which limits the warning to the
    // first time.
    if (s.reportedMissing.insert(name).second)
        Log::Warning("Audio: no clip named \"" + name + "\"");
    return false;
}

void LoadIntoDevice(const PcmClip& clip) {
    auto& s = State();
    // Without a device this does nothing, and a refused clip stays registered; only the log tells
    // of it.
    if (s.device && !s.device->LoadClip(clip)) {
        Log::Warning("Audio: the device could not take clip \"" + clip.name + "\"");
    }
}

void LoadIntoDevice(const std::shared_ptr<const LoopSource>& loop) {
    auto& s = State();
    if (s.device && !s.device->LoadLoop(loop)) {
        Log::Warning("Audio: the device could not take music loop \"" + loop->name() + "\"");
    }
}

}  // namespace

bool Audio::LoadClips(const std::string& assetName) {
    auto library = LoadClipLibrary(assetName);
    if (!library) {
        Log::Warning("Audio: no asset \"" + assetName + "\"; the game runs without sound");
        return false;
    }
    auto started = std::chrono::steady_clock::now();
    // Made before the registry is cleared, so an exception up to here leaves the old clips and
    // loops in place.
    std::vector<PcmClip> clips = SynthesizeSounds(*library);
    AddClipsWhenMade({}, {});  // what is pending would be replaced anyway
    auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
                  .count();

    auto& s = State();
    s.clips.clear();
    s.loops.clear();
    s.reportedMissing.clear();
    for (auto& clip : clips)
        AddClip(std::move(clip));
    // Each LoopSource takes its own copy of the spec, so the loops outlive the local library.
    for (const ClipSpec& spec : library->clips) {
        if (spec.loop)
            AddLoop(std::make_shared<const LoopSource>(spec, library->sampleRate));
    }
    s.music = library->music;
    Log::Info("Audio: synthesised " + std::to_string(s.clips.size()) + " clips in " +
              std::to_string(int(ms + 0.5)) + " ms; " + std::to_string(s.loops.size()) +
              " music loops made as they play");
    return true;
}

void Audio::AddClipsWhenMade(std::vector<std::string> names,
                             std::future<std::vector<PcmClip>> clips) {
    auto& s = State();
    // Dropped unmade if deferred; a worker's future waits for it as it goes (std::async's).
    s.pendingClips = std::move(clips);
    s.pendingNames.clear();
    // Names given with an invalid future are ignored; otherwise Known() would accept names that no
    // batch will ever fill.
    if (s.pendingClips.valid()) {
        s.pendingNames.insert(names.begin(), names.end());
        for (const std::string& name : s.pendingNames)
            s.reportedMissing.erase(name);
    }
    // Starts empty for the new batch: clips registered before this call do not hold their names
    // against it.
    s.namedSincePending.clear();
}

void Audio::AddClip(PcmClip clip) {
    auto& s = State();
    if (s.pendingClips.valid()) {
        s.namedSincePending.insert(clip.name);
        // No longer pending, so playing or finding this clip does not wait for the batch.
        s.pendingNames.erase(clip.name);
    }
    s.reportedMissing.erase(clip.name);
    s.loops.erase(clip.name);
    // Every use of clip.name comes before the move takes effect; afterwards only `stored` holds
    // the clip.
    auto& stored = s.clips[clip.name] = std::move(clip);
    LoadIntoDevice(stored);
}

void Audio::AddLoop(std::shared_ptr<const LoopSource> loop) {
    if (!loop)
        return;
    auto& s = State();
    if (s.pendingClips.valid()) {
        s.namedSincePending.insert(loop->name());
        s.pendingNames.erase(loop->name());
    }
    s.reportedMissing.erase(loop->name());
    s.clips.erase(loop->name());
    auto& stored = s.loops[loop->name()] = std::move(loop);
    LoadIntoDevice(stored);
}

bool Audio::HasClip(const std::string& name) {
    auto& s = State();
    return s.clips.count(name) > 0 || s.loops.count(name) > 0 || s.pendingNames.count(name) > 0;
}

// May block on the pending batch. The pointer leads into the map: adding other names leaves it
// valid, but AddLoop with this name, LoadClips or Reset ends it.
const PcmClip* Audio::FindClip(const std::string& name) {
    TakePendingClip(name);
    auto& clips = State().clips;
    auto it = clips.find(name);
    return it == clips.end() ? nullptr : &it->second;
}

// Pending batches hold only whole clips, so there is nothing to wait for here.
std::shared_ptr<const LoopSource> Audio::FindLoop(const std::string& name) {
    auto& loops = State().loops;
    auto it = loops.find(name);
    return it == loops.end() ? nullptr : it->second;
}

std::vector<std::string> Audio::ClipNames() {
    std::vector<std::string> names(State().pendingNames.begin(), State().pendingNames.end());
    for (const auto& [name, clip] : State().clips)
        names.push_back(name);
    for (const auto& [name, loop] : State().loops)
        names.push_back(name);
    std::sort(names.begin(), names.end());
    // A pending name may also belong to a clip registered earlier, and unique() drops only
    // neighbours, hence the sort first.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

const std::vector<std::string>& Audio::MusicList() {
    return State().music;
}

void Audio::SetMusicList(std::vector<std::string> names) {
    State().music = std::move(names);
}

void Audio::SetDevice(std::unique_ptr<IAudioDevice> device) {
    auto& s = State();
    // The old device is silenced before the assignment below destroys it.
    if (s.device) {
        s.device->StopSounds();
        s.device->StopMusic();
    }
    s.device = std::move(device);
    if (!s.device)
        return;
    // Pending clips are not waited for here; they reach the device when the batch is taken.
    for (const auto& [name, clip] : s.clips)
        LoadIntoDevice(clip);
    for (const auto& [name, loop] : s.loops)
        LoadIntoDevice(loop);
    s.device->SetMusicVolume(s.musicVolume);
    // A track asked for before the device came (the app opens audio late) starts now.
    if (!s.currentMusic.empty() && !s.muted) {
        // Must follow the assignment of the device, since the batch is loaded into whichever
        // device is set when it is taken.
        TakePendingClip(s.currentMusic);
        s.device->PlayMusic(s.currentMusic, s.musicLoops, s.musicVolume);
    }
}

IAudioDevice* Audio::Device() {
    return State().device.get();
}

void Audio::PlaySound(const std::string& name, float volume) {
    auto& s = State();
    if (s.muted || !Known(name))
        return;
    // A volume of 1.5 counts as 1; with the sound volume at 0.5 the device gets 0.5.
    float v = Clamp01(volume) * s.soundVolume;
    // A silent sound or a missing device never forces the wait for pending clips.
    if (s.device && v > 0) {
        TakePendingClip(name);  // the device plays only what it was given
        s.device->PlaySound(name, v);
    }
}

void Audio::PlayMusic(const std::string& name, bool loop) {
    auto& s = State();
    if (s.muted || !Known(name))
        return;
    // Kept even without a device, so that SetDevice can start the track later. An unknown name has
    // already returned, leaving the current track alone.
    s.currentMusic = name;
    s.musicLoops = loop;
    if (s.device) {
        TakePendingClip(name);
        s.device->PlayMusic(name, loop, s.musicVolume);
    }
}

void Audio::StopMusic() {
    auto& s = State();
    s.currentMusic.clear();
    if (s.device)
        s.device->StopMusic();
}

const std::string& Audio::CurrentMusic() {
    return State().currentMusic;
}

void Audio::SetMuted(bool muted) {
    auto& s = State();
    s.muted = muted;
    if (!muted)
        return;
    // Forgetting the track keeps both unmuting and a new device from bringing it back.
    s.currentMusic.clear();
    if (s.device) {
        s.device->StopSounds();
        s.device->StopMusic();
    }
}

bool Audio::Muted() {
    return State().muted;
}

void Audio::SetSoundVolume(float volume) {
    // Applies to sounds played from now on; those already playing keep the volume they were given.
    State().soundVolume = Clamp01(volume);
}

float Audio::SoundVolume() {
    return State().soundVolume;
}

void Audio::SetMusicVolume(float volume) {
    auto& s = State();
    s.musicVolume = Clamp01(volume);
    if (s.device)
        s.device->SetMusicVolume(s.musicVolume);
}

float Audio::MusicVolume() {
    return State().musicVolume;
}

void Audio::Vibrate(int milliseconds) {
    auto& s = State();
    if (milliseconds > 0 && s.device)
        s.device->Vibrate(milliseconds);
}

void Audio::Reset() {
    AddClipsWhenMade({}, {});
    auto& s = State();
    if (s.device) {
        s.device->StopSounds();
        s.device->StopMusic();
    }
    // Destroys the device and puts the settings back to their defaults, both volumes at 1 and
    // unmuted. Pointers from FindClip are invalid afterwards.
    s = AudioState{};
}

}  // namespace engine
