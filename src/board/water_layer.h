#pragma once

#include <string>

#include "board/json_fields.h"

namespace decant {

// A run of one colour in a bottle. Level layers hold whole units; a layer that is being poured
// holds fractions for the length of the pour.
struct WaterLayer {
    float Amount = 0;
    int ColorIndex = 0;  // into PuzzleDatabase::Palette

    constexpr WaterLayer() = default;
    constexpr explicit WaterLayer(float amount, int colorIndex = 0)
        : Amount(amount), ColorIndex(colorIndex) {}
    constexpr bool operator==(const WaterLayer&) const = default;

    // "Amount: 3 Color: 1"
    std::string ToString() const;
};

template <class J>
void to_json(J& j, const WaterLayer& v) {
    j = J::object();
    json_fields::Write(j, "Amount", v.Amount);
    json_fields::Write(j, "ColorIndex", v.ColorIndex);
}

template <class J>
void from_json(const J& j, WaterLayer& v) {
    json_fields::RequireObject(j);
    v = WaterLayer();
    json_fields::Read(j, "Amount", v.Amount);
    json_fields::Read(j, "ColorIndex", v.ColorIndex);
}

}  // namespace decant
