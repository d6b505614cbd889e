/*
 * Turns a level into the packed form the search works on, and back into bottles. Load checks the
 * level, numbers its colours and gathers interchangeable bottles into groups; packing, ordering
 * and estimating read those tables and so need a successful Load first. Canonical sorts the
 * bottles within each group, which makes positions that differ only by swapping like bottles one
 * and the same. LegalMoves and Play work on whole bottles through the pour and tap rules instead
 * of on codes.
 */
#include "puzzle/solver_state.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "puzzle/solver_codes.h"

namespace decant {

namespace {

constexpr int kSlots = 4;

}  // namespace

// Reads each code from its lowest digit up. For 0x0211 the slots hold 1, 1, 2 and nothing: fill 3,
// bottom 1 with a run of 2, top 2 with a run of 1, and 2 layers.
const std::array<CodeFacts, 1 << 16>& AllCodeFacts() {
    static const auto table = [] {
        std::array<CodeFacts, 1 << 16> facts{};
        for (uint32_t code = 0; code < facts.size(); ++code) {
            CodeFacts& f = facts[code];
            int previous = 0;
            for (int slot = 0; slot < kSlots; ++slot) {
                const auto color = static_cast<uint8_t>((code >> (4 * slot)) & 0xF);
                // The first empty slot ends the bottle, so digits above a gap do not count: 0x1011
                // has a fill of 2.
                if (color == 0)
                    break;
                if (color != previous) {
                    ++f.layers;
                    // The run restarts with each new layer, so the value left at the end belongs
                    // to the surface.
                    f.topRun = 0;
                }
                if (f.layers == 1)
                    ++f.bottomRun;
                ++f.topRun;
                ++f.fill;
                f.top = color;
                previous = color;
            }
            f.bottom = static_cast<uint8_t>(code & 0xF);
        }
        return facts;
    }();
    return table;
}

// Returns 0 for a colour the level does not have, which packs like an empty slot; real codes start
// at 1.
int SolverBoard::ColorCode(int colorIndex) const {
    for (auto [index, code] : m_codeOfColorIndex) {
        if (index == colorIndex)
            return code;
    }
    return 0;
}

// Starts from a fresh board, so nothing of an earlier level remains. When it returns false the
// tables may be partly filled, and the board must not be used.
bool SolverBoard::Load(const LevelData& level, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error)
            *error = why;
        return false;
    };
    *this = SolverBoard();
    m_count = level.BottleCount();
    if (level.FullBottleCount < 0 || level.EmptyBottleCount < 0 || m_count > kMaxBottles) {
        return fail("the solver takes 0 to 16 bottles, the level has " + std::to_string(m_count));
    }
    if (level.FullBottleCount > static_cast<int>(level.BottleData.size())) {
        return fail("fewer bottle entries than full bottles");
    }
    m_shape = {m_count, level.hasDividingWall};

    std::map<int, int> unitsOfColor;
    for (int i = 0; i < level.FullBottleCount; ++i) {
        const BottleData& data = level.BottleData[i];
        BottleValue& bottle = m_start[i];
        // Stored surface first; the running bottle keeps its bottom layer first.
        for (auto it = data.WaterLayers.rbegin(); it != data.WaterLayers.rend(); ++it) {
            // Amounts are floats; with values such as 2.5 turned away here, the casts to int below
            // are exact.
            if (it->Amount < 1 || it->Amount > 4 || it->Amount != std::floor(it->Amount)) {
                return fail("bottle " + std::to_string(i) +
                            " has a layer that is not 1 to 4 units");
            }
            bottle.Layers.push_back(*it);
            bottle.DestTotalAmount += it->Amount;
            unitsOfColor[it->ColorIndex] += static_cast<int>(it->Amount);
        }
        // Layers that pass one by one can still be too much together, such as 3 and 2.
        if (bottle.DestTotalAmount > kBottleMaxAmount) {
            return fail("bottle " + std::to_string(i) + " holds more than 4 units");
        }
        bottle.bottleType = data.bottleType;
        m_types[i] = data.bottleType;
    }
    // A 4-bit digit has 16 values and 0 marks an empty slot, which leaves 15 for colours.
    if (unitsOfColor.size() > static_cast<size_t>(kMaxColors)) {
        return fail("the solver takes at most 15 colours");
    }
    int code = 0;
    // The map runs in ascending colour index, so colours 3, 7 and 12 get codes 1, 2 and 3 wherever
    // they lie in the level.
    for (auto [colorIndex, units] : unitsOfColor) {
        ++code;
        m_codeOfColorIndex.emplace_back(colorIndex, code);
        m_colorIndexOfCode[code] = colorIndex;
        if (units % kSlots != 0)
            m_colorsFillBottles = false;
        // Full single-coloured bottles are the end, so 8 units of a colour finish as two layers
        // that no merge can remove.
        m_finalLayers += units / kSlots;
        m_bottlesOfCode[code] = static_cast<int8_t>(units / kSlots);
    }

    // Bottles of one kind on one side of the wall are interchangeable; a tap bottle moves
    // together with the bottle it drains into, and only with pairs whose lower bottle is of the
    // same kind (a lock below a tap takes only what the tap gives).
    std::map<int, Group> groups;
    std::array<bool, kMaxBottles> placed{};
    // With a wall and 7 bottles, half is 3: positions 0 to 2 are on side 0 and 3 to 6 on side 1.
    // Without a wall all are on side 0.
    const int half = m_count / 2;
    auto side = [&](int p) { return m_shape.hasDividingWall && p >= half ? 1 : 0; };
    // The signature keeps unlike units apart: the far side adds 10 and a tap pair adds 100, so
    // type value 2 on side 1 gives 12 alone and 112 under a tap. This needs type values below 10.
    auto add = [&](int signature, int first, int second) {
        Group& group = groups[signature];
        group.paired = second >= 0;
        group.first[group.count] = static_cast<int8_t>(first);
        group.second[group.count] = static_cast<int8_t>(second);
        ++group.count;
    };
    for (int p = 0; p < m_count; ++p) {
        if (m_types[p] != BottleType::Tap)
            continue;
        int below = TapTargetIndex(p, m_count);
        // A tap passed over here, with no free bottle below it, is placed as a single bottle by
        // the next loop.
        if (below < 0 || placed[below])
            continue;
        placed[p] = placed[below] = true;
        add(100 + side(p) * 10 + static_cast<int>(m_types[below]), p, below);
    }
    for (int p = 0; p < m_count; ++p) {
        if (!placed[p])
            add(side(p) * 10 + static_cast<int>(m_types[p]), p, -1);
    }
    m_groupOf.fill(kNoGroup);
    for (auto& [signature, group] : groups) {
        // A lone unit has nothing to change places with, so it keeps kNoGroup and Canonical leaves
        // it where it is.
        if (group.count < 2)
            continue;
        for (int u = 0; u < group.count; ++u) {
            // The size before the push_back below is the index this group is about to get.
            m_groupOf[group.first[u]] = static_cast<int8_t>(m_groups.size());
            m_unitOf[group.first[u]] = static_cast<int8_t>(u);
            if (group.paired) {
                m_groupOf[group.second[u]] = static_cast<int8_t>(m_groups.size());
                m_unitOf[group.second[u]] = static_cast<int8_t>(u);
            }
        }
        m_groups.push_back(group);
    }
    for (int p = 0; p < m_count; ++p) {
        m_isTap[p] = m_types[p] == BottleType::Tap;
        m_isLock[p] = m_types[p] == BottleType::Lock;
        m_side[p] = static_cast<int8_t>(side(p));
        m_sideMask[m_side[p]] |= 1u << p;
    }
    return true;
}

