/*
 * Runs a resumable best-first search over canonical board positions. Begin resets the state and
 * opens the start node. Step repeatedly takes the newest entry of the lowest non-empty bucket,
 * expands it through the board's Children, and looks each child up in the hash index to add a node
 * or shorten the way to a known one. Nodes live in one growing array and refer to each other by
 * index, so parents, buckets and index slots stay valid when it reallocates. Begin must come
 * before Step, and the board and the option tables must outlive the search.
 */
#include "puzzle/solver_search.h"

#include <algorithm>

namespace decant {

namespace {

// Four words compared inline; std::array's operator== goes through memcmp.
inline bool SameState(const SolverBoard::Packed& a, const SolverBoard::Packed& b) {
    return ((a[0] ^ b[0]) | (a[1] ^ b[1]) | (a[2] ^ b[2]) | (a[3] ^ b[3])) == 0;
}

}  // namespace

SearchOutcome SolverSearch::Run(const Packed& canonicalStart, const SearchOptions& options) {
    const SearchOutcome begun = Begin(canonicalStart, options);
    // With more states than the budget allows, Step can't return Paused, so Run gives a final
    // outcome.
    return begun == SearchOutcome::Paused ? Step(options.budget + 1) : begun;
}

// Keeps the rule that every bucket below m_current is empty. An entry may rank below the bucket
// being worked on: a push to 7 while at 9 sets m_current back to 7. `f` must not be negative, as
// it becomes an index.
void SolverSearch::Push(int32_t node, int f) {
    const auto bucket = static_cast<size_t>(f);
    if (bucket >= m_buckets.size())
        m_buckets.resize(bucket + 1);
    m_buckets[bucket].push_back(node);
    m_current = std::min(m_current, bucket);
}

SearchOutcome SolverSearch::Begin(const Packed& canonicalStart, const SearchOptions& options) {
    m_options = options;
    m_nodes.clear();
    // Room for a large search from the start: growing copies every node, and pages reserved but
    // never reached cost nothing.
    m_nodes.reserve(kNodesReserved);
    m_index.clear();
    m_indexed = 0;
    m_expanded = 0;
    m_pathStates.clear();
    m_pathMoves.clear();
    for (auto& bucket : m_buckets)
        bucket.clear();
    m_current = 0;
    m_ended.reset();

    bool inserted = false;
    GrowIndex();
    // Records id 0 before the node exists, which works because the index is empty and no stored
    // state is compared; the push_back below must then create node 0.
    FindOrAdd(canonicalStart, static_cast<uint32_t>(SolverTable::Hash(canonicalStart)), 0,
              inserted);
    const int startH = m_board.Estimate(canonicalStart);
    m_nodes.push_back({canonicalStart, -1, 0, static_cast<int16_t>(startH), 0, 0, false, false});
    if (startH == 0 || (options.alive && options.alive->Contains(canonicalStart))) {
        Trace(0);
        m_ended = SearchOutcome::Solved;
        return *m_ended;
    }
    Push(0, Priority(0, startH));
    m_children.resize(SolverBoard::kMaxChildren);
    m_hashes.resize(SolverBoard::kMaxChildren);
    return SearchOutcome::Paused;
}

SearchOutcome SolverSearch::Step(int64_t maxStates) {
    if (m_ended)
        return *m_ended;
    const SearchOptions& options = m_options;
    const int64_t stopAt = m_expanded + maxStates;
    auto end = [this](SearchOutcome outcome) {
        m_ended = outcome;
        return outcome;
    };
    while (true) {
        while (m_current < m_buckets.size() && m_buckets[m_current].empty())
            ++m_current;
        if (m_current >= m_buckets.size())
            return end(SearchOutcome::Exhausted);
        // Checked before the pop, so a pause loses no entry. Once the budget is spent it no longer
        // pauses: with a budget of 100 and steps of 50, the first call pauses at 50, and the
        // second goes on past 100 until a live 101st entry gives OutOfBudget or the buckets run
        // dry.
        if (m_expanded >= stopAt && m_expanded < options.budget)
            return SearchOutcome::Paused;
        const int32_t id = m_buckets[m_current].back();
        m_buckets[m_current].pop_back();
        {
            Node& node = m_nodes[id];
            // Skip entries left behind when a shorter way to the node was found.
            if (node.closed || Priority(node.g, node.h) != static_cast<int>(m_current))
                continue;
            node.closed = true;
        }
        if (++m_expanded > options.budget)
            return end(SearchOutcome::OutOfBudget);

        const int g = m_nodes[id].g + 1;
        const int count = m_board.Children(m_nodes[id].state, m_children.data());
        // Room for every child first, so the slots fetched ahead stay where they are; the
        // look-ups then find their cache lines loaded.
        while ((m_indexed + static_cast<size_t>(count)) * 2 > m_index.size())
            GrowIndex();
        // Taken after the growth, since the mask depends on the table size: 500 entries and 13
        // children need 1026 slots, so 1024 becomes 2048.
        const size_t mask = m_index.size() - 1;
        for (int c = 0; c < count; ++c) {
            m_hashes[c] = static_cast<uint32_t>(SolverTable::Hash(m_children[c].state));
            __builtin_prefetch(&m_index[m_hashes[c] & mask]);
        }
        for (int c = 0; c < count; ++c) {
            const SolverBoard::Child& child = m_children[c];
            if (options.dead && options.dead->Contains(child.state))
                continue;

            const auto next = static_cast<int32_t>(m_nodes.size());
            bool inserted = false;
            const int32_t known = FindOrAdd(child.state, m_hashes[c], next, inserted);
            if (inserted) {
                const int h = child.estimate;
                m_nodes.push_back({child.state, id, static_cast<int16_t>(g),
                                   static_cast<int16_t>(h), child.source, child.target, child.isTap,
                                   false});
                if (h == 0 || (options.alive && options.alive->Contains(child.state))) {
                    Trace(next);
                    return end(SearchOutcome::Solved);
                }
                Push(next, Priority(g, h));
            } else if (Node& other = m_nodes[known]; !other.closed && g < other.g) {
                // A shorter way to an open node: h depends on the position alone and stays. With
                // weights 1 and h 3, g going from 5 to 4 adds an entry in bucket 7; the one in
                // bucket 8 is skipped later.
                other.g = static_cast<int16_t>(g);
                other.parent = id;
                other.source = child.source;
                other.target = child.target;
                other.isTap = child.isTap;
                Push(known, Priority(g, other.h));
            }
        }
    }
}

// Linear probing, which ends because the half load leaves free slots. The stored hash spares most
// visits to the nodes, but different positions can share 32 bits, so the states decide.
int32_t SolverSearch::FindOrAdd(const Packed& state, uint32_t hash, int32_t next, bool& inserted) {
    const size_t mask = m_index.size() - 1;
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        IndexSlot& at = m_index[slot];
        if (at.node == kFree) {
            at = {hash, next};
            ++m_indexed;
            inserted = true;
            return next;
        }
        if (at.hash == hash && SameState(m_nodes[at.node].state, state)) {
            inserted = false;
            return at.node;
        }
    }
}

