#include "puzzle/solver_table.h"

#include <bit>

namespace decant {

namespace {

uint64_t Mix(uint64_t x) {
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    x ^= x >> 31;
    return x;
}

constexpr size_t kInitialSlots = 1024;

// Four words compared inline; std::array's operator== goes through memcmp.
inline bool Same(const SolverTable::Packed& a, const SolverTable::Packed& b) {
    return ((a[0] ^ b[0]) | (a[1] ^ b[1]) | (a[2] ^ b[2]) | (a[3] ^ b[3])) == 0;
}

}  // namespace

uint64_t SolverTable::Hash(const Packed& key) {
    // Each word through its own odd multiplier and rotation, one full mix of the sum: boards of
    // up to four bottles fill the first word only, and collide no more than larger ones.
    const uint64_t h = key[0] * 0x9e3779b97f4a7c15ULL +
                       std::rotl(key[1] * 0xc2b2ae3d27d4eb4fULL, 17) +
                       std::rotl(key[2] * 0x165667b19e3779f9ULL, 31) +
                       std::rotl(key[3] * 0xd6e8feb86659fd93ULL, 47);
    return Mix(h);
}

void SolverTable::clear() {
    m_slots.clear();
    m_size = 0;
}

const int32_t* SolverTable::Find(const Packed& key) const {
    if (m_slots.empty())
        return nullptr;
    const size_t mask = m_slots.size() - 1;
    const auto hash = static_cast<uint32_t>(Hash(key));
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const Slot& at = m_slots[slot];
        if (at.value == kFree)
            return nullptr;
        if (at.hash == hash && Same(at.key, key))
            return &at.value;
    }
}

int32_t& SolverTable::FindOrInsert(const Packed& key, int32_t value, bool& inserted) {
    // Keep the load at most one half, so probe runs stay short.
    if ((m_size + 1) * 2 > m_slots.size())
        Grow();
    const size_t mask = m_slots.size() - 1;
    const auto hash = static_cast<uint32_t>(Hash(key));
    size_t slot = hash & mask;
    for (;; slot = (slot + 1) & mask) {
        Slot& at = m_slots[slot];
        if (at.value == kFree)
            break;
        if (at.hash == hash && Same(at.key, key)) {
            inserted = false;
            return at.value;
        }
    }
    m_slots[slot] = {key, hash, value};
    ++m_size;
    inserted = true;
    return m_slots[slot].value;
}

void SolverTable::Grow() {
    std::vector<Slot> old = std::move(m_slots);
    const size_t slots = old.empty() ? kInitialSlots : old.size() * 2;
    // Slot indices come from the kept 32 bits: a table never reaches 2^32 slots.
    m_slots.assign(slots, Slot{Packed{}, 0, kFree});
    const size_t mask = slots - 1;
    for (const Slot& entry : old) {
        if (entry.value == kFree)
            continue;
        size_t slot = entry.hash & mask;
        while (m_slots[slot].value != kFree)
            slot = (slot + 1) & mask;
        m_slots[slot] = entry;
    }
}

}  // namespace decant
