#pragma once

#include <cstdint>
#include <vector>

#include "puzzle/solver_state.h"

namespace decant {

// Open-addressing map from a packed board to a non-negative int, for the solver's millions of
// look-ups: no node allocation, one probe sequence per query.
class SolverTable {
public:
    using Packed = SolverBoard::Packed;

    // The value stored under `key`; when the key is new, `value` is stored and `inserted` set.
    int32_t& FindOrInsert(const Packed& key, int32_t value, bool& inserted);
    // Null when absent.
    const int32_t* Find(const Packed& key) const;
    bool Contains(const Packed& key) const { return Find(key) != nullptr; }
    size_t size() const { return m_size; }
    void clear();

    static uint64_t Hash(const Packed& key);

private:
    static constexpr int32_t kFree = -1;
    void Grow();

    // Key and value side by side, so a probe touches one cache line; the hash is kept too,
    // which rejects most other keys in one comparison and spares growing a rehash.
    struct Slot {
        Packed key;
        uint32_t hash;
        int32_t value;
    };
    std::vector<Slot> m_slots;
    size_t m_size = 0;
};

}  // namespace decant
