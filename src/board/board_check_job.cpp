/*
 * Runs one board search in slices and hands its answer from the worker thread to the main thread.
 * Posted jobs wait in a mutex-guarded queue; the worker takes the oldest and steps it until it
 * finishes or is cancelled. Progress and completion travel through atomics, with a condition
 * variable to wake a waiting frame.
 */
#include "board/board_check_job.h"

namespace decant {

BoardCheckJob::BoardCheckJob(Kind kind, uint64_t key, const LevelData& position,
                             bool considerExtraBottle, int64_t deadEndStates,
                             SolverLimits hintLimits)
    : kind(kind), key(key) {
    // Exactly one of the two searches is created; the other pointer stays null, and later calls
    // choose by testing `deadEnd`.
    if (kind == Kind::DeadEnd)
        deadEnd = std::make_unique<DeadEndCheck>(position, considerExtraBottle, deadEndStates);
    else
        hint = std::make_unique<SolveRun>(position, hintLimits);
}

int64_t BoardCheckJob::StatesExplored() const {
    return deadEnd ? deadEnd->Report().statesExplored : hint->StatesExplored();
}

bool BoardCheckJob::Step(int64_t maxStates) {
    const bool finished = deadEnd ? deadEnd->Step(maxStates) : hint->Step(maxStates);
    progress.store(StatesExplored(), std::memory_order_relaxed);
    // Release order publishes the search's results, so a thread that loads `done` with acquire may
    // read them.
    if (finished)
        done.store(true, std::memory_order_release);
    return finished;
}

BoardCheckWorker::BoardCheckWorker() : m_thread([this] { Run(); }) {}

BoardCheckWorker::~BoardCheckWorker() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void BoardCheckWorker::Post(std::shared_ptr<BoardCheckJob> job) {
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(job));
    }
    m_wake.notify_one();
}

void BoardCheckWorker::WaitPast(const BoardCheckJob& job, int64_t states) {
    std::unique_lock lock(m_mutex);
    m_progressed.wait(lock, [&] {
        // Strictly more: at exactly `states` an unfinished job might still end there and be due
        // this frame.
        return m_stop || job.done.load(std::memory_order_acquire) ||
               job.progress.load(std::memory_order_relaxed) > states;
    });
}

void BoardCheckWorker::Run() {
    while (true) {
        std::shared_ptr<BoardCheckJob> job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
            if (m_stop)
                return;
            job = std::move(m_queue.front());
            m_queue.pop_front();
        }
        while (!job->cancelled.load(std::memory_order_relaxed)) {
            const bool finished = job->Step(kSliceStates);
            {
                // Taking the lock keeps the notify from falling between a waiter's test and its
                // sleep.
                std::lock_guard lock(m_mutex);
                if (m_stop)
                    return;
            }
            m_progressed.notify_all();
            if (finished)
                break;
        }
    }
}

}  // namespace decant