// Fills the digits from the bottom layer up: two units of code 1 under one unit of code 2 become
// 0x0211. Units past the fourth slot are dropped.
uint16_t SolverBoard::Code(const BottleValue& bottle) const {
    uint16_t packed = 0;
    int slot = 0;
    for (const WaterLayer& layer : bottle.Layers) {
        const int color = ColorCode(layer.ColorIndex);
        const int units = static_cast<int>(layer.Amount + 0.5f);  // whole units
        for (int u = 0; u < units && slot < kSlots; ++u, ++slot) {
            packed = static_cast<uint16_t>(packed | (color << (4 * slot)));
        }
    }
    return packed;
}

// Lanes beyond the last bottle stay 0, so equal positions are equal word for word and can be
// compared and hashed whole.
SolverBoard::Packed SolverBoard::Pack(const Bottles& bottles) const {
    Packed state{};
    for (int p = 0; p < m_count; ++p)
        SetCode(state, p, Code(bottles[p]));
    return state;
}

// Neighbouring slots of one colour come back as a single layer, so 0x0211 gives a layer of 2 units
// and one of 1. Only the level's own bottles are written, and the cap, which the code does not
// record, is set open.
void SolverBoard::Unpack(const Packed& state, Bottles& bottles) const {
    for (int p = 0; p < m_count; ++p) {
        BottleValue& bottle = bottles[p];
        bottle.Layers.clear();
        bottle.bottleType = m_types[p];
        bottle.capClosed = false;
        const uint16_t code = CodeAt(state, p);
        int units = 0;
        for (int slot = 0; slot < kSlots; ++slot) {
            const int color = (code >> (4 * slot)) & 0xF;
            if (color == 0)
                break;
            ++units;
            const int colorIndex = m_colorIndexOfCode[color];
            if (!bottle.Layers.empty() && bottle.Layers.back().ColorIndex == colorIndex) {
                bottle.Layers.back().Amount += 1;
            } else {
                bottle.Layers.push_back(WaterLayer(1, colorIndex));
            }
        }
        bottle.DestTotalAmount = static_cast<float>(units);
    }
}

