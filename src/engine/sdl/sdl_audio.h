#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/audio_device.h"
#include "engine/sdl/sdl_loop_music.h"

struct Mix_Chunk;
struct _SDL_Haptic;

namespace engine {

struct MixerApi;

// Sound through SDL_mixer and vibration through SDL's haptic API. Either half may be missing
// (no sound card, no vibrator): that half then does nothing, with one warning at open. Music
// loops play through the mixer's music hook, made as they play; a music clip handed over whole
// plays on channel 0, looping sample-exactly as a chunk. Sounds take the other channels.
class SdlAudioDevice : public IAudioDevice {
public:
    struct Options {
        int sampleRate = 44100;  // the synthesised clips' rate, so no resampling touches the loops
        int bufferFrames = 1024;
        int voices = 16;  // mixer channels, one of them the music's
    };

    // Never fails: look at IsOpen() / HasHaptics() for what could be opened.
    static std::unique_ptr<SdlAudioDevice> Open(Options options);
    static std::unique_ptr<SdlAudioDevice> Open() { return Open(Options{}); }
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool IsOpen() const { return m_mixerOpen; }
    bool HasHaptics() const { return m_haptic != nullptr; }
    int LoadedClipCount() const { return int(m_chunks.size() + m_loops.size()); }
    int PlayingSoundCount() const;
    bool MusicPlaying() const;

    bool LoadClip(const PcmClip& clip) override;
    bool LoadLoop(std::shared_ptr<const LoopSource> loop) override;
    void PlaySound(const std::string& clip, float volume) override;
    void PlayMusic(const std::string& clip, bool loop, float volume) override;
    void SetMusicVolume(float volume) override;
    void StopMusic() override;
    void StopSounds() override;
    void Vibrate(int milliseconds) override;

private:
    SdlAudioDevice();
    void OpenMixer(const Options& options);
    void OpenHaptics();
    Mix_Chunk* Chunk(const std::string& clip) const;

    struct ChunkDeleter {
        const MixerApi* mix = nullptr;
        void operator()(Mix_Chunk* chunk) const;
    };
    std::unique_ptr<MixerApi> m_mix;  // once the audio subsystem is up; first made, last gone
    std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> m_chunks;
    std::map<std::string, std::shared_ptr<const LoopSource>> m_loops;
    std::unique_ptr<SdlLoopMusic> m_loopMusic;  // the loop playing, if any
    SdlLoopMusic::Output m_output;
    bool m_audioSubsystem = false;
    bool m_mixerOpen = false;
    int m_voices = 0;
    bool m_hapticSubsystem = false;
    _SDL_Haptic* m_haptic = nullptr;
    bool m_vibrationFailed = false;
};

// Mixer volume (0..128) of a 0..1 volume.
int MixerVolume(float volume);

}  // namespace engine
