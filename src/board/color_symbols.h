#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string_view>
#include <vector>

namespace decant {

// The simple shapes the colour-symbols option draws on the liquid, one per palette colour, so a
// player who cannot tell two colours apart tells their shapes apart (in greyscale too). Solid
// shapes and thick strokes only: a thin outline loses its look at a phone's size. The set is
// larger than the palette so the asset can choose.
enum class ColorSymbol {
    Circle,
    Triangle,
    Square,
    Star,
    Diamond,
    Plus,
    Cross,
    Ring,
    TriangleDown,
    Heart,
    Hourglass,
    Bars,
    Moon,
    Dash,
    Half,
};

// Its name in the asset: "circle", "triangleDown", ...; nullopt for a name that is none.
std::optional<ColorSymbol> ColorSymbolNamed(std::string_view name);
std::string_view ToString(ColorSymbol symbol);

// assets/data/ColorSymbols.json: {"symbols": ["circle", "triangle", ...]}, the symbol of each
// palette colour by its index. An unknown name or a symbol given twice is an asset error naming
// its JSON path.
struct ColorSymbols {
    std::vector<ColorSymbol> byColor;

    // The symbol of palette colour `colorIndex`; nullopt beyond the list.
    std::optional<ColorSymbol> Of(int colorIndex) const;
};
void from_json(const nlohmann::json& json, ColorSymbols& symbols);

// The "ColorSymbols" asset through engine::Resources (nullopt when missing; AssetError when
// malformed).
std::optional<ColorSymbols> LoadColorSymbols();

}  // namespace decant
