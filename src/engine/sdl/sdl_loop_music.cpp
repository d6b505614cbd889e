/*
 * Plays a music loop from the mixer's audio callback: Mix recovers the object, Fill turns the byte
 * count into frames, and Render makes the samples and scales them. When the output matches the
 * source's rate, channels and 16-bit format, samples go straight into the mixer's buffer;
 * otherwise they pass through an SDL audio stream. Volume and the finished flag are atomic because
 * the audio thread shares them with the owner's calls.
 */
#include "engine/sdl/sdl_loop_music.h"

#include <algorithm>
#include <cstring>

#include "engine/log.h"
#include "engine/sdl/mixer_api.h"

namespace engine {

namespace {

constexpr std::size_t kConvertFrames = 1024;

}  // namespace

SdlLoopMusic::SdlLoopMusic(const MixerApi& mix, std::shared_ptr<const LoopSource> source, bool loop,
                           int volume, Output output)
    : m_mix(mix), m_source(std::move(source)), m_loop(loop), m_volume(volume), m_output(output) {
    m_direct = output.format == AUDIO_S16SYS && output.rate == m_source->sampleRate() &&
               output.channels == m_source->channels();
    if (!m_direct) {
        m_convert =
            SDL_NewAudioStream(AUDIO_S16SYS, Uint8(m_source->channels()), m_source->sampleRate(),
                               output.format, Uint8(output.channels), output.rate);
        if (!m_convert)
            Log::Warning(std::string("Audio: cannot convert the music (") + SDL_GetError() + ")");
    }
    // Counted in samples, not frames: a stereo source gets 1024 * 2 = 2048.
    m_buffer.resize(kConvertFrames * std::size_t(m_source->channels()));
    // Made here when it can be: the audio thread then only renders.
    if (m_source->Prepared())
        m_player = std::make_unique<LoopPlayer>(m_source);
}

SdlLoopMusic::~SdlLoopMusic() {
    // The hook goes first, since the callback reads the converter freed below.
    Stop();
    if (m_convert)
        SDL_FreeAudioStream(m_convert);
}

void SdlLoopMusic::Start() {
    if (m_hooked)
        return;
    m_mix.HookMusic(&SdlLoopMusic::Mix, this);
    m_hooked = true;
}

void SdlLoopMusic::Stop() {
    if (!m_hooked)
        return;
    m_mix.HookMusic(nullptr, nullptr);
    m_hooked = false;
}

void SDLCALL SdlLoopMusic::Mix(void* self, Uint8* stream, int bytes) {
    static_cast<SdlLoopMusic*>(self)->Fill(stream, bytes);
}

void SdlLoopMusic::Render(std::int16_t* out, std::size_t frames) {
    const std::size_t channels = std::size_t(m_source->channels());
    // Covers a source that was not yet prepared at construction; the player is then made on the
    // audio thread.
    if (!m_player && m_source->Prepared())
        m_player = std::make_unique<LoopPlayer>(m_source);
    if (!m_player || m_finished.load()) {
        std::fill(out, out + frames * channels, std::int16_t(0));
        return;
    }
    m_player->Render(out, frames, m_loop);
    if (m_player->Finished())
        m_finished.store(true);
    const int volume = m_volume.load();
    if (volume == MIX_MAX_VOLUME)
        return;
    // The product is computed as int, so it does not wrap at 16 bits: 20000 at volume 64 of 128
    // gives 10000.
    for (std::size_t i = 0; i < frames * channels; ++i)
        out[i] = std::int16_t(out[i] * volume / MIX_MAX_VOLUME);
}

void SdlLoopMusic::Fill(Uint8* stream, int bytes) {
    // The buffer comes silent: what is not written stays silence.
    const std::size_t channels = std::size_t(m_source->channels());
    if (m_direct) {
        Render(reinterpret_cast<std::int16_t*>(stream),
               std::size_t(bytes) / (sizeof(std::int16_t) * channels));
        return;
    }
    if (!m_convert)
        return;  // no converter could be made: silent rather than noise
    // Renders whole blocks until enough converted bytes wait; any surplus stays in the stream for
    // the next callback.
    while (SDL_AudioStreamAvailable(m_convert) < bytes) {
        Render(m_buffer.data(), kConvertFrames);
        if (SDL_AudioStreamPut(m_convert, m_buffer.data(),
                               int(m_buffer.size() * sizeof(std::int16_t))) != 0)
            return;
    }
    SDL_AudioStreamGet(m_convert, stream, bytes);
}

}  // namespace engine
