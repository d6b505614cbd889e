#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "puzzle/dead_end_check.h"
#include "puzzle/solver.h"

namespace decant {

struct BoardCheckJob;
enum class BoardCheckJobKind;
class BoardCheckWorker;

// How the searches run: on a worker thread (desktop), or in slices of a bounded number of
// states on the main thread's frames (the browser build, which has no threads, and any run that
// must be reproducible frame by frame).
enum class BoardCheckMode { Thread, Slices };

// Budgets, in states, so a verdict does not depend on the machine (GameDefine.json).
struct BoardCheckBudgets {
    int64_t deadEndStates = 120'000;  // each of the two searches of a dead-end check
    SolverLimits hint{150'000, 600'000, 0};
    int64_t statesPerFrame = 2'000;  // sliced mode
};

// The move a hint shows, or why there is none.
struct HintAnswer {
    SolveStatus status = SolveStatus::OutOfBudget;
    std::optional<SolverMove> move;  // the first move of the solution, when solved
    bool shortest = false;
};

// Watches the board between moves: once it is at rest after a change it checks, in the
// background, whether the board can still be won (and whether one more bottle would save it),
// and on request finds the next move of a shortest solution. A change of the board (a move, an
// undo, a restart, a new level) cancels what was under way for the old position; an answer is
// only ever given for the position the board shows now. Owned by the board.
class BoardCheck {
public:
    explicit BoardCheck(BoardCheckMode mode);
    ~BoardCheck();
    BoardCheck(const BoardCheck&) = delete;
    BoardCheck& operator=(const BoardCheck&) = delete;

    BoardCheckMode mode() const { return m_mode; }
    void SetBudgets(const BoardCheckBudgets& budgets) { m_budgets = budgets; }
    const BoardCheckBudgets& budgets() const { return m_budgets; }
    // Off: no dead-end checks are started (the player turned the warning off); hints still run.
    void SetWatching(bool on);
    bool watching() const { return m_watching; }

    // Once a frame: `position` is the board now, `atRest` whether it stands still, `build` the
    // board's build (a new level or restart begins one). `extraBottleOffered`: the player may
    // still add a bottle.
    void Update(const std::vector<BottleValue>& position, bool hasDividingWall, uint32_t build,
                bool atRest, bool extraBottleOffered);

    // The board was built again (a new level, a restart): what was known or under way is for a
    // board that is gone, so nothing is answered until Update sees the new one.
    void Forget();

    // The dead-end verdict for the board as it stands now; Pending while unknown or moving.
    DeadEndReport Verdict() const;
    // Starts a hint search for the board as it stands (once per position).
    void RequestHint();
    // The hint for the board as it stands, once found.
    std::optional<HintAnswer> Hint() const;
    bool HintPending() const;

    // Searches started and cancelled so far (for tests and the log).
    int started() const { return m_started; }
    int cancelled() const { return m_cancelled; }

private:
    void Cancel(std::shared_ptr<BoardCheckJob>& job);
    void Start(std::shared_ptr<BoardCheckJob>& job, BoardCheckJobKind kind);
    bool Answered(const std::shared_ptr<BoardCheckJob>& job) const;
    void StepSlices();
    // The states a job may have used by now at the sliced pace.
    int64_t PaceStates(const BoardCheckJob& job) const;

    BoardCheckMode m_mode;
    BoardCheckBudgets m_budgets;
    bool m_watching = true;
    std::unique_ptr<BoardCheckWorker> m_worker;  // Thread mode only

    // The position the board shows and its key; a change of either makes a new key.
    std::vector<BottleValue> m_position;
    bool m_wall = false;
    uint32_t m_build = 0;
    bool m_atRest = false;
    bool m_extraBottleOffered = false;
    uint64_t m_key = 0;
    bool m_hintWanted = false;  // asked for this position

    std::shared_ptr<BoardCheckJob> m_deadEnd;
    std::shared_ptr<BoardCheckJob> m_hint;
    int m_started = 0;
    int m_cancelled = 0;
};

}  // namespace decant
