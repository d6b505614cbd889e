// The search's inner loop: the moves of a position worked out on its packed codes, with the
// same verdicts and amounts as the pour rules give on whole bottles, and each child's canonical
// form and estimate derived from the parent's rather than recomputed (the solver tests hold all
// three to the slow forms).
#include <algorithm>
#include <bit>
#include <cstring>

#include "puzzle/solver_codes.h"
#include "puzzle/solver_state.h"

namespace decant {

namespace {

constexpr int kSlots = 4;

constexpr uint16_t KeepLow(uint16_t code, int slots) {
    return static_cast<uint16_t>(code & ((1u << (4 * slots)) - 1));
}

// `units` slots of `color` from slot `from` up.
constexpr uint16_t Run(int color, int from, int units) {
    const uint32_t ones = 0x1111u & ((1u << (4 * units)) - 1);
    return static_cast<uint16_t>((uint32_t(color) * ones) << (4 * from));
}

// Moves the key at `at` to its place in the otherwise sorted `keys`; `other`, an index whose
// key is still the old one, follows the shift. Widens [lo, hi] to the indices it changed.
// Forced inline: it runs once or twice for every child, and called, its reference arguments
// go through memory.
[[gnu::always_inline]] inline void Settle(uint32_t* keys, int n, int at, uint32_t key, int& other,
                                          int& lo, int& hi) {
    int i = at;
    while (i > 0 && keys[i - 1] > key) {
        keys[i] = keys[i - 1];
        if (other == i - 1)
            other = i;
        --i;
    }
    while (i < n - 1 && keys[i + 1] < key) {
        keys[i] = keys[i + 1];
        if (other == i + 1)
            other = i;
        ++i;
    }
    keys[i] = key;
    lo = std::min({lo, at, i});
    hi = std::max({hi, at, i});
}

}  // namespace

int SolverBoard::Children(const Packed& canonical, Child* children) const {
    const auto& facts = AllCodeFacts();
    std::array<uint16_t, kMaxBottles> code{};
    std::array<CodeFacts, kMaxBottles> fact{};
    std::array<bool, kMaxBottles> touchable{};
    for (int p = 0; p < m_count; ++p) {
        code[p] = CodeAt(canonical, p);
        fact[p] = facts[code[p]];
        // A lock is never touched, nor a bottle full of one colour.
        touchable[p] = !m_isLock[p] && !(fact[p].fill == kSlots && fact[p].layers == 1);
    }
    // Bottles with room, by their surface colour (0: empty).
    std::array<uint32_t, kMaxColors + 1> roomByTop{};
    for (int p = 0; p < m_count; ++p) {
        if (touchable[p] && fact[p].fill < kSlots)
            roomByTop[fact[p].top] |= 1u << p;
    }
    // Each group's keys, in order since the position is canonical. Equal bottles of one group
    // lie side by side; `twin` counts the equal ones before a bottle: what a twin does, the
    // first of its kind already did.
    std::array<std::array<uint32_t, kMaxBottles>, kMaxBottles> groupKeys;
    std::array<int8_t, kMaxBottles> twin{};
    for (size_t g = 0; g < m_groups.size(); ++g) {
        const Group& group = m_groups[g];
        for (int u = 0; u < group.count; ++u) {
            uint32_t key = code[group.first[u]];
            if (group.paired)
                key |= uint32_t{code[group.second[u]]} << 16;
            groupKeys[g][u] = key;
            if (!group.paired && u > 0 && key == groupKeys[g][u - 1])
                twin[group.first[u]] = static_cast<int8_t>(twin[group.first[u - 1]] + 1);
        }
    }
    auto singleGroup = [&](int p) {
        return m_groupOf[p] != kNoGroup && !m_groups[m_groupOf[p]].paired;
    };

    // The parent's terms of Estimate; a move changes two bottles' shares of them.
    std::array<int8_t, kMaxColors + 1> bottoms{};
    int layers = 0;
    int above = 0;
    int extraBottoms = 0;
    for (int p = 0; p < m_count; ++p) {
        if (code[p] == 0)
            continue;
        layers += fact[p].layers;
        above += fact[p].layers - 1;
        if (!m_isTap[p])
            ++bottoms[fact[p].bottom];
    }
    for (int c = 1; c <= kMaxColors; ++c)
        extraBottoms += std::max(0, bottoms[c] - m_bottlesOfCode[c]);

    auto estimate = [&](int a, uint16_t newA, int b, uint16_t newB) {
        int childLayers = layers;
        int childAbove = above;
        int childExtra = extraBottoms;
        std::array<int8_t, kMaxColors + 1> childBottoms = bottoms;
        auto change = [&](int p, uint16_t was, uint16_t now) {
            const CodeFacts& before = facts[was];
            const CodeFacts& after = facts[now];
            childLayers += after.layers - before.layers;
            childAbove += (now ? after.layers - 1 : 0) - (was ? before.layers - 1 : 0);
            if (m_isTap[p])
                return;
            if (was) {
                const int c = before.bottom;
                childExtra -= childBottoms[c] > m_bottlesOfCode[c] ? 1 : 0;
                --childBottoms[c];
            }
            if (now) {
                const int c = after.bottom;
                childExtra += childBottoms[c] >= m_bottlesOfCode[c] ? 1 : 0;
                ++childBottoms[c];
            }
        };
        change(a, code[a], newA);
        change(b, code[b], newB);
        return static_cast<int16_t>(std::max(childAbove + childExtra, childLayers - m_finalLayers));
    };

    // The child's position: the two bottles set, each changed group's order restored.
    using Lanes = std::array<uint16_t, kMaxBottles>;
    auto place = [&](Lanes& lanes, int a, uint16_t newA, int b, uint16_t newB) {
        struct Change {
            int group;
            int unit;
            uint32_t key;
        };
        std::array<Change, 2> changes{};
        int changed = 0;
        auto note = [&](int p, uint16_t now) {
            const int g = m_groupOf[p];
            if (g == kNoGroup) {
                lanes[p] = now;
                return;
            }
            const int u = m_unitOf[p];
            Change* entry = nullptr;
            if (changed > 0 && changes[0].group == g && changes[0].unit == u) {
                entry = &changes[0];
            } else {
                entry = &changes[changed++];
                *entry = {g, u, groupKeys[g][u]};
            }
            if (m_groups[g].first[u] == p) {
                entry->key = (entry->key & 0xFFFF0000u) | now;
            } else {
                entry->key = (entry->key & 0xFFFFu) | (uint32_t{now} << 16);
            }
        };
        note(a, newA);
        note(b, newB);
        for (int i = 0; i < changed; ++i) {
            const int g = changes[i].group;
            const bool both = i + 1 < changed && changes[i + 1].group == g;
            const Group& group = m_groups[g];
            std::array<uint32_t, kMaxBottles> keys = groupKeys[g];
            int lo = kMaxBottles;
            int hi = -1;
            int second = both ? changes[i + 1].unit : -1;
            Settle(keys.data(), group.count, changes[i].unit, changes[i].key, second, lo, hi);
            if (both) {
                int none = -1;
                Settle(keys.data(), group.count, second, changes[i + 1].key, none, lo, hi);
                ++i;
            }
            for (int u = lo; u <= hi; ++u) {
                lanes[group.first[u]] = static_cast<uint16_t>(keys[u] & 0xFFFF);
                if (group.paired)
                    lanes[group.second[u]] = static_cast<uint16_t>(keys[u] >> 16);
            }
        }
    };

    int count = 0;
    auto emit = [&](int source, int target, bool isTap, uint16_t sourceCode, uint16_t targetCode) {
        Child& child = children[count++];
        // Built as an array of codes and packed once: setting 16-bit fields of the words one by
        // one chains every write on the one before.
        Lanes lanes = code;
        place(lanes, source, sourceCode, target, targetCode);
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(child.state.data(), lanes.data(), sizeof(lanes));
        } else {
            for (int p = 0; p < kMaxBottles; ++p)
                SetCode(child.state, p, lanes[p]);
        }
        child.estimate = estimate(source, sourceCode, target, targetCode);
        child.source = static_cast<int8_t>(source);
        child.target = static_cast<int8_t>(target);
        child.isTap = isTap;
    };

