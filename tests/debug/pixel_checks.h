#pragma once

#include <algorithm>

#include "engine/math.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/sdl/sdl_renderer.h"

namespace testsupport {

// Reads what the backend has drawn (the last frame) inside a screen rectangle.
template <class Visit>
bool AnyPixel(engine::SdlBackend& backend, const engine::Rect& rect, Visit visit) {
    auto& renderer = dynamic_cast<engine::SdlRenderer&>(backend.renderer());
    auto image = renderer.ReadPixels();
    if (!image)
        return false;
    const int x0 = std::max(0, int(rect.x)), y0 = std::max(0, int(rect.y));
    const int x1 = std::min(image->width, int(rect.x + rect.w));
    const int y1 = std::min(image->height, int(rect.y + rect.h));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (visit(image->At(x, y), image->At(x0, y0)))
                return true;
        }
    }
    return false;
}

inline bool RegionIsOneColour(engine::SdlBackend& backend, const engine::Rect& rect) {
    return !AnyPixel(backend, rect, [](uint32_t pixel, uint32_t first) { return pixel != first; });
}

// Some pixel clearly red and not white or yellow: the frame-rate button's red caption.
inline bool RegionHasReddishText(engine::SdlBackend& backend, const engine::Rect& rect) {
    return AnyPixel(backend, rect, [](uint32_t pixel, uint32_t) {
        using engine::PixelImage;
        return PixelImage::Red(pixel) > 150 && PixelImage::Green(pixel) < 80 &&
               PixelImage::Blue(pixel) < 80;
    });
}

}  // namespace testsupport
