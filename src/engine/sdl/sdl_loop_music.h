#pragma once

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio_stream.h"

namespace engine {

struct MixerApi;

// A music loop played through SDL_mixer's music hook, made as the mixer asks for it. Until its
// source is prepared it gives silence. Installing and removing the hook take the mixer's lock,
// so the object is never in use when Stop() returns.
class SdlLoopMusic {
public:
    // The mixer's output format, from Mix_QuerySpec.
    struct Output {
        int rate = 44100;
        SDL_AudioFormat format = AUDIO_S16SYS;
        int channels = 2;
    };

    // `mix` outlives the music (the device's).
    SdlLoopMusic(const MixerApi& mix, std::shared_ptr<const LoopSource> source, bool loop,
                 int volume, Output output);
    ~SdlLoopMusic();
    SdlLoopMusic(const SdlLoopMusic&) = delete;
    SdlLoopMusic& operator=(const SdlLoopMusic&) = delete;

    void Start();  // installs the hook
    void Stop();   // removes it
    void SetVolume(int mixerVolume) { m_volume.store(mixerVolume); }
    // False once a loop played once has ended.
    bool Playing() const { return !m_finished.load(); }
    const std::string& name() const { return m_source->name(); }

private:
    static void SDLCALL Mix(void* self, Uint8* stream, int bytes);
    void Fill(Uint8* stream, int bytes);
    // The next frames at the music volume, as the mixer scales a channel.
    void Render(std::int16_t* out, std::size_t frames);

    const MixerApi& m_mix;
    std::shared_ptr<const LoopSource> m_source;
    std::unique_ptr<LoopPlayer> m_player;
    bool m_loop;
    std::atomic<int> m_volume;
    std::atomic<bool> m_finished{false};
    Output m_output;
    bool m_direct = false;                 // the mixer's format is the loop's
    SDL_AudioStream* m_convert = nullptr;  // otherwise
    std::vector<std::int16_t> m_buffer;
    bool m_hooked = false;
};

}  // namespace engine
