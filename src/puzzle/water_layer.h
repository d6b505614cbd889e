#pragma once

#include <string>

#include "puzzle/puzzle_types_json.h"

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

template <engine::json_record::RecordOf<WaterLayer> R, class F>
void Fields(R& v, F&& field) {
    field("Amount", v.Amount);
    field("ColorIndex", v.ColorIndex);
}
ENGINE_JSON_RECORD(WaterLayer)

}  // namespace decant
