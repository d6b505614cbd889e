/*
 * Wraps SDL's shared object calls and copies SDL's reason into `error` when the caller passes one.
 */
#include "engine/sdl/late_library.h"

#include <SDL.h>

namespace engine {

void* LateLibrary::Open(const char* name, std::string* error) {
    void* library = SDL_LoadObject(name);
    if (!library && error)
        *error = SDL_GetError();
    return library;
}

void* LateLibrary::FindSymbol(void* library, const char* symbol, std::string* error) {
    // A null library is not passed on to SDL.
    void* found = library ? SDL_LoadFunction(library, symbol) : nullptr;
    if (!found && error)
        *error = SDL_GetError();
    return found;
}

}  // namespace engine
