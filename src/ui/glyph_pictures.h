#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace decant {

// UI pictures drawn from the icon font rather than read from an image file: a UIDefine sprite
// name of the form "glyph_<name>" that the sprite atlas does not supply is drawn as that Font
// Awesome glyph. The names are the icons the game uses.
std::optional<uint32_t> GlyphPicture(std::string_view spriteName);

}  // namespace decant
