// The search's inner loop: the moves of a position worked out on its packed codes, with the
// same verdicts and amounts as the pour rules give on whole bottles (the solver tests hold the
// two to each other).
#include <algorithm>
#include <bit>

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

}  // namespace

void SolverBoard::SortGroup(Packed& state, const Group& group) const {
    std::array<uint32_t, kMaxBottles> keys;
    const int n = group.count;
    for (int u = 0; u < n; ++u) {
        uint32_t key = CodeAt(state, group.first[u]);
        if (group.paired)
            key |= uint32_t{CodeAt(state, group.second[u])} << 16;
        keys[u] = key;
    }
    // The group was in order before the move changed one or two of its members.
    for (int i = 1; i < n; ++i) {
        const uint32_t k = keys[i];
        int j = i - 1;
        while (j >= 0 && keys[j] > k) {
            keys[j + 1] = keys[j];
            --j;
        }
        keys[j + 1] = k;
    }
    for (int u = 0; u < n; ++u) {
        SetCode(state, group.first[u], static_cast<uint16_t>(keys[u] & 0xFFFF));
        if (group.paired)
            SetCode(state, group.second[u], static_cast<uint16_t>(keys[u] >> 16));
    }
}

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
    // Equal bottles of one group lie side by side in a canonical position. `twin` counts the
    // equal ones before a bottle: what a twin does, the first of its kind already did.
    std::array<int8_t, kMaxBottles> twin{};
    for (const Group& group : m_groups) {
        if (group.paired)
            continue;
        for (int u = 1; u < group.count; ++u) {
            const int p = group.first[u];
            const int q = group.first[u - 1];
            if (code[p] == code[q])
                twin[p] = static_cast<int8_t>(twin[q] + 1);
        }
    }
    auto singleGroup = [&](int p) {
        return m_groupOf[p] != kNoGroup && !m_groups[m_groupOf[p]].paired;
    };

    int count = 0;
    auto emit = [&](int source, int target, bool isTap, uint16_t sourceCode,
                    uint16_t targetCode) {
        Child& child = children[count++];
        child.state = canonical;
        SetCode(child.state, source, sourceCode);
        SetCode(child.state, target, targetCode);
        const int8_t a = m_groupOf[source];
        const int8_t b = m_groupOf[target];
        if (a != kNoGroup)
            SortGroup(child.state, m_groups[a]);
        if (b != kNoGroup && b != a)
            SortGroup(child.state, m_groups[b]);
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
            if (from.layers == 1 && to.fill == 0 && sourceSingle &&
                m_groupOf[s] == m_groupOf[t]) {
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
