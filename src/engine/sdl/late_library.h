#pragma once

#include <string>

namespace engine {

// A shared library loaded when a feature first needs it rather than with the program (SDL_mixer
// when sound starts, SDL_image when a picture is written or read): each brings libraries of its
// own that most runs never use. The library stays loaded for the rest of the process, since not
// every library it brings is made to be unloaded.
class LateLibrary {
public:
    // Null, with SDL's reason in `error`, when it cannot be loaded.
    static void* Open(const char* name, std::string* error);

    // The function `symbol` of `library` as a `Function`; null, with the reason in `error`, when
    // it has none.
    template <class Function>
    static bool Find(void* library, const char* symbol, Function& function, std::string* error) {
        function = reinterpret_cast<Function>(FindSymbol(library, symbol, error));
        return function != nullptr;
    }

private:
    static void* FindSymbol(void* library, const char* symbol, std::string* error);
};

}  // namespace engine
