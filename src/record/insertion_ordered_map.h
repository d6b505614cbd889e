#pragma once

#include <algorithm>
#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace decant {

// A small map that keeps its keys in the order they were first added. The record file lists the
// reward flags in that order, so a sorted or hashed map would rewrite files differently.
template <class K, class V>
class InsertionOrderedMap {
public:
    using value_type = std::pair<K, V>;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    // The value of `key`, added with a default value when missing.
    V& operator[](const K& key) {
        if (V* value = Find(key))
            return *value;
        m_index.emplace(key, m_entries.size());
        return m_entries.emplace_back(key, V{}).second;
    }

    // Hashed: a record file from outside may list tens of thousands of keys, which a linear
    // search per key would take seconds to read.
    V* Find(const K& key) {
        auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : &m_entries[it->second].second;
    }
    const V* Find(const K& key) const { return const_cast<InsertionOrderedMap*>(this)->Find(key); }
    bool ContainsKey(const K& key) const { return Find(key) != nullptr; }

    size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    void clear() {
        m_entries.clear();
        m_index.clear();
    }
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }

    bool operator==(const InsertionOrderedMap& other) const { return m_entries == other.m_entries; }

private:
    std::vector<value_type> m_entries;
    std::unordered_map<K, size_t> m_index;  // key -> position in m_entries
};

}  // namespace decant
