#pragma once

#include <array>
#include <cstdint>
#include <iterator>
#include <random>
#include <vector>

#include "engine/color.h"

namespace decant {

// A uniform integer in [0, bound) from the raw output of the generator. Unlike
// std::uniform_int_distribution, whose algorithm each standard library picks for itself, this gives
// the same numbers everywhere, so a seed reproduces generated content exactly. 0 when bound <= 1.
int UniformBelow(std::mt19937& rng, int bound);

// The game's random source, for callers that do not bring their own seeded generator.
std::mt19937& DefaultGeneratorRandom();

namespace Ext {

// One pass: a uniformly chosen element among those that satisfy `pred`, or nullptr when none does.
// The k-th match replaces the current choice with probability 1/k (reservoir sampling).
template <class Sequence, class Predicate>
auto FindRandom(Sequence& sequence, Predicate pred, std::mt19937& rng)
    -> decltype(&*std::begin(sequence)) {
    decltype(&*std::begin(sequence)) chosen = nullptr;
    int matches = 0;
    for (auto& element : sequence) {
        if (!pred(element))
            continue;
        ++matches;
        if (matches == 1 || UniformBelow(rng, matches) == 0)
            chosen = &element;
    }
    return chosen;
}

template <class Sequence, class Predicate>
auto FindRandom(Sequence& sequence, Predicate pred) {
    return FindRandom(sequence, pred, DefaultGeneratorRandom());
}

}  // namespace Ext

namespace Utility {

// Uniform shuffle: draw the elements out one by one at random indexes, then put them back in
// that order.
template <class T>
void Shuffle(std::vector<T>& list, std::mt19937& rng) {
    std::vector<T> drawn;
    drawn.reserve(list.size());
    while (!list.empty()) {
        auto index = static_cast<std::ptrdiff_t>(UniformBelow(rng, static_cast<int>(list.size())));
        drawn.push_back(std::move(list[static_cast<size_t>(index)]));
        list.erase(list.begin() + index);
    }
    for (auto& element : drawn)
        list.push_back(std::move(element));
}

template <class T>
void Shuffle(std::vector<T>& list) {
    Shuffle(list, DefaultGeneratorRandom());
}

}  // namespace Utility

// A layer of the prototype board: half-unit amounts and a colour value rather than a palette index.
struct PrototypeLayer {
    float amount = 0;
    engine::Color color;
    bool operator==(const PrototypeLayer&) const = default;
};

// Scrambles sorted bottles by random single-unit reverse moves, so the result is solvable by
// construction.
class PuzzleGenerator {
public:
    static constexpr int kSlots = 4;
    static constexpr int kEmpty = -1;
    // One colour per full bottle; the table has seven.
    static constexpr int kMinFullCount = 2;
    static constexpr int kMaxFullCount = 7;
    // Each generated slot is half a unit of the prototype's liquid.
    static constexpr float kSlotAmount = 0.5f;
    // Scrambles that end by themselves take under fifty moves.
    static constexpr int kMaxScrambleMoves = 1000;

    struct Bottle {
        // Colour number per slot from the bottom up; kEmpty above `count`.
        std::array<int, kSlots> layers{kEmpty, kEmpty, kEmpty, kEmpty};
        int count = 0;
        bool operator==(const Bottle&) const = default;
    };

    // At least two units and the top two the same colour: a unit can be lifted off a pair.
    static bool CanSplit(const Bottle& bottle);
    // Room for a unit, and it has fewer than two adjacent equal pairs, so scrambling does not
    // rebuild sorted runs.
    static bool CanAccept(const Bottle& bottle);

    // Colour number -> colour of the output table; colour numbers outside it are black.
    static engine::Color TableColor(int colorNumber);

    // Steps 1 to 3: the scrambled and refilled slots, fullCount bottles with four units and
    // emptyCount without. Empty (with an error logged) when fullCount is outside [2, 7] or
    // emptyCount is negative: with one colour the scramble never ends, past seven there is no
    // colour.
    static std::vector<Bottle> GenerateBottles(int fullCount, int emptyCount, std::mt19937& rng);

    // Step 4: each of the first fullCount bottles as a list of layers from the bottom, equal
    // neighbouring slots merged; the other bottles as empty lists.
    static std::vector<std::vector<PrototypeLayer>> ToLayers(const std::vector<Bottle>& bottles,
                                                             int fullCount);

    static std::vector<std::vector<PrototypeLayer>> Generate(int fullCount, int emptyCount,
                                                             std::mt19937& rng);
    static std::vector<std::vector<PrototypeLayer>> Generate(int fullCount, int emptyCount);

private:
    static void MoveUnit(Bottle& from, Bottle& to);
};

}  // namespace decant
