#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "puzzle/solver_state.h"
#include "puzzle/solver_table.h"

namespace decant {

// Paused: Step used up the states it was given; another Step carries on where it stopped.
enum class SearchOutcome : int { Solved, Exhausted, OutOfBudget, Paused };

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

    // The whole search at once: Begin, then Step until it ends.
    SearchOutcome Run(const Packed& canonicalStart, const SearchOptions& options);
    // The search in pieces, so a caller can spread it over frames or stop it between two: Begin
    // sets it up (Solved when the start already is), Step expands at most `maxStates` more
    // positions. The pieces expand exactly the positions Run would, in the same order.
    SearchOutcome Begin(const Packed& canonicalStart, const SearchOptions& options);
    SearchOutcome Step(int64_t maxStates);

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
    int Priority(int g, int h) const { return m_options.weightG * g + m_options.weightH * h; }
    void Push(int32_t node, int f);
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
    SearchOptions m_options;
    // A bucket per priority; within a bucket the newest first, which dives towards the goal
    // among equally promising positions.
    std::vector<std::vector<int32_t>> m_buckets;
    size_t m_current = 0;
    std::optional<SearchOutcome> m_ended;  // once the search has ended, how
};

// A path's moves (each in the positions of the canonical arrangement it was played on) replayed
// from the board's own starting arrangement: the moves in board positions.
std::vector<SolverMove> SolverBoardMoves(const SolverBoard& board,
                                         const std::vector<SolverMove>& canonicalMoves);

}  // namespace decant
