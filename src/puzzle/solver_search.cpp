#include "puzzle/solver_search.h"

#include <algorithm>

namespace decant {

SearchOutcome SolverSearch::Run(const Packed& canonicalStart, const SearchOptions& options) {
    m_nodes.clear();
    m_index.clear();
    m_expanded = 0;
    m_pathStates.clear();
    m_pathMoves.clear();

    // A bucket per priority; within a bucket the newest first, which dives towards the goal
    // among equally promising positions.
    std::vector<std::vector<int32_t>> buckets;
    size_t current = 0;
    auto priority = [&](int g, int h) { return options.weightG * g + options.weightH * h; };
    auto push = [&](int32_t node, int f) {
        const auto bucket = static_cast<size_t>(f);
        if (bucket >= buckets.size())
            buckets.resize(bucket + 1);
        buckets[bucket].push_back(node);
        current = std::min(current, bucket);
    };

    bool inserted = false;
    m_index.FindOrInsert(canonicalStart, 0, inserted);
    m_nodes.push_back({canonicalStart, -1, 0, 0, 0, false, false});
    const int startH = m_board.Estimate(canonicalStart);
    if (startH == 0 || (options.alive && options.alive->Contains(canonicalStart))) {
        Trace(0);
        return SearchOutcome::Solved;
    }
    push(0, priority(0, startH));

    SolverBoard::Bottles bottles;
    std::vector<SolverMove> moves;
    while (true) {
        while (current < buckets.size() && buckets[current].empty())
            ++current;
        if (current >= buckets.size())
            return SearchOutcome::Exhausted;
        const int32_t id = buckets[current].back();
        buckets[current].pop_back();
        {
            Node& node = m_nodes[id];
            // Skip entries left behind when a shorter way to the node was found.
            if (node.closed ||
                priority(node.g, m_board.Estimate(node.state)) != static_cast<int>(current)) {
                continue;
            }
            node.closed = true;
        }
        if (++m_expanded > options.budget)
            return SearchOutcome::OutOfBudget;

        const Packed state = m_nodes[id].state;
        const int g = m_nodes[id].g + 1;
        m_board.Unpack(state, bottles);
        m_board.LegalMoves(bottles, moves);
        for (const SolverMove& move : moves) {
            const BottleValue source = bottles[move.source];
            const BottleValue target = bottles[move.target];
            SolverBoard::Play(bottles, move);
            Packed child = state;
            SolverBoard::SetCode(child, move.source, m_board.Code(bottles[move.source]));
            SolverBoard::SetCode(child, move.target, m_board.Code(bottles[move.target]));
            bottles[move.source] = source;
            bottles[move.target] = target;
            child = m_board.Canonical(child);
            if (options.dead && options.dead->Contains(child))
                continue;

            const auto next = static_cast<int32_t>(m_nodes.size());
            int32_t& known = m_index.FindOrInsert(child, next, inserted);
            const auto src = static_cast<int8_t>(move.source);
            const auto dst = static_cast<int8_t>(move.target);
            if (inserted) {
                m_nodes.push_back(
                    {child, id, static_cast<int16_t>(g), src, dst, move.isTap, false});
                const int h = m_board.Estimate(child);
                if (h == 0 || (options.alive && options.alive->Contains(child))) {
                    Trace(next);
                    return SearchOutcome::Solved;
                }
                push(next, priority(g, h));
            } else if (Node& other = m_nodes[known]; !other.closed && g < other.g) {
                other.g = static_cast<int16_t>(g);
                other.parent = id;
                other.source = src;
                other.target = dst;
                other.isTap = move.isTap;
                push(known, priority(g, m_board.Estimate(other.state)));
            }
        }
    }
}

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
