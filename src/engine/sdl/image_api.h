#pragma once

#include <SDL_image.h>

#include <optional>
#include <string>

namespace engine {

// The SDL_image functions the screenshots and pictures call. Where the build names the library
// (DECANT_IMAGE_LIBRARY, the Linux desktop), it is loaded on the first picture written or read
// rather than with the program: SDL_image brings the libraries of every format it reads (TIFF,
// WebP, JPEG and theirs, 9 in all) for the one PNG a --screenshot run writes at its end.
// Elsewhere these are the linked functions.
struct ImageApi {
    decltype(&::IMG_Load_RW) LoadRW = nullptr;
    decltype(&::IMG_SavePNG_RW) SavePngRW = nullptr;

    // Both functions, or nullopt with the reason in `error`. A loaded library stays
    // (LateLibrary).
    static std::optional<ImageApi> Load(std::string* error);
};

}  // namespace engine
