/*
 * Decides between software and accelerated drawing from a requested name, a driver hint and a GPU
 * flag, and probes Linux for the GPU that flag describes.
 */
#include "engine/sdl/renderer_choice.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace engine {

RendererChoice ChooseRenderer(std::string_view requested, bool gpuPresent,
                              std::string_view sdlDriverHint) {
    std::string name(requested);
    // An explicit request wins: "opengl" with the hint "software" stays "opengl", while "" with
    // that hint becomes "software".
    if ((name.empty() || name == "auto") && !sdlDriverHint.empty())
        name = sdlDriverHint;
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (name.empty() || name == "auto")
        return {.software = !gpuPresent};
    if (name == "software")
        return {.software = true};
    if (name == "accelerated")
        return {};
    return {.software = false, .driver = name};
}

bool GpuPresent() {
#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
    if (const char* soft = std::getenv("LIBGL_ALWAYS_SOFTWARE"); soft && *soft && *soft != '0')
        return false;
    // With an error code, a missing /dev/dri does not throw: the iterator equals the end and the
    // loop is skipped.
    std::error_code ec;
    if (std::filesystem::exists("/dev/nvidia0", ec))
        return true;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        if (entry.path().filename().string().rfind("renderD", 0) == 0)
            return true;
    }
    return false;
#else
    return true;
#endif
}

}  // namespace engine
