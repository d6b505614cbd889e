#include "board/board_check.h"

#include <algorithm>

#include "board/board_check_job.h"
#include "engine/log.h"

namespace decant {

namespace {

// The parts of a bottle a search reads, and the amount a pour under way is heading for: a pour's
// start changes the latter at once, so a search of the old position is dropped at the first
// frame of the move.
bool SamePosition(const std::vector<BottleValue>& a, const std::vector<BottleValue>& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].Layers != b[i].Layers || a[i].bottleType != b[i].bottleType ||
            a[i].DestTotalAmount != b[i].DestTotalAmount) {
            return false;
        }
    }
    return true;
}

}  // namespace

BoardCheck::BoardCheck(BoardCheckMode mode) : m_mode(mode) {
#ifdef __EMSCRIPTEN__
    m_mode = BoardCheckMode::Slices;  // no threads in the browser build
#endif
    if (m_mode == BoardCheckMode::Thread)
        m_worker = std::make_unique<BoardCheckWorker>();
}

BoardCheck::~BoardCheck() {
    Cancel(m_deadEnd);
    Cancel(m_hint);
}

void BoardCheck::SetWatching(bool on) {
    m_watching = on;
    if (!on)
        Cancel(m_deadEnd);
}

void BoardCheck::Cancel(std::shared_ptr<BoardCheckJob>& job) {
    if (!job)
        return;
    job->cancelled.store(true, std::memory_order_relaxed);
    // Counted when the answer had not been given yet, whether or not the worker had it.
    if (!job->done.load(std::memory_order_acquire) || PaceStates(*job) < job->StatesExplored())
        ++m_cancelled;
    job.reset();
}

void BoardCheck::Update(const std::vector<BottleValue>& position, bool hasDividingWall,
                        uint32_t build, bool atRest, bool extraBottleOffered) {
    if (build != m_build || hasDividingWall != m_wall ||
        extraBottleOffered != m_extraBottleOffered || !SamePosition(position, m_position)) {
        ++m_key;
        m_position = position;
        m_wall = hasDividingWall;
        m_build = build;
        m_extraBottleOffered = extraBottleOffered;
        m_hintWanted = false;
        Cancel(m_deadEnd);
        Cancel(m_hint);
    }
    m_atRest = atRest;
    const bool worthChecking = atRest && !m_position.empty() && !IsBoardDone(m_position);
    if (worthChecking && m_watching && !m_deadEnd)
        Start(m_deadEnd, BoardCheckJob::Kind::DeadEnd);
    if (worthChecking && m_hintWanted && !m_hint)
        Start(m_hint, BoardCheckJob::Kind::Hint);
    if (m_mode == BoardCheckMode::Slices)
        StepSlices();
    for (BoardCheckJob* job : {m_hint.get(), m_deadEnd.get()}) {
        if (!job)
            continue;
        ++job->frames;
        // An answer shows on the frame its states would have taken at the sliced pace, so a run
        // plays out the same frame by frame on any machine; the worker is nearly always ahead,
        // and the frame waits for it only when it is not.
        if (m_worker && !job->done.load(std::memory_order_acquire))
            m_worker->WaitPast(*job, PaceStates(*job));
    }
}

int64_t BoardCheck::PaceStates(const BoardCheckJob& job) const {
    return int64_t(job.frames) * std::max<int64_t>(1, m_budgets.statesPerFrame);
}

void BoardCheck::Start(std::shared_ptr<BoardCheckJob>& job, BoardCheckJob::Kind kind) {
    const LevelData level = PositionAsLevel(m_position, m_wall);
    job = std::make_shared<BoardCheckJob>(kind, m_key, level, m_extraBottleOffered,
                                          m_budgets.deadEndStates, m_budgets.hint);
    ++m_started;
    if (m_worker)
        m_worker->Post(job);
}

void BoardCheck::StepSlices() {
    int64_t left = std::max<int64_t>(1, m_budgets.statesPerFrame);
    // The hint first: a player is waiting for it.
    for (BoardCheckJob* job : {m_hint.get(), m_deadEnd.get()}) {
        // Counted in the states the answer counts, so an answer takes as many frames here as
        // the pace gives a worker's.
        int idle = 0;
        while (job && left > 0 && !job->done.load(std::memory_order_relaxed) && idle < 3) {
            const int64_t before = job->StatesExplored();
            job->Step(left);
            const int64_t used = job->StatesExplored() - before;
            idle = used > 0 ? 0 : idle + 1;  // a phase that ends between two states
            left -= used;
        }
    }
}

bool BoardCheck::Answered(const std::shared_ptr<BoardCheckJob>& job) const {
    return job && job->key == m_key && m_atRest && job->done.load(std::memory_order_acquire) &&
           PaceStates(*job) >= job->StatesExplored();
}

void BoardCheck::Forget() {
    ++m_key;
    m_position.clear();
    m_hintWanted = false;
    Cancel(m_deadEnd);
    Cancel(m_hint);
}

DeadEndReport BoardCheck::Verdict() const {
    if (!Answered(m_deadEnd))
        return {};
    return m_deadEnd->deadEnd->Report();
}

void BoardCheck::RequestHint() {
    m_hintWanted = true;
}

bool BoardCheck::HintPending() const {
    return m_hintWanted && !Answered(m_hint);
}

std::optional<HintAnswer> BoardCheck::Hint() const {
    if (!Answered(m_hint))
        return std::nullopt;
    const Solution& solution = m_hint->hint->Result();
    HintAnswer answer;
    answer.status = solution.status;
    answer.shortest = solution.shortest;
    if (solution.solved() && !solution.moves.empty())
        answer.move = solution.moves.front();
    return answer;
}

}  // namespace decant
