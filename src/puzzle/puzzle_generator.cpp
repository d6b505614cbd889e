#include "puzzle/puzzle_generator.h"

#include <span>
#include <string>

#include "engine/log.h"
#include "engine/random.h"

namespace decant {

int UniformBelow(std::mt19937& rng, int bound) {
    if (bound <= 1)
        return 0;
    // Reject the top partial block of 2^32 so every residue is equally likely.
    const uint64_t range = uint64_t{1} << 32;
    const uint64_t limit = range - range % static_cast<uint64_t>(bound);
    uint64_t draw = 0;
    do {
        draw = static_cast<uint32_t>(rng());
    } while (draw >= limit);
    return static_cast<int>(draw % static_cast<uint64_t>(bound));
}

std::mt19937& DefaultGeneratorRandom() {
    return engine::Random::Engine();
}

bool PuzzleGenerator::CanSplit(const Bottle& bottle) {
    return bottle.count >= 2 && bottle.layers[bottle.count - 1] == bottle.layers[bottle.count - 2];
}

bool PuzzleGenerator::CanAccept(const Bottle& bottle) {
    if (bottle.count == kSlots)
        return false;
    if (bottle.count < 2)
        return true;
    int pairs = 0;
    for (int i = 0; i + 1 < bottle.count; ++i) {
        if (bottle.layers[i] == bottle.layers[i + 1])
            ++pairs;
    }
    return pairs < 2;
}

engine::Color PuzzleGenerator::TableColor(int colorNumber) {
    static constexpr engine::Color kTable[kMaxFullCount] = {
        {0, 0, 1, 1},           // blue
        {1, 0, 0, 1},           // red
        {1, 0.92f, 0.016f, 1},  // yellow
        {0, 1, 1, 1},           // cyan
        {0.5f, 0.5f, 0.5f, 1},  // gray
        {0, 1, 0, 1},           // green
        {1, 1, 1, 1},           // white
    };
    if (colorNumber < 0 || colorNumber >= kMaxFullCount)
        return engine::Color::Black();
    return kTable[colorNumber];
}

void PuzzleGenerator::MoveUnit(Bottle& from, Bottle& to) {
    // Read the unit before writing: `from` and `to` may be the same bottle, a move that changes
    // nothing.
    const int unit = from.layers[from.count - 1];
    to.layers[to.count] = unit;
    to.count += 1;
    from.count -= 1;
    from.layers[from.count] = kEmpty;
}

std::vector<PuzzleGenerator::Bottle> PuzzleGenerator::GenerateBottles(int fullCount, int emptyCount,
                                                                      std::mt19937& rng) {
    if (fullCount < kMinFullCount || fullCount > kMaxFullCount || emptyCount < 0) {
        engine::Log::Error(
            "PuzzleGenerator needs 2 to 7 full bottles and no negative empty count, got " +
            std::to_string(fullCount) + " and " + std::to_string(emptyCount));
        return {};
    }
    std::vector<Bottle> bottles(static_cast<size_t>(fullCount + emptyCount));
    for (int i = 0; i < fullCount; ++i) {
        bottles[i].layers = {i, i, i, i};
        bottles[i].count = kSlots;
    }

    // With a single spare bottle a unit can shuttle between two bottles for ever, and the walk
    // would never end; past a few dozen moves nothing more is mixed, so cap it.
    for (int move = 0; move < kMaxScrambleMoves; ++move) {
        Bottle* from = Ext::FindRandom(bottles, CanSplit, rng);
        if (!from)
            break;
        Bottle* to = Ext::FindRandom(bottles, CanAccept, rng);
        if (!to)
            break;
        MoveUnit(*from, *to);
    }

    const auto spare = std::span(bottles).subspan(static_cast<size_t>(fullCount));
    for (int j = 0; j < fullCount; ++j) {
        while (bottles[j].count < kSlots) {
            // The full bottles lack exactly the units the spare ones hold, so one is always found.
            Bottle* from = Ext::FindRandom(
                spare, [](const Bottle& b) { return b.count >= 1; }, rng);
            MoveUnit(*from, bottles[j]);
        }
    }
    return bottles;
}

std::vector<std::vector<PrototypeLayer>> PuzzleGenerator::ToLayers(
    const std::vector<Bottle>& bottles, int fullCount) {
    std::vector<std::vector<PrototypeLayer>> result(bottles.size());
    for (int j = 0; j < fullCount && j < static_cast<int>(bottles.size()); ++j) {
        const Bottle& bottle = bottles[j];
        auto& layers = result[j];
        for (int slot = 0; slot < bottle.count; ++slot) {
            const int colour = bottle.layers[slot];
            if (slot > 0 && colour == bottle.layers[slot - 1]) {
                layers.back().amount += kSlotAmount;
            } else {
                layers.push_back({kSlotAmount, TableColor(colour)});
            }
        }
    }
    return result;
}

std::vector<std::vector<PrototypeLayer>> PuzzleGenerator::Generate(int fullCount, int emptyCount,
                                                                   std::mt19937& rng) {
    return ToLayers(GenerateBottles(fullCount, emptyCount, rng), fullCount);
}

std::vector<std::vector<PrototypeLayer>> PuzzleGenerator::Generate(int fullCount, int emptyCount) {
    return Generate(fullCount, emptyCount, DefaultGeneratorRandom());
}

}  // namespace decant
