#pragma once

// Bottles written as text for the solver's tests: bottom first, one letter per unit ("aab": two
// units of colour 0 under one of colour 1), with the bottles' kinds where given.
#include <string>
#include <vector>

#include "puzzle/pour_rules.h"

namespace decant::testing_search {

inline std::vector<BottleValue> BottlesOf(const std::vector<std::string>& units,
                                          const std::vector<BottleType>& types = {}) {
    std::vector<BottleValue> bottles;
    for (size_t i = 0; i < units.size(); ++i) {
        BottleValue bottle;
        for (char c : units[i]) {
            const int color = c - 'a';
            if (!bottle.Layers.empty() && bottle.Layers.back().ColorIndex == color)
                bottle.Layers.back().Amount += 1;
            else
                bottle.Layers.push_back(WaterLayer(1, color));
            bottle.DestTotalAmount += 1;
        }
        if (i < types.size())
            bottle.bottleType = types[i];
        bottles.push_back(bottle);
    }
    return bottles;
}

}  // namespace decant::testing_search