    for (int s = 0; s < m_count; ++s) {
        const CodeFacts& from = fact[s];
        if (!touchable[s] || from.fill == 0 || twin[s] > 0)
            continue;
        const bool sourceSingle = singleGroup(s);
        uint32_t targets =
            (roomByTop[from.top] | roomByTop[0]) & m_sideMask[m_side[s]] & ~(1u << s);
        for (; targets != 0; targets &= targets - 1) {
            const int t = std::countr_zero(targets);
            const CodeFacts& to = fact[t];
            if (twin[t] > 0) {
                // Another bottle like t comes first, unless that one is the source itself.
                const bool sourceIsTheTwin =
                    twin[t] == 1 && m_groupOf[s] == m_groupOf[t] && code[s] == code[t];
                if (!sourceIsTheTwin)
                    continue;
            }
            // One colour moved whole into an empty bottle of its own group: the same position.
            if (from.layers == 1 && to.fill == 0 && sourceSingle && m_groupOf[s] == m_groupOf[t]) {
                continue;
            }
            const int amount = std::min<int>(from.topRun, kSlots - to.fill);
            emit(s, t, false, KeepLow(code[s], from.fill - amount),
                 static_cast<uint16_t>(code[t] | Run(from.top, to.fill, amount)));
        }
        if (!m_isTap[s])
            continue;
        const int below = TapTargetIndex(s, m_count);
        if (below < 0 || below == s)
            continue;
        const CodeFacts& to = fact[below];
        if (to.fill == kSlots || (to.fill != 0 && to.top != from.bottom))
            continue;
        const int amount = std::min<int>(from.bottomRun, kSlots - to.fill);
        emit(s, below, true, static_cast<uint16_t>(code[s] >> (4 * amount)),
             static_cast<uint16_t>(code[below] | Run(from.bottom, to.fill, amount)));
    }
    return count;
}

}  // namespace decant
