#pragma once

#include <cstdint>
#include <memory>

#include "puzzle/solver.h"

namespace decant {

class SolverSearch;
enum class SearchOutcome : int;

// Solver::Solve in pieces: the same phases over the same positions, spread over as many Step
// calls as the caller likes (a frame's share, a worker's slice between two looks at a cancel
// flag). The result does not depend on how the work was cut.
class SolveRun {
public:
    SolveRun(const LevelData& level, SolverLimits limits);
    ~SolveRun();
    SolveRun(const SolveRun&) = delete;
    SolveRun& operator=(const SolveRun&) = delete;

    // Expands at most `maxStates` positions (at least one); true once the result is final.
    bool Step(int64_t maxStates);
    bool Done() const { return m_done; }
    // Final once Done.
    const Solution& Result() const { return m_result; }
    // Counted as Result().statesExplored counts them, so far.
    int64_t StatesExplored() const;

private:
    // Starts the phase `m_phase` or, past the last, ends out of budget; true when it ended.
    bool BeginPhase();
    // Records how the running phase ended; true when the run is over.
    bool EndPhase(SearchOutcome outcome);

    SolverLimits m_limits;
    SolverBoard m_board;
    std::unique_ptr<SolverSearch> m_search;
    SolverBoard::Packed m_start{};
    size_t m_phase = 0;
    bool m_phaseRunning = false;
    bool m_done = false;
    Solution m_result;
};

}  // namespace decant
