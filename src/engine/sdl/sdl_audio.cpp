/*
 * Opens the mixer and the vibrator independently, keeps loaded clips and loops by name, and plays
 * them. Each opening step records its success in a flag or pointer, which the playing methods test
 * and the destructor uses to undo just what was opened. Music is either a chunk on channel 0 or a
 * streamed loop, while sounds share the group made of channels 1 to m_voices - 1. A name is held
 * as a clip or as a loop, not both, since loading one kind removes the other.
 */
#include "engine/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio_wav.h"
#include "engine/log.h"
#include "engine/sdl/mixer_api.h"
#include "engine/threads.h"

namespace engine {

namespace {

constexpr int kMusicChannel = 0;
constexpr int kSoundGroup = 1;

}  // namespace

int MixerVolume(float volume) {
    // Values outside 0 to 1 are clamped first: 0.5 gives 64, and 1.7 gives 128.
    return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

void SdlAudioDevice::ChunkDeleter::operator()(Mix_Chunk* chunk) const {
    mix->FreeChunk(chunk);  // halts any channel still playing it first
}

// Defined here, where MixerApi is a complete type; the header only declares it, and m_mix needs
// the full type to destroy it.
SdlAudioDevice::SdlAudioDevice() = default;

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(Options options) {
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
    device->OpenMixer(options);
    device->OpenHaptics();
    return device;
}

void SdlAudioDevice::OpenMixer(const Options& options) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Audio: no audio (") + SDL_GetError() + "); the game runs silent");
        return;
    }
    // Set before the mixer is tried, so the destructor quits the subsystem even when a later step
    // fails.
    m_audioSubsystem = true;
    std::string why;
    std::optional<MixerApi> mix = MixerApi::Load(&why);
    if (!mix) {
        Log::Warning("Audio: SDL_mixer cannot be loaded (" + why + "); the game runs silent");
        return;
    }
    m_mix = std::make_unique<MixerApi>(*mix);
    if (m_mix->OpenAudio(options.sampleRate, AUDIO_S16SYS, 2, options.bufferFrames) != 0) {
        Log::Warning(std::string("Audio: cannot open the mixer (") + Mix_GetError() +
                     "); the game runs silent");
        return;
    }
    m_mixerOpen = true;
    // At least two, one for music and one for sounds, so the sound group is not empty. With 16
    // voices it holds channels 1 to 15.
    m_voices = std::max(2, options.voices);
    m_mix->AllocateChannels(m_voices);
    m_mix->ReserveChannels(1);  // channel 0: music only
    m_mix->GroupChannels(1, m_voices - 1, kSoundGroup);

    int rate = 0, channels = 0;
    Uint16 format = 0;
    // The device may open with a rate or channel count other than the one asked for, so the real
    // values are read back; PlayMusic hands them to the streamed loops.
    m_mix->QuerySpec(&rate, &format, &channels);
    m_output = {rate, format, channels};
    const char* driver = SDL_GetCurrentAudioDriver();
    Log::Info("Audio: mixer open, " + std::to_string(rate) + " Hz, " + std::to_string(channels) +
              " channels, driver " + (driver ? driver : "?"));
}

void SdlAudioDevice::OpenHaptics() {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
        Log::Info(std::string("Audio: no haptics (") + SDL_GetError() + ")");
        return;
    }
    m_hapticSubsystem = true;
    if (SDL_NumHaptics() < 1)
        return;  // desktops usually have none: vibration does nothing
    SDL_Haptic* haptic = SDL_HapticOpen(0);
    if (!haptic) {
        Log::Warning(std::string("Audio: cannot open the vibrator (") + SDL_GetError() + ")");
        return;
    }
    if (SDL_HapticRumbleSupported(haptic) != SDL_TRUE || SDL_HapticRumbleInit(haptic) != 0) {
        Log::Warning("Audio: the haptic device cannot rumble; no vibration");
        SDL_HapticClose(haptic);
        return;
    }
    // Set only once rumble is ready, so a non-null m_haptic means that Vibrate can use it.
    m_haptic = haptic;
}

