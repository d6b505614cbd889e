/*
 * Maps a few sound and music sprite names to icon-font code points through a table fixed at
 * compile time.
 */
#include "ui/glyph_pictures.h"
#include "ui/icon_glyphs.h"

#include <array>
#include <utility>

namespace decant {

namespace {

// Font Awesome 4.7 code points.
constexpr std::array<std::pair<std::string_view, uint32_t>, 4> kGlyphs = {{
    {"glyph_volume_up", icon::kVolumeUp},
    {"glyph_volume_off", icon::kVolumeOff},
    {"glyph_volume_down", icon::kVolumeDown},
    {"glyph_music", icon::kMusic},
}};

}  // namespace

// Compares whole names, case included; a name outside the table, even an empty one, gives nullopt.
std::optional<uint32_t> GlyphPicture(std::string_view spriteName) {
    for (const auto& [name, codepoint] : kGlyphs) {
        if (name == spriteName)
            return codepoint;
    }
    return std::nullopt;
}

}  // namespace decant
