/*
 * Fills the mixer's function table by expanding one macro list, into run-time lookups or addresses
 * of linked functions.
 */
#include "engine/sdl/mixer_api.h"

#include "engine/sdl/late_library.h"

namespace engine {

std::optional<MixerApi> MixerApi::Load(std::string* error) {
    MixerApi api;
#if defined(DECANT_MIXER_LIBRARY)
    void* library = LateLibrary::Open(DECANT_MIXER_LIBRARY, error);
    bool complete = library != nullptr;
// OpenAudio becomes a lookup of "Mix_OpenAudio"; after a failure the rest are skipped, so `error`
// keeps the first reason.
#define DECANT_MIXER_FIND(name) \
    complete = complete && LateLibrary::Find(library, "Mix_" #name, api.name, error);
    DECANT_MIXER_FUNCTIONS(DECANT_MIXER_FIND)
#undef DECANT_MIXER_FIND
    if (!complete)
        return std::nullopt;
#else
    (void)error;
#define DECANT_MIXER_LINKED(name) api.name = &::Mix_##name;
    DECANT_MIXER_FUNCTIONS(DECANT_MIXER_LINKED)
#undef DECANT_MIXER_LINKED
#endif
    return api;
}

}  // namespace engine