// Entry p of the permutation is the position in `state` whose bottle now stands at p, so a move on
// the canonical form can be traced back. For a group at positions 0, 1, 2 with codes 5, 0, 3 the
// result is 0, 3, 5 and the permutation 1, 2, 0.
SolverBoard::Packed SolverBoard::Canonical(const Packed& state, Permutation* permutation) const {
    Packed result = state;
    if (permutation) {
        for (int p = 0; p < kMaxBottles; ++p)
            (*permutation)[p] = static_cast<int8_t>(p);
    }
    struct Keyed {
        uint32_t key;
        int unit;
    };
    std::array<Keyed, kMaxBottles> keys{};
    for (const Group& group : m_groups) {
        const int n = group.count;
        for (int u = 0; u < n; ++u) {
            // The lower bottle of a pair lands in the high half and so decides the order before
            // the tap does. Children builds the same keys; if the two differed, one position could
            // be stored under two forms.
            uint32_t key = CodeAt(state, group.first[u]);
            if (group.paired)
                key |= uint32_t{CodeAt(state, group.second[u])} << 16;
            keys[u] = {key, u};
        }
        // A handful of elements: insertion sort, stable so the permutation is deterministic.
        for (int i = 1; i < n; ++i) {
            Keyed k = keys[i];
            int j = i - 1;
            while (j >= 0 && keys[j].key > k.key) {
                keys[j + 1] = keys[j];
                --j;
            }
            keys[j + 1] = k;
        }
        for (int u = 0; u < n; ++u) {
            const int from = keys[u].unit;
            SetCode(result, group.first[u], static_cast<uint16_t>(keys[u].key & 0xFFFF));
            if (group.paired)
                SetCode(result, group.second[u], static_cast<uint16_t>(keys[u].key >> 16));
            if (permutation) {
                (*permutation)[group.first[u]] = group.first[from];
                if (group.paired)
                    (*permutation)[group.second[u]] = group.second[from];
            }
        }
    }
    return result;
}

