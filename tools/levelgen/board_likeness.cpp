/*
 * Compares boards regardless of colour names and bottle order, once by hash and once exactly. Both
 * ways first reduce a level to its full bottles as lists of units and colours. The fingerprint
 * replaces colours by labels drawn from their positions and sorts the bottle hashes; the exact
 * test pairs bottles by backtracking while it builds a one-to-one colour renaming. Different
 * fingerprints rule out likeness, while equal ones can still collide and need the exact test.
 */
#include "levelgen/board_likeness.h"

#include <algorithm>
#include <map>
#include <vector>

namespace decant::levelgen {

namespace {

// A bottle with its layers from the surface down, colours as given.
struct Bottle {
    BottleType type = BottleType::Normal;
    std::vector<std::pair<int, int>> layers;  // units, colour
};

// Takes the leading FullBottleCount entries, capped at the size of BottleData so that a larger
// count cannot read past its end. Bottles after those enter the comparison only through the
// level's counts.
std::vector<Bottle> FullBottles(const LevelData& level) {
    std::vector<Bottle> bottles;
    const int full = std::min<int>(level.FullBottleCount, int(level.BottleData.size()));
    for (int i = 0; i < full; ++i) {
        Bottle bottle{level.BottleData[i].bottleType, {}};
        for (const WaterLayer& layer : level.BottleData[i].WaterLayers)
            bottle.layers.emplace_back(static_cast<int>(layer.Amount), layer.ColorIndex);
        bottles.push_back(std::move(bottle));
    }
    return bottles;
}

// The result depends on the order of the calls, which suits layers in a bottle; anything without a
// fixed order must be sorted before it is mixed in.
uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
}

// A bottle's outline with its colours replaced by their labels.
uint64_t BottleHash(const Bottle& bottle, const std::map<int, uint64_t>& labels) {
    // `labels` must hold every colour of the bottle, as at() throws otherwise; ColourLabels enters
    // them all before its first round.
    uint64_t h = Mix(0, static_cast<uint64_t>(bottle.type));
    for (const auto& [units, colour] : bottle.layers)
        h = Mix(Mix(h, static_cast<uint64_t>(units)), labels.at(colour));
    return h;
}

// Colours labelled by where they sit, refined a few rounds by the bottles they sit in: a label
// that no renaming or reordering can change.
std::map<int, uint64_t> ColourLabels(const std::vector<Bottle>& bottles) {
    std::map<int, uint64_t> labels;
    // All colours start with the same label, so the first round tells them apart only by bottle
    // types, units and depth, never by their index.
    for (const Bottle& bottle : bottles) {
        for (const auto& layer : bottle.layers)
            labels[layer.second] = 1;
    }
    // Every round hashes with the labels of the round before, because they are replaced only after
    // all bottles have been visited. Updating them earlier would let bottle order leak into the
    // result.
    for (int round = 0; round < 3; ++round) {
        std::map<int, std::vector<uint64_t>> places;
        for (const Bottle& bottle : bottles) {
            const uint64_t outline = BottleHash(bottle, labels);
            for (size_t k = 0; k < bottle.layers.size(); ++k) {
                places[bottle.layers[k].second].push_back(
                    Mix(Mix(outline, k), static_cast<uint64_t>(bottle.layers[k].first)));
            }
        }
        for (auto& [colour, list] : places) {
            // The places were gathered in bottle order; sorting removes it.
            std::sort(list.begin(), list.end());
            uint64_t h = labels[colour];
            for (uint64_t v : list)
                h = Mix(h, v);
            labels[colour] = h;
        }
    }
    return labels;
}

bool SameFrame(const LevelData& a, const LevelData& b) {
    return a.FullBottleCount == b.FullBottleCount && a.EmptyBottleCount == b.EmptyBottleCount &&
           a.hasDividingWall == b.hasDividingWall;
}

// Matches bottle `i` of `from` and on to an unused bottle of `to`, extending the colour renaming
// `rename` (colour of `from` -> colour of `to`, both ways kept one to one).
bool Match(const std::vector<Bottle>& from, const std::vector<Bottle>& to, size_t i,
           std::vector<bool>& used, std::map<int, int>& rename, std::map<int, int>& back) {
    if (i == from.size())
        return true;
    const Bottle& bottle = from[i];
    for (size_t j = 0; j < to.size(); ++j) {
        const Bottle& other = to[j];
        if (used[j] || other.type != bottle.type || other.layers.size() != bottle.layers.size())
            continue;
        // A bottle may add renamings before a later layer fails, and the recursion may add more,
        // so both maps are saved whole for each attempt.
        auto savedRename = rename;
        auto savedBack = back;
        bool fits = true;
        for (size_t k = 0; k < bottle.layers.size() && fits; ++k) {
            const auto [units, colour] = bottle.layers[k];
            const auto [otherUnits, otherColour] = other.layers[k];
            auto r = rename.find(colour);
            auto o = back.find(otherColour);
            // A colour already renamed must meet the same partner again, and a new one may only
            // take a partner nobody has. With 1 -> 5 recorded, colour 1 against 6 fails, and so
            // does colour 2 against 5.
            fits = units == otherUnits &&
                   (r == rename.end() ? o == back.end() : r->second == otherColour);
            // Recorded at once so that later layers of this bottle are held to it: colours 1,2,1
            // fit 4,7,4 but not 4,7,7.
            if (fits && r == rename.end()) {
                rename[colour] = otherColour;
                back[otherColour] = colour;
            }
        }
        if (fits) {
            used[j] = true;
            if (Match(from, to, i + 1, used, rename, back))
                return true;
            used[j] = false;
        }
        // Undoes this attempt before the next candidate is tried.
        rename = std::move(savedRename);
        back = std::move(savedBack);
    }
    return false;
}

}  // namespace

uint64_t BoardFingerprint(const LevelData& level) {
    const std::vector<Bottle> bottles = FullBottles(level);
    const auto labels = ColourLabels(bottles);
    std::vector<uint64_t> outlines;
    for (const Bottle& bottle : bottles)
        outlines.push_back(BottleHash(bottle, labels));
    std::sort(outlines.begin(), outlines.end());
    // Mixes in the same counts and wall flag that SameFrame compares. Adding something BoardsAlike
    // ignores, such as the play type, would give alike boards different values.
    uint64_t h = Mix(Mix(Mix(0, static_cast<uint64_t>(level.FullBottleCount)),
                         static_cast<uint64_t>(level.EmptyBottleCount)),
                     level.hasDividingWall ? 1 : 0);
    for (uint64_t outline : outlines)
        h = Mix(h, outline);
    return h;
}

bool BoardsAlike(const LevelData& a, const LevelData& b) {
    if (!SameFrame(a, b))
        return false;
    const std::vector<Bottle> from = FullBottles(a), to = FullBottles(b);
    std::vector<bool> used(to.size(), false);
    std::map<int, int> rename, back;
    return Match(from, to, 0, used, rename, back);
}

}  // namespace decant::levelgen
