/*
 * Solves a level as a series of searches that can be paused between any two calls of Step. The
 * constructor settles levels that need no search; otherwise Step opens a phase, feeds it states
 * and lets EndPhase either finish the run or move on to the next phase. The phase index, the
 * running flag and the done flag carry the state from call to call.
 */
#include "puzzle/solve_run.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "puzzle/solver_search.h"

namespace decant {

namespace {

struct Phase {
    int weightG;
    int weightH;
    int64_t budget;
};

// Exact first; then estimates weighted ever more heavily, each finding a longer solution faster
// than the one before.
std::array<Phase, 4> Phases(const SolverLimits& limits) {
    // With the default limits rest is 1,850,000, shared as 462,500, 462,500 and 925,000. The last
    // phase also takes what the division by four drops. When exactStates exceeds totalStates, rest
    // is 0 and only the exact phase remains.
    const int64_t rest = std::max<int64_t>(0, limits.totalStates - limits.exactStates);
    return {{
        {1, 1, limits.exactStates},
        {2, 3, rest / 4},
        {1, 3, rest / 4},
        {0, 1, rest - 2 * (rest / 4)},
    }};
}

}  // namespace

SolveRun::SolveRun(const LevelData& level, SolverLimits limits) : m_limits(limits) {
    if (!m_board.Load(level, &m_result.error)) {
        m_result.status = SolveStatus::InvalidLevel;
        m_done = true;
        return;
    }
    if (!m_board.ColorsFillWholeBottles()) {
        m_result.status = SolveStatus::Unsolvable;
        m_done = true;
        return;
    }
    m_start = m_board.Canonical(m_board.Pack(m_board.StartBottles()));
    m_search = std::make_unique<SolverSearch>(m_board);
}

// Defined here because deleting the search needs the complete SolverSearch, which the header only
// declares.
SolveRun::~SolveRun() = default;

bool SolveRun::BeginPhase() {
    const auto phases = Phases(m_limits);
    // A phase without a budget is skipped. With exactStates at 0 the run starts at phase 1, so its
    // solution is never marked shortest.
    while (m_phase < phases.size() && phases[m_phase].budget <= 0)
        ++m_phase;
    if (m_phase >= phases.size()) {
        m_result.status = SolveStatus::OutOfBudget;
        m_done = true;
        return true;
    }
    const Phase& phase = phases[m_phase];
    SearchOptions options;
    options.weightG = phase.weightG;
    options.weightH = phase.weightH;
    options.budget = phase.budget;
    m_phaseRunning = true;
    // Begin may already settle the phase, so its outcome takes the same path as one from Step.
    return EndPhase(m_search->Begin(m_start, options));
}

bool SolveRun::EndPhase(SearchOutcome outcome) {
    if (outcome == SearchOutcome::Paused)
        return false;
    const int64_t budget = Phases(m_limits)[m_phase].budget;
    m_result.statesExplored += std::min(m_search->Expanded(), budget);
    m_phaseRunning = false;
    // Running out of positions proves there is no solution whatever the weights, so later phases
    // are not tried.
    if (outcome == SearchOutcome::Exhausted) {
        m_result.status = SolveStatus::Unsolvable;
        m_done = true;
    } else if (outcome == SearchOutcome::Solved) {
        m_result.status = SolveStatus::Solved;
        m_result.shortest = m_phase == 0;
        m_result.moves = SolverBoardMoves(m_board, m_search->PathMoves());
        m_done = true;
    } else {
        ++m_phase;
    }
    return m_done;
}

int64_t SolveRun::StatesExplored() const {
    if (!m_phaseRunning)
        return m_result.statesExplored;
    // EndPhase adds the same capped count and clears the flag, so no phase is counted twice.
    return m_result.statesExplored +
           std::min(m_search->Expanded(), Phases(m_limits)[m_phase].budget);
}

bool SolveRun::Step(int64_t maxStates) {
    int64_t left = std::max<int64_t>(1, maxStates);
    while (!m_done && left > 0) {
        if (!m_phaseRunning) {
            if (BeginPhase())
                break;
            // The phase ended inside BeginPhase without finishing the run; go round again to open
            // the next one.
            if (!m_phaseRunning)
                continue;
        }
        const int64_t before = m_search->Expanded();
        const SearchOutcome outcome = m_search->Step(left);
        // Charge at least one state, so that a search step which expands nothing still brings the
        // loop to its end.
        left -= std::max<int64_t>(1, m_search->Expanded() - before);
        EndPhase(outcome);
    }
    return m_done;
}

}  // namespace decant