// A pour or a tap removes at most one layer, by joining it to one of its own colour.
int SolverBoard::LayersToMerge(const Packed& state) const {
    const auto& facts = AllCodeFacts();
    int layers = 0;
    for (int p = 0; p < m_count; ++p)
        layers += facts[CodeAt(state, p)].layers;
    return layers - m_finalLayers;
}

// Counts the layers lying on others plus the bottles that start with a colour beyond the number it
// can fill. Two bottles of 0x2211, with 4 units of each colour, have 2 layers above and one extra
// bottom for colour 1, giving 3, while the merge count gives only 2. Children derives the same
// terms from the parent, so the two must change together.
int SolverBoard::Estimate(const Packed& state) const {
    const auto& facts = AllCodeFacts();
    std::array<int8_t, kMaxColors + 1> bottoms{};
    int layers = 0;
    int above = 0;
    for (int p = 0; p < m_count; ++p) {
        const uint16_t code = CodeAt(state, p);
        // An empty bottle has 0 layers and would wrongly take one off `above`.
        if (code == 0)
            continue;
        const CodeFacts& f = facts[code];
        layers += f.layers;
        above += f.layers - 1;
        // A tap's bottom layer can leave from below, so it does not tie the bottle to its colour.
        if (!m_isTap[p])
            ++bottoms[f.bottom];
    }
    int extraBottoms = 0;
    for (int c = 1; c <= kMaxColors; ++c)
        extraBottoms += std::max(0, bottoms[c] - m_bottlesOfCode[c]);
    // The merge count can be the larger one on boards with taps.
    return std::max(above + extraBottoms, layers - m_finalLayers);
}

// Lists the moves by source, pours before the tap, in real board positions. Unlike Children it
// keeps moves that lead to equivalent positions.
void SolverBoard::LegalMoves(const Bottles& bottles, std::vector<SolverMove>& moves) const {
    moves.clear();
    // Which bottles can be tapped at all and which can take liquid, asked once per bottle rather
    // than once per pair: the pair loop is the solver's inner loop.
    std::array<bool, kMaxBottles> touchable{};
    std::array<bool, kMaxBottles> hasRoom{};
    for (int p = 0; p < m_count; ++p) {
        touchable[p] = CanTouch(bottles[p]);
        hasRoom[p] = touchable[p] && !bottles[p].IsFull();
    }
    for (int s = 0; s < m_count; ++s) {
        const BottleValue& source = bottles[s];
        if (!touchable[s] || source.IsEmpty())
            continue;
        for (int t = 0; t < m_count; ++t) {
            if (t == s || !hasRoom[t])
                continue;
            const BottleValue& target = bottles[t];
            if (!CanMove(source, s, target, t, m_shape))
                continue;
            const WaterLayer layer = source.TopLayer();
            moves.push_back(
                {s, t, false, static_cast<int>(PourAmount(layer, target)), layer.ColorIndex});
        }
        // A tap bottle may pour from its surface as well, so this move comes on top of the pours
        // above.
        if (source.bottleType != BottleType::Tap)
            continue;
        const int below = TapTargetIndex(s, m_count);
        if (below < 0 || !CanTap(source, bottles[below]))
            continue;
        const WaterLayer layer = source.BottomLayer();
        moves.push_back({s, below, true, static_cast<int>(PourAmount(layer, bottles[below])),
                         layer.ColorIndex});
    }
}

// Checks nothing itself: the move must be legal for these bottles and carry its amount, which
// moves taken straight from the search's path have as 0.
void SolverBoard::Play(Bottles& bottles, const SolverMove& move) {
    BottleValue& source = bottles[move.source];
    BottleValue& target = bottles[move.target];
    if (move.isTap) {
        ApplyTap(source, target, static_cast<float>(move.amount));
    } else {
        ApplyPour(source, target, static_cast<float>(move.amount));
    }
}

}  // namespace decant
