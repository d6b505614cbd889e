/*
 * Answers questions about stored bottles by walking their layers, without changing them.
 */
#include "puzzle/level_data.h"

#include "engine/log.h"

namespace decant {

float BottleData::GetTotalAmount() const {
    float total = 0;
    for (const auto& layer : WaterLayers)
        total += layer.Amount;
    return total;
}

bool BottleData::IsUniqueColor() const {
    if (WaterLayers.empty()) {
        engine::Log::Warning("IsUniqueColor: the bottle has no layers");
        return false;
    }
    // Stops at the first layer that differs from element 0; a single layer passes.
    for (const auto& layer : WaterLayers) {
        if (layer.ColorIndex != WaterLayers[0].ColorIndex)
            return false;
    }
    return true;
}

int CountColorBlocks(const std::vector<BottleData>& bottles, int block) {
    int count = 0;
    for (const auto& bottle : bottles) {
        for (const auto& layer : bottle.WaterLayers) {
            // The cast drops the fraction, so an amount of 2.9 counts for block 2.
            if (int(layer.Amount) == block)
                ++count;
        }
    }
    return count;
}

}  // namespace decant
