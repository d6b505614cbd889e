/*
 * Looks up the icon font's code point for a sprite name by scanning a four-entry table; names must
 * match exactly, case included, and others give nullopt.
 */
#include "ui/glyph_pictures.h"

#include <array>
#include <utility>

namespace decant {

namespace {

// Font Awesome 4.7 code points.
constexpr std::array<std::pair<std::string_view, uint32_t>, 4> kGlyphs = {{
    {"glyph_volume_up", 0xF028},
    {"glyph_volume_off", 0xF026},
    {"glyph_volume_down", 0xF027},
    {"glyph_music", 0xF001},
}};

}  // namespace

std::optional<uint32_t> GlyphPicture(std::string_view spriteName) {
    for (const auto& [name, codepoint] : kGlyphs) {
        if (name == spriteName)
            return codepoint;
    }
    return std::nullopt;
}

}  // namespace decant
