/*
 * Makes small random changes to a level and keeps those a caller's test prefers. Refine drives the
 * walk: SwapUnits proposes a board, Grade solves it, AnalyseOpening adds the first-move figures,
 * and the test compares the result with the current level. SwapUnits works on single units
 * unpacked from the layers, then packs the two changed bottles back into layers.
 */
#include "levelgen/level_refine.h"

#include <algorithm>

#include "levelgen/level_deal.h"
#include "puzzle/puzzle_generator.h"

namespace decant::levelgen {

namespace {

constexpr int kSwapTries = 50;
constexpr int kCapacity = 4;

using Units = std::vector<int>;  // colours from the bottom up, one per unit

std::vector<Units> UnitsOf(const LevelData& level) {
    std::vector<Units> bottles;
    for (int b = 0; b < level.FullBottleCount; ++b) {
        Units units;
        const auto& layers = level.BottleData[b].WaterLayers;
        for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
            for (int u = 0; u < static_cast<int>(it->Amount); ++u)
                units.push_back(it->ColorIndex);
        }
        bottles.push_back(std::move(units));
    }
    return bottles;
}

// The size test comes first, so front() is never compared on an empty bottle.
bool Complete(const Units& units) {
    return units.size() == kCapacity &&
           std::all_of(units.begin(), units.end(), [&](int c) { return c == units.front(); });
}

}  // namespace

std::optional<LevelData> SwapUnits(const LevelData& level, std::mt19937& rng) {
    std::vector<Units> bottles = UnitsOf(level);
    const int count = static_cast<int>(bottles.size());
    if (count < 2)
        return std::nullopt;
    const auto locked = [&](int b) { return level.BottleData[b].bottleType == BottleType::Lock; };
    for (int attempt = 0; attempt < kSwapTries; ++attempt) {
        const int a = UniformBelow(rng, count), b = UniformBelow(rng, count);
        // A lock holds one colour for its tap to fill (see WallRecipe::lockedBelow).
        if (a == b || bottles[a].empty() || bottles[b].empty() || locked(a) || locked(b))
            continue;
        // Drawn per unit, not per layer: a 3-unit layer is three times as likely to be hit as a
        // single unit.
        int& ua = bottles[a][UniformBelow(rng, static_cast<int>(bottles[a].size()))];
        int& ub = bottles[b][UniformBelow(rng, static_cast<int>(bottles[b].size()))];
        if (ua == ub)
            continue;
        std::swap(ua, ub);
        // Bottom up, 1 1 1 2 becomes complete when its 2 is swapped for a 1. Undoing the swap lets
        // the next try start from the level's own units.
        if (Complete(bottles[a]) || Complete(bottles[b])) {
            std::swap(ua, ub);
            continue;
        }
        LevelData swapped = level;
        for (int i : {a, b}) {
            auto& layers = swapped.BottleData[i].WaterLayers;
            layers.clear();
            // Stored surface first.
            for (auto it = bottles[i].rbegin(); it != bottles[i].rend(); ++it) {
                // Units 0 0 1 0 from the bottom up become layers 0x1, 1x1, 0x2, surface first.
                if (!layers.empty() && layers.back().ColorIndex == *it) {
                    layers.back().Amount += 1;
                } else {
                    layers.push_back(WaterLayer(1, *it));
                }
            }
        }
        swapped.Solution.clear();
        CountBlocks(swapped);
        return swapped;
    }
    return std::nullopt;
}

// The incoming level is never analysed here, so it needs AnalyseOpening beforehand if `better`
// reads first-move figures. Rejected boards use up steps too.
GradedLevel Refine(GradedLevel level, int steps, int minLength,
                   const std::function<bool(const GradedLevel&, const GradedLevel&)>& better,
                   std::mt19937& rng) {
    for (int step = 0; step < steps; ++step) {
        auto swapped = SwapUnits(level.level, rng);
        if (!swapped)
            break;
        auto graded = Grade(std::move(*swapped), minLength);
        if (!graded)
            continue;
        // Must precede `better`, which may read the first-move report.
        AnalyseOpening(*graded);
        if (better(*graded, level))
            level = std::move(*graded);
    }
    return level;
}

}  // namespace decant::levelgen
