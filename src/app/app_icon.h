#pragma once

#include <cstdint>
#include <vector>

namespace engine {
class SdlBackend;
}

namespace decant {

// The application icon, drawn in code like the rest of the game's art: the logo bottle on a
// rounded square of the start page's backdrop gradient, anti-aliased, transparent outside.
// `size` pixels square (at least 16), row-major from the top, each pixel 0xRRGGBBAA with straight
// alpha (the renderer's texture format).
std::vector<uint32_t> DrawAppIcon(int size);

// Gives the backend's window that icon (a headless run has no window: nothing happens).
void InstallAppIcon(engine::SdlBackend& backend, int size = 128);

}  // namespace decant