// Doubles the table, keeping its size a power of two as the masks require. Entries are distinct
// and carry their hashes, so they are placed again without reading a node.
void SolverSearch::GrowIndex() {
    std::vector<IndexSlot> old = std::move(m_index);
    const size_t slots = old.empty() ? 1024 : old.size() * 2;
    m_index.assign(slots, IndexSlot{0, kFree});
    const size_t mask = slots - 1;
    for (const IndexSlot& entry : old) {
        if (entry.node == kFree)
            continue;
        size_t slot = entry.hash & mask;
        while (m_index[slot].node != kFree)
            slot = (slot + 1) & mask;
        m_index[slot] = entry;
    }
}

// Follows parents back to the start, whose parent is -1, then reverses both lists. The start adds
// a state but no move, so k moves come with k + 1 states.
void SolverSearch::Trace(int32_t node) {
    for (int32_t at = node; at >= 0; at = m_nodes[at].parent) {
        const Node& n = m_nodes[at];
        m_pathStates.push_back(n.state);
        if (n.parent >= 0)
            m_pathMoves.push_back({n.source, n.target, n.isTap, 0, 0});
    }
    std::reverse(m_pathStates.begin(), m_pathStates.end());
    std::reverse(m_pathMoves.begin(), m_pathMoves.end());
}

}  // namespace decant
