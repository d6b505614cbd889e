#pragma once

#include <string>
#include <string_view>

namespace engine {

// How the window draws. On a machine without a GPU the accelerated drivers run on a software GL
// (Mesa's llvmpipe), whose context alone costs 150-200 ms at every start; SDL's software renderer
// writing the window surface straight to the display starts in about 10 ms and draws the game's
// frames at least as fast. With a GPU the accelerated renderer stays.
struct RendererChoice {
    bool software = false;
    // The SDL render driver asked for by name ("opengl", "opengles2", ...); empty: SDL's pick,
    // which follows SDL_RENDER_DRIVER when that is set.
    std::string driver = {};

    bool operator==(const RendererChoice&) const = default;
};

// `requested`: "" or "auto" (decide by `gpuPresent`, unless SDL_RENDER_DRIVER already names a
// driver: `sdlDriverHint`, which then counts as asked), "software", "accelerated", or an SDL
// driver name. Case does not matter.
RendererChoice ChooseRenderer(std::string_view requested, bool gpuPresent,
                              std::string_view sdlDriverHint = {});

// Whether a GPU the window could use is present. Linux: a DRM render node or an NVIDIA device,
// and no LIBGL_ALWAYS_SOFTWARE; other platforms always have one.
bool GpuPresent();

}  // namespace engine
