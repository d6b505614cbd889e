#include "levelgen/level_deal.h"

#include <algorithm>
#include <set>

#include "puzzle/puzzle_generator.h"

namespace decant::levelgen {

namespace {

struct Block {
    int color;
    int units;
};

constexpr int kCapacity = 4;
constexpr int kPlacementTries = 200;

bool Chance(std::mt19937& rng, double p) {
    return UniformBelow(rng, 1'000'000) < static_cast<int>(p * 1'000'000);
}

// One colour's four units cut into blocks. Four together would be a finished bottle.
std::vector<Block> CutColor(int color, double blockiness, std::mt19937& rng) {
    std::vector<Block> blocks{{color, 1}};
    for (int unit = 1; unit < kCapacity; ++unit) {
        if (Chance(rng, blockiness)) {
            ++blocks.back().units;
        } else {
            blocks.push_back({color, 1});
        }
    }
    if (blocks.size() == 1) {
        const int first = UniformBelow(rng, 2) == 0 ? 2 : 3;
        blocks = {{color, first}, {color, kCapacity - first}};
    }
    return blocks;
}

// Bottles filled bottom up from a shuffled block list, each block the first that fits and does not
// touch a block of its own colour. Empty when this shuffle leads nowhere.
std::vector<std::vector<Block>> Place(std::vector<Block> blocks, const std::vector<int>& fills,
                                      std::mt19937& rng) {
    Utility::Shuffle(blocks, rng);
    std::vector<std::vector<Block>> bottles(fills.size());
    for (size_t b = 0; b < fills.size(); ++b) {
        int room = fills[b];
        while (room > 0) {
            const int top = bottles[b].empty() ? -1 : bottles[b].back().color;
            auto fit = std::find_if(blocks.begin(), blocks.end(), [&](const Block& block) {
                return block.units <= room && block.color != top;
            });
            if (fit == blocks.end())
                return {};
            bottles[b].push_back(*fit);
            room -= fit->units;
            blocks.erase(fit);
        }
    }
    return bottles;
}

}  // namespace

std::optional<LevelData> Deal(const DealRecipe& recipe, std::mt19937& rng) {
    const int playBottles = recipe.colors + recipe.extraFilled;
    // Each bottle gives at most two units of room, keeping two units of liquid.
    if (recipe.colors < 1 || recipe.extraFilled < 0 || recipe.extraFilled > recipe.colors)
        return std::nullopt;
    std::vector<int> fills(static_cast<size_t>(playBottles), kCapacity);
    for (int hole = 0; hole < kCapacity * recipe.extraFilled; ++hole) {
        // Keep at least two units in a bottle: a lone unit reads as a mistake on the board.
        int at = 0;
        do {
            at = UniformBelow(rng, playBottles);
        } while (fills[at] <= 2);
        --fills[at];
    }

    std::vector<Block> blocks;
    for (int c = 0; c < recipe.colors; ++c) {
        for (const Block& block : CutColor(c, recipe.blockiness, rng))
            blocks.push_back(block);
    }
    std::vector<std::vector<Block>> placed;
    for (int attempt = 0; attempt < 2 * kPlacementTries && placed.empty(); ++attempt) {
        if (attempt == kPlacementTries) {
            // Big blocks that will not pack: fall back to single units.
            std::vector<Block> units;
            for (const Block& block : blocks) {
                for (int u = 0; u < block.units; ++u)
                    units.push_back({block.color, 1});
            }
            blocks = units;
        }
        placed = Place(blocks, fills, rng);
    }
    if (placed.empty())
        return std::nullopt;

    LevelData level;
    level.FullBottleCount = static_cast<int>(placed.size());
    level.EmptyBottleCount = recipe.emptyBottles;
    for (const auto& bottle : placed) {
        BottleData data;
        // Stored surface first.
        for (auto it = bottle.rbegin(); it != bottle.rend(); ++it) {
            data.WaterLayers.push_back(WaterLayer(static_cast<float>(it->units), it->color));
        }
        level.BottleData.push_back(std::move(data));
    }
    CountBlocks(level);
    return level;
}

void AssignPalette(LevelData& level, int paletteSize, std::mt19937& rng) {
    std::vector<int> palette(static_cast<size_t>(paletteSize));
    for (int i = 0; i < paletteSize; ++i)
        palette[i] = i;
    Utility::Shuffle(palette, rng);
    for (auto& bottle : level.BottleData) {
        for (auto& layer : bottle.WaterLayers)
            layer.ColorIndex = palette[layer.ColorIndex];
    }
}

void CountBlocks(LevelData& level) {
    level.TwoColorBlockCount = level.GetRealColorBlockCount(2);
    level.ThreeColorBlockCount = level.GetRealColorBlockCount(3);
}

int ColorCount(const LevelData& level) {
    std::set<int> colors;
    for (const auto& bottle : level.BottleData) {
        for (const auto& layer : bottle.WaterLayers)
            colors.insert(layer.ColorIndex);
    }
    return static_cast<int>(colors.size());
}

int LockCount(const LevelData& level) {
    int locks = 0;
    for (int i = 0; i < level.FullBottleCount && i < static_cast<int>(level.BottleData.size()); ++i)
        locks += level.BottleData[i].bottleType == BottleType::Lock ? 1 : 0;
    return locks;
}

}  // namespace decant::levelgen
