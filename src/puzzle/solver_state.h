#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "puzzle/level_data.h"
#include "puzzle/pour_rules.h"

namespace decant {

// One move as the player makes it: board positions, and whether it drained the source's tap.
struct SolverMove {
    int source = 0;
    int target = 0;
    bool isTap = false;
    int amount = 0;
    int colorIndex = 0;
    bool operator==(const SolverMove&) const = default;
};

// The position of a level as the solver keeps it: each bottle packed into 16 bits (four unit
// slots from the bottom, a 4-bit colour code per slot, 0 for empty), the whole board in 256 bits.
class SolverBoard {
public:
    static constexpr int kMaxBottles = 16;
    static constexpr int kMaxColors = 15;
    using Packed = std::array<uint64_t, 4>;
    using Bottles = std::array<BottleValue, kMaxBottles>;
    using Permutation = std::array<int8_t, kMaxBottles>;

    // Fails (false, with the reason in `error`) for boards the packing cannot hold: more than 16
    // bottles or 15 colours, layers that are not whole units, bottles above 4 units.
    bool Load(const LevelData& level, std::string* error);

    int Count() const { return m_count; }
    BoardShape Shape() const { return m_shape; }
    // Colour totals that are not multiples of a bottle can never be sorted.
    bool ColorsFillWholeBottles() const { return m_colorsFillBottles; }

    // The level's starting bottles, as the board loads them (surface-first lists reversed).
    const Bottles& StartBottles() const { return m_start; }

    uint16_t Code(const BottleValue& bottle) const;
    Packed Pack(const Bottles& bottles) const;
    void Unpack(const Packed& state, Bottles& bottles) const;
    static uint16_t CodeAt(const Packed& state, int position) {
        const auto p = static_cast<unsigned>(position);
        return static_cast<uint16_t>(state[p / 4] >> (16 * (p % 4)));
    }
    static void SetCode(Packed& state, int position, uint16_t code) {
        const auto p = static_cast<unsigned>(position);
        const unsigned shift = 16 * (p % 4);
        uint64_t& word = state[p / 4];
        word = (word & ~(uint64_t{0xFFFF} << shift)) | (uint64_t{code} << shift);
    }

    // Interchangeable bottles sorted, so equivalent positions share one key. `permutation`, when
    // given, receives for each canonical position the position it was taken from.
    Packed Canonical(const Packed& state, Permutation* permutation = nullptr) const;

    // Layers still to be merged: every move merges at most one layer, so this never overestimates
    // the moves left; 0 exactly on a solved board.
    int LayersToMerge(const Packed& state) const;
    bool IsSolved(const Packed& state) const { return LayersToMerge(state) == 0; }
    // A tighter lower bound on the moves left, 0 exactly on a solved board: a move takes one
    // layer off one bottle, so every layer above a bottom must leave once; and the bottom layers
    // of a colour that lies at the bottom of more bottles than it fills must leave too, except in
    // tap bottles, whose bottom can drain without a layer above it moving.
    int Estimate(const Packed& state) const;

    // The moves the board accepts, through the board's own pour rules.
    void LegalMoves(const Bottles& bottles, std::vector<SolverMove>& moves) const;
    // `move` played on `bottles` in place.
    static void Play(Bottles& bottles, const SolverMove& move);

    // A position one move on from a canonical one, itself canonical, with the move in the
    // positions of the position it was played on.
    struct Child {
        Packed state;
        int16_t estimate;  // Estimate(state)
        int8_t source;
        int8_t target;
        bool isTap;
    };
    static constexpr int kMaxChildren = kMaxBottles * kMaxBottles;
    // The positions `canonical` leads to, in the order of LegalMoves, computed on the packed
    // codes alone. Moves whose position an earlier move of the list already reaches, or that
    // lead back to `canonical` itself, are left out: to a search they are no-ops. Returns the
    // count written to `children`.
    int Children(const Packed& canonical, Child* children) const;

private:
    // Interchangeable units, by position ascending; a tap bottle and the bottle below it form
    // one unit (`second` is -1 for a single bottle).
    struct Group {
        int count = 0;
        bool paired = false;
        std::array<int8_t, kMaxBottles> first{};
        std::array<int8_t, kMaxBottles> second{};
    };
    static constexpr int8_t kNoGroup = -1;

    int ColorCode(int colorIndex) const;

    int m_count = 0;
    BoardShape m_shape;
    std::array<BottleType, kMaxBottles> m_types{};
    std::array<int, kMaxColors + 1> m_colorIndexOfCode{};
    std::vector<std::pair<int, int>> m_codeOfColorIndex;  // (colour index, code), few entries
    std::vector<Group> m_groups;
    std::array<int8_t, kMaxBottles> m_groupOf{};  // kNoGroup for a bottle like no other
    std::array<int8_t, kMaxBottles> m_unitOf{};   // its unit within the group
    std::array<bool, kMaxBottles> m_isTap{};
    std::array<bool, kMaxBottles> m_isLock{};
    std::array<int8_t, kMaxBottles> m_side{};  // 0, or 1 beyond the wall
    std::array<uint32_t, 2> m_sideMask{};      // the positions on each side, one bit each
    int m_finalLayers = 0;
    std::array<int8_t, kMaxColors + 1> m_bottlesOfCode{};  // full bottles each colour fills
    bool m_colorsFillBottles = true;
    Bottles m_start{};
};

}  // namespace decant
