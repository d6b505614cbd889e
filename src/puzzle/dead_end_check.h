#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "puzzle/level_data.h"
#include "puzzle/solver_state.h"

namespace decant {

class SolverSearch;

// A running board as a level of its own: every bottle as it stands (true colours, hidden or
// not), its kind, the wall. With `extraBottle` one more empty bottle after the others, as the
// extra-bottle help adds it.
LevelData PositionAsLevel(std::span<const BottleValue> bottles, bool hasDividingWall,
                          bool extraBottle = false);

// What a search proved about a board.
enum class BoardVerdict {
    Pending,   // not yet decided
    Winnable,  // a way to the end was found
    Lost,      // every position reachable was searched and none is solved
    Unknown,   // the budget ran out first, or the solver cannot hold the board
};

struct DeadEndReport {
    BoardVerdict verdict = BoardVerdict::Pending;
    // Only when Lost and the extra bottle was to be considered: Winnable when one more empty
    // bottle would save the board, Lost when not even that, Unknown when undecided.
    BoardVerdict withExtraBottle = BoardVerdict::Unknown;
    int64_t statesExplored = 0;
};

// Whether a board can still be won, in pieces: first the board as it stands; when that is lost
// and `considerExtraBottle`, the board with one more empty bottle. Each search has `budget`
// states; a verdict of Lost means the search exhausted every reachable position, so it is never
// a guess. The search dives (heaviest estimate), which finds a way out soonest; an exhausted
// search has visited the same positions whatever its order.
class DeadEndCheck {
public:
    DeadEndCheck(const LevelData& position, bool considerExtraBottle, int64_t budget);
    ~DeadEndCheck();
    DeadEndCheck(const DeadEndCheck&) = delete;
    DeadEndCheck& operator=(const DeadEndCheck&) = delete;

    // Expands at most `maxStates` positions (at least one); true once the report is final.
    bool Step(int64_t maxStates);
    bool Done() const { return m_done; }
    const DeadEndReport& Report() const { return m_report; }

private:
    // Loads `level` and begins its search; false when it is already decided (`verdict` set).
    bool Begin(const LevelData& level, BoardVerdict& verdict);

    LevelData m_withBottle;
    bool m_considerExtraBottle;
    int64_t m_budget;
    SolverBoard m_board;
    std::unique_ptr<SolverSearch> m_search;
    int m_stage = 0;  // 0: the board as it stands; 1: with the extra bottle
    bool m_done = false;
    DeadEndReport m_report;
};

}  // namespace decant
