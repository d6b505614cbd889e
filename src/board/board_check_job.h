#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "puzzle/dead_end_check.h"
#include "puzzle/solve_run.h"

namespace decant {

// One search over one position of the board: whether it can still be won, or the hint's
// solution. The board's main thread makes it; a worker or the main thread's frames step it.
enum class BoardCheckJobKind { DeadEnd, Hint };

struct BoardCheckJob {
    using Kind = BoardCheckJobKind;

    BoardCheckJob(Kind kind, uint64_t key, const LevelData& position, bool considerExtraBottle,
                  int64_t deadEndStates, SolverLimits hintLimits);

    // Expands at most `maxStates` positions; true once the answer is final. Marks `done`.
    bool Step(int64_t maxStates);

    const Kind kind;
    const uint64_t key;  // the board position it answers for
    std::unique_ptr<DeadEndCheck> deadEnd;
    std::unique_ptr<SolveRun> hint;
    // Set by the main thread when the board has moved on; the worker drops the job.
    std::atomic<bool> cancelled{false};
    // Set by whoever stepped the job to its end; the answer is read after seeing it.
    std::atomic<bool> done{false};
    // States expanded so far, as the answer counts them; kept after every step.
    std::atomic<int64_t> progress{0};
    int frames = 0;  // frames the main thread has seen it live (including its first)

    // The states the answer took (once done).
    int64_t StatesExplored() const;
};

// A worker thread that steps jobs one after another, a slice at a time, and drops a job whose
// cancel flag it sees between two slices. Jobs are shared with the main thread, which reads a
// job's answer once its `done` flag is set.
class BoardCheckWorker {
public:
    // States a slice expands between two looks at the cancel flag.
    static constexpr int64_t kSliceStates = 2048;

    BoardCheckWorker();
    // Stops after the slice under way; unanswered jobs are dropped.
    ~BoardCheckWorker();
    BoardCheckWorker(const BoardCheckWorker&) = delete;
    BoardCheckWorker& operator=(const BoardCheckWorker&) = delete;

    void Post(std::shared_ptr<BoardCheckJob> job);
    // Blocks until `job` is done or has got past `states` (the worker keeps it going).
    void WaitPast(const BoardCheckJob& job, int64_t states);

private:
    void Run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_progressed;
    std::deque<std::shared_ptr<BoardCheckJob>> m_queue;
    bool m_stop = false;
    std::thread m_thread;  // last: it starts once the members above exist
};

}  // namespace decant
