#include "puzzle/solver_table.h"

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
    uint64_t h = 0x9e3779b97f4a7c15ULL;
    for (uint64_t word : key)
        h = Mix(h ^ word);
    return h;
}

void SolverTable::clear() {
    m_keys.clear();
    m_values.clear();
    m_size = 0;
}

const int32_t* SolverTable::Find(const Packed& key) const {
    if (m_values.empty())
        return nullptr;
    const size_t mask = m_values.size() - 1;
    for (size_t slot = Hash(key) & mask;; slot = (slot + 1) & mask) {
        if (m_values[slot] == kFree)
            return nullptr;
        if (Same(m_keys[slot], key))
            return &m_values[slot];
    }
}

int32_t& SolverTable::FindOrInsert(const Packed& key, int32_t value, bool& inserted) {
    // Keep the load at most one half, so probe runs stay short.
    if ((m_size + 1) * 2 > m_values.size())
        Grow();
    const size_t mask = m_values.size() - 1;
    size_t slot = Hash(key) & mask;
    for (;; slot = (slot + 1) & mask) {
        if (m_values[slot] == kFree)
            break;
        if (Same(m_keys[slot], key)) {
            inserted = false;
            return m_values[slot];
        }
    }
    m_keys[slot] = key;
    m_values[slot] = value;
    ++m_size;
    inserted = true;
    return m_values[slot];
}

void SolverTable::Grow() {
    std::vector<Packed> keys = std::move(m_keys);
    std::vector<int32_t> values = std::move(m_values);
    const size_t slots = values.empty() ? kInitialSlots : values.size() * 2;
    m_keys.assign(slots, Packed{});
    m_values.assign(slots, kFree);
    const size_t mask = slots - 1;
    for (size_t i = 0; i < values.size(); ++i) {
        if (values[i] == kFree)
            continue;
        size_t slot = Hash(keys[i]) & mask;
        while (m_values[slot] != kFree)
            slot = (slot + 1) & mask;
        m_keys[slot] = keys[i];
        m_values[slot] = values[i];
    }
}

}  // namespace decant
