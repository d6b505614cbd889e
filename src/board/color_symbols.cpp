/*
 * Maps symbols to their asset names and reads the palette's symbol list from JSON. Loading goes
 * through from_json, which resolves each name with ColorSymbolNamed and appends it, so a symbol's
 * place in the list is its colour index. Of later answers lookups by that index.
 */
#include "board/color_symbols.h"

#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "engine/assets.h"

namespace decant {

namespace {

// Both lookups search this table, so a symbol without an entry could not be loaded and would print
// as "?".
constexpr std::array<std::pair<ColorSymbol, std::string_view>, 15> kNames{{
    {ColorSymbol::Circle, "circle"},
    {ColorSymbol::Triangle, "triangle"},
    {ColorSymbol::Square, "square"},
    {ColorSymbol::Star, "star"},
    {ColorSymbol::Diamond, "diamond"},
    {ColorSymbol::Plus, "plus"},
    {ColorSymbol::Cross, "cross"},
    {ColorSymbol::Ring, "ring"},
    {ColorSymbol::TriangleDown, "triangleDown"},
    {ColorSymbol::Heart, "heart"},
    {ColorSymbol::Hourglass, "hourglass"},
    {ColorSymbol::Bars, "bars"},
    {ColorSymbol::Moon, "moon"},
    {ColorSymbol::Dash, "dash"},
    {ColorSymbol::Half, "half"},
}};

}  // namespace

std::optional<ColorSymbol> ColorSymbolNamed(std::string_view name) {
    for (const auto& [symbol, symbolName] : kNames) {
        if (symbolName == name)
            return symbol;
    }
    return std::nullopt;
}

std::string_view ToString(ColorSymbol symbol) {
    for (const auto& [entry, name] : kNames) {
        if (entry == symbol)
            return name;
    }
    return "?";
}

std::optional<ColorSymbol> ColorSymbols::Of(int colorIndex) const {
    // With two symbols loaded, indices 0 and 1 give a symbol, while -1 and 2 give nullopt.
    if (colorIndex < 0 || size_t(colorIndex) >= byColor.size())
        return std::nullopt;
    return byColor[size_t(colorIndex)];
}

void from_json(const nlohmann::json& json, ColorSymbols& symbols) {
    const nlohmann::json& list = json.at("symbols");
    // The library also iterates values that are not arrays: a bare "circle" would pass as a list
    // of one, and null as an empty list.
    if (!list.is_array()) {
        throw nlohmann::json::type_error::create(
            302, std::string("type must be array, but is ") + list.type_name(), &list);
    }
    symbols.byColor.clear();
    for (const nlohmann::json& entry : list) {
        const auto name = entry.get<std::string>();
        const auto symbol = ColorSymbolNamed(name);
        if (!symbol)
            throw nlohmann::json::other_error::create(501, "no symbol is named \"" + name + "\"",
                                                      &entry);
        // The scan stays short, since repeats are refused and byColor can never outgrow the name
        // table.
        for (ColorSymbol taken : symbols.byColor) {
            // Two colours with one symbol would be the very mix-up the symbols are there to end.
            if (taken == *symbol)
                throw nlohmann::json::other_error::create(
                    501, "\"" + name + "\" is already another colour's symbol", &entry);
        }
        symbols.byColor.push_back(*symbol);
    }
}

std::optional<ColorSymbols> LoadColorSymbols() {
    return engine::Resources::Load<ColorSymbols>("ColorSymbols");
}

}  // namespace decant
