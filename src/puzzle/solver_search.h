#pragma once

#include <cstdint>
#include <vector>

#include "puzzle/solver_state.h"
#include "puzzle/solver_table.h"

namespace decant {

enum class SearchOutcome { Solved, Exhausted, OutOfBudget };

struct SearchOptions {
    // Order of the open list: weightG * moves so far + weightH * layers left to merge. 1 and 1 is
    // A* (shortest solutions); a heavier estimate finds longer solutions much sooner.
    int weightG = 1;
    int weightH = 1;
    int64_t budget = 0;                  // states expanded at most
    const SolverTable* dead = nullptr;   // known unsolvable: never entered
    const SolverTable* alive = nullptr;  // known solvable: reaching one counts as solved
};

// Best-first search over canonical positions.
class SolverSearch {
public:
    using Packed = SolverBoard::Packed;

    explicit SolverSearch(const SolverBoard& board) : m_board(board) {}

    SearchOutcome Run(const Packed& canonicalStart, const SearchOptions& options);

    int64_t Expanded() const { return m_expanded; }
    // After Solved: the canonical positions from the start to the end, and the moves between
    // them, each in the positions of the canonical arrangement it was played on.
    const std::vector<Packed>& PathStates() const { return m_pathStates; }
    const std::vector<SolverMove>& PathMoves() const { return m_pathMoves; }
    // Every position the search stored.
    template <class F>
    void ForEachState(F f) const {
        for (const Node& node : m_nodes)
            f(node.state);
    }

private:
    struct Node {
        Packed state;
        int32_t parent;
        int16_t g;
        int16_t h;  // the board's estimate of the moves left
        int8_t source;
        int8_t target;
        bool isTap;
        bool closed;
    };

    void Trace(int32_t node);
    // The node holding `state` (of hash `hash`); when there is none, `next` is recorded for it
    // and `inserted` set, and the caller adds that node at once. The index keeps a load of at
    // most one half (the caller grows it first), so probe runs stay short.
    int32_t FindOrAdd(const Packed& state, uint32_t hash, int32_t next, bool& inserted);
    void GrowIndex();

    // The search's own index: open addressing over node ids, each position kept once, in its
    // node. Eight bytes a slot keep the index of a large search in cache.
    struct IndexSlot {
        uint32_t hash;
        int32_t node;  // kFree when empty
    };
    static constexpr int32_t kFree = -1;
    static constexpr size_t kNodesReserved = size_t{1} << 16;

    const SolverBoard& m_board;
    std::vector<Node> m_nodes;
    std::vector<IndexSlot> m_index;
    size_t m_indexed = 0;
    int64_t m_expanded = 0;
    std::vector<Packed> m_pathStates;
    std::vector<SolverMove> m_pathMoves;
    std::vector<SolverBoard::Child> m_children;
    std::vector<uint32_t> m_hashes;  // of each child
};

}  // namespace decant
