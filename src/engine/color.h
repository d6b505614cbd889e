/*
 * Holds a colour as four floats, builds it from hex text and turns it into 8-bit channels, all
 * usable in constant expressions. Components are stored as given, so a product may leave 0..1;
 * they are clamped only when read as bytes.
 */
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/math.h"

namespace engine {

// Linear 0..1 components, as the data assets store them.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

    // "#RRGGBB" or "#RRGGBBAA"; anything else is opaque black.
    static constexpr Color Hex(std::string_view hex) {
        auto nibble = [](char ch) -> int {
            if (ch >= '0' && ch <= '9')
                return ch - '0';
            if (ch >= 'a' && ch <= 'f')
                return ch - 'a' + 10;
            if (ch >= 'A' && ch <= 'F')
                return ch - 'A' + 10;
            return 0;
        };
        // The '#' is optional and goes before the length is checked, so "FF8000" and "#FF8000"
        // give the same colour.
        if (!hex.empty() && hex[0] == '#')
            hex.remove_prefix(1);
        if (hex.size() != 6 && hex.size() != 8)
            return {};
        // Two digits make one byte: "80" is 8 * 16 + 0 = 128, about 0.502 after the division. The
        // length check above keeps i + 1 in range.
        auto byte = [&](size_t i) {
            return float(nibble(hex[i]) * 16 + nibble(hex[i + 1])) / 255.0f;
        };
        return {byte(0), byte(2), byte(4), hex.size() == 8 ? byte(6) : 1.0f};
    }

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;

    constexpr uint8_t R8() const { return To8(r); }
    constexpr uint8_t G8() const { return To8(g); }
    constexpr uint8_t B8() const { return To8(b); }
    constexpr uint8_t A8() const { return To8(a); }

private:
    // Adding 0.5 before the truncating cast rounds to the nearest step: 0.5 becomes 127.5 + 0.5 =
    // 128. Clamping comes first because casting a float too large for uint8_t is undefined.
    static constexpr uint8_t To8(float v) { return uint8_t(Clamp01(v) * 255.0f + 0.5f); }
};

constexpr Color Lerp(const Color& x, const Color& y, float t) {
    return {Lerp(x.r, y.r, t), Lerp(x.g, y.g, t), Lerp(x.b, y.b, t), Lerp(x.a, y.a, t)};
}

}  // namespace engine
