/*
 * Draws the icon by evaluating shapes mathematically at each pixel rather than scaling an image,
 * so one routine serves all sizes. A pixel's centre is turned into icon units, its signed distance
 * to a rounded rectangle becomes a coverage, and that coverage scales the alpha with which Over
 * lays the shape on what is already there. The backdrop tile goes first and the logo's shapes
 * follow in table order, so later shapes cover earlier ones. InstallAppIcon then rearranges the
 * packed result for the window.
 */
#include "app/app_icon.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/color.h"
#include "engine/math.h"
#include "engine/sdl/sdl_backend.h"
#include "ui/shell/bottle_logo.h"
#include "ui/shell/shell_style.h"

namespace decant {

namespace {

using engine::Color;
using engine::Vec2;

// In icon units (the icon's side is 1, origin at its centre, y up).
constexpr float kTileHalf = 0.47f;
constexpr float kTileCorner = 0.2f;
constexpr float kLogoHeight = 0.78f;
constexpr Vec2 kLogoCentre{0, -0.005f};

// Signed distance from `p` to a rounded rectangle (negative inside).
float RoundedRectDistance(Vec2 p, Vec2 centre, Vec2 half, float radius) {
    // A radius larger than a half side would turn the inner box inside out, so it is capped; at
    // the cap the short side becomes a semicircle.
    radius = std::min({radius, half.x, half.y});
    const float qx = std::abs(p.x - centre.x) - (half.x - radius);
    const float qy = std::abs(p.y - centre.y) - (half.y - radius);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    // For the tile (half 0.47, corner 0.2) the point (0.47, 0) gives qx 0.2 and qy -0.27, hence
    // 0.2 + 0 - 0.2 = 0: exactly on the edge.
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Straight-alpha "over".
Color Over(Color dst, Color src) {
    const float a = src.a + dst.a * (1 - src.a);
    if (a <= 0)
        return Color::Clear();
    // Dividing by the resulting alpha keeps the colour straight: over a clear pixel the source
    // colour comes out unchanged, so half-covered edges do not darken.
    auto mix = [&](float s, float d) { return (s * src.a + d * dst.a * (1 - src.a)) / a; };
    return {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), a};
}

uint32_t Pack(Color c) {
    return uint32_t(c.R8()) << 24 | uint32_t(c.G8()) << 16 | uint32_t(c.B8()) << 8 | c.A8();
}

Color Shaded(Color c, float t) {
    const float shade = engine::Lerp(bottle_logo::kShade, 1.0f, engine::Clamp01(t));
    return {c.r * shade, c.g * shade, c.b * shade, c.a};
}

}  // namespace

std::vector<uint32_t> DrawAppIcon(int size) {
    size = std::max(size, 16);
    const float pixel = 1.0f / float(size);
    // Coverage of a shape at distance d: a one-pixel ramp across the edge.
    auto coverage = [pixel](float d) { return engine::Clamp01(0.5f - d / pixel); };
    const float logoScale = kLogoHeight / bottle_logo::kGridSize.y;

    std::vector<uint32_t> pixels(size_t(size) * size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Row 0 is the top while y points up, hence the flipped sign. At size 16 the first
            // pixel's centre is (-0.46875, 0.46875).
            const Vec2 p{(float(x) + 0.5f) * pixel - 0.5f, 0.5f - (float(y) + 0.5f) * pixel};
            Color out = Color::Clear();
            const float tile = RoundedRectDistance(p, {0, 0}, {kTileHalf, kTileHalf}, kTileCorner);
            const Color backdrop =
                engine::Lerp(shell_style::kBackdropLow, shell_style::kBackdropHigh,
                             engine::Clamp01((p.y + kTileHalf) / (2 * kTileHalf)));
            out = Over(out, backdrop.WithAlpha(backdrop.a * coverage(tile)));
            for (const bottle_logo::Shape& shape : bottle_logo::kShapes) {
                const Vec2 centre = kLogoCentre + shape.centre * logoScale;
                const Vec2 half = shape.size * (logoScale / 2);
                const float d =
                    RoundedRectDistance(p, centre, half, shape.cornerRadius * logoScale);
                const float cover = coverage(d);
                if (cover <= 0)
                    continue;
                Color color = shape.color;
                // The height within the shape runs from 0 at its bottom, where the full shade
                // applies, to 1 at its top, where the colour is untouched.
                if (shape.shadedBelow)
                    color = Shaded(color, (p.y - (centre.y - half.y)) / (2 * half.y));
                out = Over(out, color.WithAlpha(color.a * cover));
            }
            pixels[size_t(y) * size + x] = Pack(out);
        }
    }
    return pixels;
}

void InstallAppIcon(engine::SdlBackend& backend, int size) {
    if (!backend.window())
        return;
    std::vector<uint32_t> pixels = DrawAppIcon(size);
    // DrawAppIcon may have raised the size, so the side is taken from the pixel count: a request
    // for 8 returns 256 pixels, side 16.
    size = int(std::lround(std::sqrt(double(pixels.size()))));
    // The window takes its pixels as bytes R, G, B, A in memory, whatever the machine's order.
    std::vector<uint32_t> bytes(pixels.size());
    for (size_t i = 0; i < pixels.size(); ++i) {
        const uint32_t p = pixels[i];
        const uint8_t rgba[4] = {uint8_t(p >> 24), uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)};
        std::memcpy(&bytes[i], rgba, sizeof rgba);
    }
    backend.SetWindowIcon(size, size, bytes.data());
}

}  // namespace decant
