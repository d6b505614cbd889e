/*
 * Turns a running position into a level and finds out, a slice at a time, whether it can still be
 * won. The constructor starts a search through Begin, and repeated calls of Step carry it on until
 * the report is final. A lost board can lead to a second search with one more empty bottle, which
 * takes over the same m_board and m_search.
 */
#include "puzzle/dead_end_check.h"

#include <algorithm>

#include "puzzle/solver_search.h"

namespace decant {

// Empty bottles are counted as full ones without layers, so each bottle keeps its position: 7
// bottles, 2 of them empty, give FullBottleCount 7 and 7 entries.
LevelData PositionAsLevel(std::span<const BottleValue> bottles, bool hasDividingWall,
                          bool extraBottle) {
    LevelData level;
    level.FullBottleCount = static_cast<int>(bottles.size());
    level.EmptyBottleCount = extraBottle ? 1 : 0;
    level.hasDividingWall = hasDividingWall;
    for (const BottleValue& bottle : bottles) {
        BottleData data;
        data.bottleType = bottle.bottleType;
        // Stored surface first.
        for (int i = bottle.Layers.size() - 1; i >= 0; --i)
            data.WaterLayers.push_back(bottle.Layers[i]);
        level.BottleData.push_back(std::move(data));
    }
    return level;
}

DeadEndCheck::DeadEndCheck(const LevelData& position, bool considerExtraBottle, int64_t budget)
    : m_considerExtraBottle(considerExtraBottle), m_budget(std::max<int64_t>(1, budget)) {
    if (considerExtraBottle) {
        m_withBottle = position;
        m_withBottle.EmptyBottleCount += 1;
    }
    BoardVerdict verdict = BoardVerdict::Pending;
    if (!Begin(position, verdict)) {
        m_report.verdict = verdict;
        // A board lost before any search (colours that cannot fill bottles) stays lost with
        // another bottle too.
        m_done = true;
        if (verdict == BoardVerdict::Lost && considerExtraBottle)
            m_report.withExtraBottle = BoardVerdict::Lost;
    }
}

// Defined here, where SolverSearch is a complete type, as the unique_ptr needs in order to delete
// it.
DeadEndCheck::~DeadEndCheck() = default;

bool DeadEndCheck::Begin(const LevelData& level, BoardVerdict& verdict) {
    if (!m_board.Load(level, nullptr)) {
        verdict = BoardVerdict::Unknown;
        return false;
    }
    if (!m_board.ColorsFillWholeBottles()) {
        verdict = BoardVerdict::Lost;
        return false;
    }
    m_search = std::make_unique<SolverSearch>(m_board);
    SearchOptions options;
    options.weightG = 0;
    options.weightH = 1;
    options.budget = m_budget;
    const SearchOutcome begun =
        m_search->Begin(m_board.Canonical(m_board.Pack(m_board.StartBottles())), options);
    if (begun == SearchOutcome::Solved) {
        verdict = BoardVerdict::Winnable;
        return false;
    }
    return true;
}

bool DeadEndCheck::Step(int64_t maxStates) {
    // m_search is null when the constructor settled the verdict before creating one, so this
    // return has to come first.
    if (m_done)
        return true;
    const int64_t before = m_search->Expanded();
    const SearchOutcome outcome = m_search->Step(std::max<int64_t>(1, maxStates));
    // Both counts are cut at the budget, so an overshoot is not reported: with a budget of 100,
    // going from 90 to 105 adds 10.
    m_report.statesExplored +=
        std::min(m_search->Expanded(), m_budget) - std::min(before, m_budget);
    if (outcome == SearchOutcome::Paused)
        return false;
    const BoardVerdict verdict = outcome == SearchOutcome::Solved      ? BoardVerdict::Winnable
                                 : outcome == SearchOutcome::Exhausted ? BoardVerdict::Lost
                                                                       : BoardVerdict::Unknown;
    if (m_stage == 1) {
        m_report.withExtraBottle = verdict;
        m_done = true;
        return true;
    }
    m_report.verdict = verdict;
    // Only a proven loss leads to the second search; otherwise withExtraBottle keeps its default,
    // Unknown.
    if (verdict != BoardVerdict::Lost || !m_considerExtraBottle) {
        m_done = true;
        return true;
    }
    m_stage = 1;
    BoardVerdict early = BoardVerdict::Pending;
    // The search of the board as it stands refers to m_board; it is done with, so both go.
    m_search.reset();
    // When this search does begin, Step returns false and the next call carries it on.
    if (!Begin(m_withBottle, early)) {
        m_report.withExtraBottle = early;
        m_done = true;
    }
    return m_done;
}

}  // namespace decant
