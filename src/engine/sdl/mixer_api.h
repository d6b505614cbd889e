#pragma once

#include <SDL_mixer.h>

#include <optional>
#include <string>

namespace engine {

// The SDL_mixer functions the sound device calls. Where the build names the library
// (DECANT_MIXER_LIBRARY, the Linux desktop), it is loaded when a device opens rather than with
// the program: SDL_mixer brings its decoders' libraries (FluidSynth and GLib among them, 16 in
// all, 3 MB resident and milliseconds of start) that a headless run, which opens no device, never
// uses. Elsewhere these are the linked functions.
// clang-format off
#define DECANT_MIXER_FUNCTIONS(X)                                                                 \
    X(OpenAudio) X(CloseAudio) X(QuerySpec) X(AllocateChannels) X(ReserveChannels)                \
    X(GroupChannels) X(GroupAvailable) X(GroupOldest) X(LoadWAV_RW) X(FreeChunk) X(PlayChannel)   \
    X(Volume) X(HaltChannel) X(HaltGroup) X(Playing) X(HookMusic)
// clang-format on

struct MixerApi {
#define DECANT_MIXER_MEMBER(name) decltype(&::Mix_##name) name = nullptr;
    DECANT_MIXER_FUNCTIONS(DECANT_MIXER_MEMBER)
#undef DECANT_MIXER_MEMBER

    // Every function, or nullopt with the reason in `error` (the library or a function of it is
    // missing). A loaded library stays (LateLibrary).
    static std::optional<MixerApi> Load(std::string* error);
};

}  // namespace engine
