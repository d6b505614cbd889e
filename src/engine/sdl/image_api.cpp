/*
 * Fills the table of SDL_image functions, either from a library loaded at run time or from the
 * linked ones, as the build decides.
 */
#include "engine/sdl/image_api.h"

#include "engine/sdl/late_library.h"

namespace engine {

std::optional<ImageApi> ImageApi::Load(std::string* error) {
    ImageApi api;
#if defined(DECANT_IMAGE_LIBRARY)
    void* library = LateLibrary::Open(DECANT_IMAGE_LIBRARY, error);
    // Stops at the first failure, so `error` keeps that reason.
    if (!library || !LateLibrary::Find(library, "IMG_Load_RW", api.LoadRW, error) ||
        !LateLibrary::Find(library, "IMG_SavePNG_RW", api.SavePngRW, error)) {
        return std::nullopt;
    }
#else
    (void)error;
    api.LoadRW = &::IMG_Load_RW;
    api.SavePngRW = &::IMG_SavePNG_RW;
#endif
    return api;
}

}  // namespace engine
