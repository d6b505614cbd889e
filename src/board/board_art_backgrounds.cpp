// Backgrounds made in code: gradients with soft light for the sliced (stretched) ones, a
// seamless pattern tile for the tiled ones.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "board/board_art.h"

namespace decant::art {

namespace {

using engine::Color;

struct Rgb {
    float r, g, b;
};

Rgb ToRgb(Color c) {
    return {c.r, c.g, c.b};
}
Rgb Mix(Rgb a, Rgb b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// 4x4 ordered dither of half a level, so the long gradients show no bands.
float Dither(int x, int y) {
    static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    return (float(bayer[y & 3][x & 3]) / 16.0f - 0.5f) / 255.0f;
}

uint32_t Pack(Rgb c, int x, int y) {
    float d = Dither(x, y);
    auto byte = [d](float v) { return uint32_t(std::clamp(v + d, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return byte(c.r) << 24 | byte(c.g) << 16 | byte(c.b) << 8 | 0xFFu;
}

// A soft light spot: 1 at the centre, 0 at `radius` (in the same units as the distance).
float Glow(float dx, float dy, float radius) {
    float d = std::sqrt(dx * dx + dy * dy) / radius;
    return d >= 1 ? 0 : (1 - d) * (1 - d);
}

// ----- the recipes; (u, v) over the image, v = 0 at the top; aspect = width / height -----

struct Recipe {
    const char* stem;
    Rgb (*sample)(float u, float v, float aspect);
    float tileReference;  // tile size in 1080 x 1920 reference pixels when tiled
};

Rgb DefaultBackground(float u, float v, float aspect) {
    static const Rgb top = ToRgb(Color::Hex("#2C4680")), bottom = ToRgb(Color::Hex("#0F1736")),
                     light = ToRgb(Color::Hex("#5477C4")), corner = ToRgb(Color::Hex("#0A1030"));
    Rgb c = Mix(top, bottom, Smooth(v * 1.05f));
    // Light behind the board, so the glass stands out.
    float glow = Glow((u - 0.5f) * aspect, v - 0.46f, 0.62f);
    c = Mix(c, light, 0.32f * glow);
    // A vignette toward the corners.
    float edge = Smooth((std::abs(u - 0.5f) * 2 - 0.55f) / 0.6f);
    return Mix(c, corner, 0.35f * edge);
}

Rgb DuskBackground(float u, float v, float aspect) {
    static const Rgb top = ToRgb(Color::Hex("#1F1A4A")), mid = ToRgb(Color::Hex("#50296B")),
                     bottom = ToRgb(Color::Hex("#8E3F63")), sunColor = ToRgb(Color::Hex("#E07A5F"));
    Rgb c = v < 0.62f ? Mix(top, mid, Smooth(v / 0.62f))
                      : Mix(mid, bottom, Smooth((v - 0.62f) / 0.38f));
    float sun = Glow((u - 0.5f) * aspect, v - 1.02f, 0.55f);
    return Mix(c, sunColor, 0.45f * sun);
}

// A seamless tile of gentle waves: periodic in both directions.
Rgb OceanTile(float u, float v, float) {
    static const Rgb base = ToRgb(Color::Hex("#0F3A50")), crest = ToRgb(Color::Hex("#1B6482"));
    float wave = v * 4 + 0.18f * std::sin(2 * engine::kPi * u) +
                 0.06f * std::sin(4 * engine::kPi * u + 1.3f);
    float phase = wave - std::floor(wave);  // 0..1 between two crests
    float line = std::exp(-std::pow((phase - 0.5f) / 0.09f, 2.0f));
    return Mix(base, crest, 0.55f * line);
}

// Deep green under soft light falling from the top left through leaves.
Rgb ForestBackground(float u, float v, float aspect) {
    static const Rgb top = ToRgb(Color::Hex("#1E4D3A")), bottom = ToRgb(Color::Hex("#0A1F18")),
                     light = ToRgb(Color::Hex("#6FBF8A"));
    Rgb c = Mix(top, bottom, Smooth(v * 1.1f));
    // Slanting rays: bright stripes across a line running down and to the right.
    float across = (u - 0.1f) * aspect * 0.8f + v * 0.45f;
    float rays = 0.5f + 0.5f * std::sin(across * 19.0f) * std::sin(across * 7.0f + 0.6f);
    float reach = Smooth(1 - v * 1.3f);
    c = Mix(c, light, 0.16f * rays * rays * reach);
    float glow = Glow((u - 0.5f) * aspect, v - 0.5f, 0.6f);
    return Mix(c, light, 0.12f * glow);
}

// A seamless tile of diamonds in plum, each lit softly from above, with thin dark joints.
Rgb MosaicTile(float u, float v, float) {
    static const Rgb joint = ToRgb(Color::Hex("#1E1236")), low = ToRgb(Color::Hex("#2C1A4E")),
                     high = ToRgb(Color::Hex("#43296E"));
    // Two diamonds per tile: one centred, four quarters meeting at the corners.
    float du = std::abs(u - 0.5f), dv = std::abs(v - 0.5f);
    bool centre = du + dv < 0.5f;
    float edge = centre ? 0.5f - (du + dv) : (du + dv) - 0.5f;  // distance to the joint
    // Height inside the diamond, 0 at its top corner and 1 at its bottom one.
    float depth = centre ? v : (v < 0.5f ? v + 0.5f : v - 0.5f);
    Rgb c = Mix(high, low, Smooth(depth));
    return Mix(joint, c, Smooth(edge / 0.03f));
}

// Fixed stars for the night sky: one chance of a star per cell of a grid over the screen.
float StarLight(float x, float y) {
    const float cell = 0.045f;
    float cx = std::floor(x / cell), cy = std::floor(y / cell);
    uint32_t h = uint32_t(int32_t(cx) * 73856093) ^ uint32_t(int32_t(cy) * 19349663);
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    if ((h & 0xFF) > 70)
        return 0;
    float sx = (cx + 0.2f + 0.6f * float((h >> 8) & 0xFF) / 255.0f) * cell;
    float sy = (cy + 0.2f + 0.6f * float((h >> 16) & 0xFF) / 255.0f) * cell;
    float size = cell * (0.05f + 0.09f * float((h >> 24) & 0xFF) / 255.0f);
    float d = std::hypot(x - sx, y - sy) / size;
    return d >= 1 ? 0 : (1 - d) * (1 - d);
}

// A navy night with a band of faint haze and scattered stars.
Rgb NightBackground(float u, float v, float aspect) {
    static const Rgb top = ToRgb(Color::Hex("#070B24")), bottom = ToRgb(Color::Hex("#1B2A5C")),
                     haze = ToRgb(Color::Hex("#3B4C8C")), star = ToRgb(Color::Hex("#F2F4FF"));
    Rgb c = Mix(top, bottom, Smooth(v));
    float band = std::exp(-std::pow((v - 0.35f - (u - 0.5f) * 0.5f) / 0.12f, 2.0f));
    c = Mix(c, haze, 0.35f * band);
    return Mix(c, star, std::min(1.0f, StarLight(u * aspect, v) * 0.9f));
}

const Recipe kRecipes[] = {
    {"default", DefaultBackground, 1080},
    {"dusk", DuskBackground, 1080},
    {"ocean", OceanTile, 216},
    {"forest", ForestBackground, 1080},
    {"mosaic", MosaicTile, 180},
    {"night", NightBackground, 1080},
};

const Recipe& FindRecipe(std::string_view sprite) {
    if (sprite.starts_with("bg_"))
        sprite.remove_prefix(3);
    for (const Recipe& recipe : kRecipes) {
        if (sprite == recipe.stem)
            return recipe;
    }
    return kRecipes[0];
}

// Faint round lights scattered over a stretched background (fixed positions, so every run and
// every size looks the same).
void AddBokeh(BackgroundImage& image) {
    uint32_t seed = 0x2545F491u;
    auto next = [&seed] {
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        return float(seed >> 8) / float(1u << 24);
    };
    const float w = float(image.width), h = float(image.height);
    for (int i = 0; i < 14; ++i) {
        float cx = next() * w, cy = next() * h, radius = (0.02f + 0.05f * next()) * w;
        float strength = 0.035f + 0.04f * next();
        int x0 = std::max(0, int(cx - radius)), x1 = std::min(image.width - 1, int(cx + radius));
        int y0 = std::max(0, int(cy - radius)), y1 = std::min(image.height - 1, int(cy + radius));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                float d = std::hypot(float(x) - cx, float(y) - cy) / radius;
                if (d >= 1)
                    continue;
                float a = strength * Smooth((1 - d) / 0.25f);
                uint32_t& p = image.pixels[size_t(y) * size_t(image.width) + size_t(x)];
                auto lift = [a](uint32_t byte) {
                    return uint32_t(std::min(255.0f, float(byte) + (255.0f - float(byte)) * a));
                };
                p = lift(p >> 24) << 24 | lift((p >> 16) & 0xFF) << 16 |
                    lift((p >> 8) & 0xFF) << 8 | 0xFFu;
            }
        }
    }
}

}  // namespace

void RenderBackground(std::string_view bgSprite, bool sliced, int width, int height,
                      BackgroundImage& out, float tileScreenHeight) {
    out.width = std::max(width, 0);
    out.height = std::max(height, 0);
    out.pixels.assign(size_t(out.width) * size_t(out.height), 0);
    if (out.pixels.empty())
        return;
    const Recipe& recipe = FindRecipe(bgSprite);
    if (sliced) {
        float aspect = float(width) / float(height);
        for (int y = 0; y < height; ++y) {
            float v = (float(y) + 0.5f) / float(height);
            for (int x = 0; x < width; ++x) {
                float u = (float(x) + 0.5f) / float(width);
                out.pixels[size_t(y) * size_t(width) + size_t(x)] =
                    Pack(recipe.sample(u, v, aspect), x, y);
            }
        }
        AddBokeh(out);
        return;
    }
    // Tiled: the tile at its own size (scaled with the screen like the rest of the board), from
    // the top-left corner.
    if (tileScreenHeight <= 0)
        tileScreenHeight = float(height);
    float tile = std::max(8.0f, recipe.tileReference * tileScreenHeight / 1920.0f);
    for (int y = 0; y < height; ++y) {
        float v = std::fmod(float(y) + 0.5f, tile) / tile;
        for (int x = 0; x < width; ++x) {
            float u = std::fmod(float(x) + 0.5f, tile) / tile;
            out.pixels[size_t(y) * size_t(width) + size_t(x)] = Pack(recipe.sample(u, v, 1), x, y);
        }
    }
}

Color BackgroundBaseColor(std::string_view bgSprite) {
    Rgb c = FindRecipe(bgSprite).sample(0.5f, 0.5f, 0.5625f);
    return {c.r, c.g, c.b, 1};
}

}  // namespace decant::art
