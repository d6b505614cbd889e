/*
 * Compares the bottles on the board with the level's stored data and answers false at the first
 * difference in bottle count, layer count, colour or amount.
 */
#include "app/auto_player_board.h"

#include <cmath>
#include <vector>

#include "board/bottle_controller.h"
#include "board/bottles_manager.h"

namespace decant {

bool BoardShowsStartOf(const LevelData& level) {
    const auto& bottles = BottlesManager::bottleControllers();
    // A restart keeps the extra bottle the level was given, empty, after the level's own.
    const int count = int(bottles.size());
    if (count != level.BottleCount() &&
        !(count == level.BottleCount() + 1 && bottles.back()->Layers().empty())) {
        return false;
    }
    for (int i = 0; i < level.BottleCount(); ++i) {
        const LayerList& layers = bottles[size_t(i)]->Layers();
        std::vector<WaterLayer> stored;
        // Bottles from FullBottleCount on have no stored layers, so they must be empty on the
        // board.
        if (i < level.FullBottleCount)
            stored = level.BottleData[size_t(i)].WaterLayers;  // surface first
        if (size_t(layers.size()) != stored.size())
            return false;
        // The board's layers run the other way, so the stored ones are read from the back: with
        // three, k goes 2, 1, 0. The equal sizes checked above keep k from passing zero.
        size_t k = stored.size();
        for (const WaterLayer& layer : layers) {
            const WaterLayer& expected = stored[--k];
            if (layer.ColorIndex != expected.ColorIndex ||
                std::abs(layer.Amount - expected.Amount) > 1e-3f) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace decant
