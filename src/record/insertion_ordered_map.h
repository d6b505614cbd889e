#pragma once

#include <algorithm>
#include <cstddef>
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
        return m_entries.emplace_back(key, V{}).second;
    }

    V* Find(const K& key) {
        auto it = std::find_if(m_entries.begin(), m_entries.end(),
                               [&](const value_type& entry) { return entry.first == key; });
        return it == m_entries.end() ? nullptr : &it->second;
    }
    const V* Find(const K& key) const { return const_cast<InsertionOrderedMap*>(this)->Find(key); }
    bool ContainsKey(const K& key) const { return Find(key) != nullptr; }

    size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    void clear() { m_entries.clear(); }
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }

    bool operator==(const InsertionOrderedMap&) const = default;

private:
    std::vector<value_type> m_entries;
};

}  // namespace decant
