#include "engine/sdl/mixer_api.h"

#include <SDL.h>

namespace engine {

std::optional<MixerApi> MixerApi::Load(std::string* error) {
    MixerApi api;
#if defined(DECANT_MIXER_LIBRARY)
    void* library = SDL_LoadObject(DECANT_MIXER_LIBRARY);
    if (!library) {
        if (error)
            *error = SDL_GetError();
        return std::nullopt;
    }
    bool complete = true;
#define DECANT_MIXER_FIND(name)                                                               \
    api.name = reinterpret_cast<decltype(api.name)>(SDL_LoadFunction(library, "Mix_" #name)); \
    complete = complete && api.name != nullptr;
    DECANT_MIXER_FUNCTIONS(DECANT_MIXER_FIND)
#undef DECANT_MIXER_FIND
    if (!complete) {
        if (error)
            *error = std::string(DECANT_MIXER_LIBRARY) + ": " + SDL_GetError();
        SDL_UnloadObject(library);
        return std::nullopt;
    }
#else
    (void)error;
#define DECANT_MIXER_LINKED(name) api.name = &::Mix_##name;
    DECANT_MIXER_FUNCTIONS(DECANT_MIXER_LINKED)
#undef DECANT_MIXER_LINKED
#endif
    return api;
}

}  // namespace engine