SdlAudioDevice::~SdlAudioDevice() {
    // The order matters: the streamed loop leaves the mixer first, then the channels stop, then
    // the chunks are freed through m_mix, and only then does the mixer close.
    if (m_mixerOpen) {
        m_loopMusic.reset();
        m_mix->HaltChannel(-1);
        m_chunks.clear();
        m_mix->CloseAudio();
    }
    // Tested apart from m_mixerOpen, since the subsystem may be up when the mixer did not open.
    if (m_audioSubsystem)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (m_haptic)
        SDL_HapticClose(m_haptic);
    if (m_hapticSubsystem)
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

bool SdlAudioDevice::LoadClip(const PcmClip& clip) {
    if (!m_mixerOpen)
        return true;  // silent device: accepted and ignored (warned at open)
    if (clip.samples.empty())
        return false;
    // A WAV in memory lets the mixer convert the clip to the device's format; the chunk keeps
    // its own converted copy, so the bytes need only outlive this call (unlike Mix_QuickLoad_RAW).
    std::vector<std::uint8_t> wav = WavEncode(clip);
    SDL_RWops* source = SDL_RWFromConstMem(wav.data(), int(wav.size()));
    // The 1 makes the mixer close `source`, whether or not the load succeeds.
    Mix_Chunk* chunk = source ? m_mix->LoadWAV_RW(source, 1) : nullptr;
    if (!chunk) {
        Log::Warning("Audio: cannot load clip \"" + clip.name + "\" (" + Mix_GetError() + ")");
        return false;
    }
    // Loading a name again replaces its chunk, and the deleter frees the old one. The deleter
    // keeps a bare pointer to the function table, so m_mix must outlive the chunks.
    m_chunks.insert_or_assign(
        clip.name, std::unique_ptr<Mix_Chunk, ChunkDeleter>(chunk, ChunkDeleter{m_mix.get()}));
    m_loops.erase(clip.name);
    return true;
}

bool SdlAudioDevice::LoadLoop(std::shared_ptr<const LoopSource> loop) {
    if (!m_mixerOpen)
        return true;  // silent device, as for clips
    if (!loop || loop->channels() < 1)
        return false;
    // Made ready while the game starts, so the first track need not wait.
    loop->PrepareInBackground();
    m_chunks.erase(loop->name());
    // std::move is only a cast here: `loop` is emptied by the assignment itself, after its name
    // has been read for the key.
    m_loops[loop->name()] = std::move(loop);
    return true;
}

Mix_Chunk* SdlAudioDevice::Chunk(const std::string& clip) const {
    auto it = m_chunks.find(clip);
    return it == m_chunks.end() ? nullptr : it->second.get();
}

void SdlAudioDevice::PlaySound(const std::string& clip, float volume) {
    // Without a mixer no clip was stored, so this finds nothing and returns before m_mix, which
    // may be null, is used. Streamed loops are not found here either.
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk)
        return;
    int channel = m_mix->GroupAvailable(kSoundGroup);
    if (channel < 0) {
        // All voices busy: the oldest sound has had most of its say.
        channel = m_mix->GroupOldest(kSoundGroup);
        // No channel to take over, so the sound is dropped.
        if (channel < 0)
            return;
        m_mix->HaltChannel(channel);
    }
    // Volume first: the mixer thread may start mixing the moment the channel plays.
    m_mix->Volume(channel, MixerVolume(volume));
    if (m_mix->PlayChannel(channel, chunk, 0) < 0) {
        Log::Warning("Audio: cannot play \"" + clip + "\" (" + Mix_GetError() + ")");
    }
}

void SdlAudioDevice::PlayMusic(const std::string& clip, bool loop, float volume) {
    auto streamed = m_loops.find(clip);
    Mix_Chunk* chunk = Chunk(clip);
    // Tested before StopMusic, so an unknown name leaves the current music playing.
    if (streamed == m_loops.end() && !chunk)
        return;
    StopMusic();
    if (streamed != m_loops.end()) {
        // Without threads the preparation runs here rather than in the audio callback.
        if constexpr (kBackgroundLaunch == std::launch::deferred)
            streamed->second->Prepare();
        m_loopMusic = std::make_unique<SdlLoopMusic>(*m_mix, streamed->second, loop,
                                                     MixerVolume(volume), m_output);
        m_loopMusic->Start();
        return;
    }
    m_mix->Volume(kMusicChannel, MixerVolume(volume));
    // The mixer counts repeats: -1 repeats without end, 0 plays the chunk once.
    if (m_mix->PlayChannel(kMusicChannel, chunk, loop ? -1 : 0) < 0) {
        Log::Warning("Audio: cannot play music \"" + clip + "\" (" + Mix_GetError() + ")");
    }
}

void SdlAudioDevice::SetMusicVolume(float volume) {
    if (!m_mixerOpen)
        return;
    // Both forms of music are set, as either may be playing; the channel volume does not reach the
    // streamed loop.
    m_mix->Volume(kMusicChannel, MixerVolume(volume));
    if (m_loopMusic)
        m_loopMusic->SetVolume(MixerVolume(volume));
}

void SdlAudioDevice::StopMusic() {
    if (!m_mixerOpen)
        return;
    m_loopMusic.reset();  // unhooked before it goes
    m_mix->HaltChannel(kMusicChannel);
}

void SdlAudioDevice::StopSounds() {
    if (m_mixerOpen)
        m_mix->HaltGroup(kSoundGroup);
}

int SdlAudioDevice::PlayingSoundCount() const {
    if (!m_mixerOpen)
        return 0;
    int playing = 0;
    // Starts at 1 to leave the music channel out; for a single channel Playing gives 1 or 0, so
    // the sum is a count.
    for (int channel = 1; channel < m_voices; ++channel)
        playing += m_mix->Playing(channel);
    return playing;
}

bool SdlAudioDevice::MusicPlaying() const {
    if (!m_mixerOpen)
        return false;
    return (m_loopMusic && m_loopMusic->Playing()) || m_mix->Playing(kMusicChannel) != 0;
}

void SdlAudioDevice::Vibrate(int milliseconds) {
    // A negative length must not get through: cast to Uint32, -1 would become 4294967295, which
    // SDL takes as endless.
    if (!m_haptic || milliseconds <= 0)
        return;
    // Strength runs from 0 to 1. Later calls still try the rumble after a failure; only the
    // warning is held back.
    if (SDL_HapticRumblePlay(m_haptic, 0.75f, Uint32(milliseconds)) != 0 && !m_vibrationFailed) {
        m_vibrationFailed = true;  // once: a refusing vibrator would otherwise log on every pour
        Log::Warning(std::string("Audio: vibration failed (") + SDL_GetError() + ")");
    }
}

}  // namespace engine
