// The dead-end check over the boards play passes through: every board on the way of the
// solver's solution of every level of the committed database (the moves the autoplay taps), and
// every board one other move off that way (where a player's losing move lands). Counters: the
// states and milliseconds of a whole check (the desktop's worker runs it at once) at the median,
// the 99th percentile and the slowest, how many were proved lost; and for the browser build's
// sliced mode, the frames a verdict takes at the tuning's states per frame (60 is one second)
// and the 95th percentile of one frame's slice in milliseconds.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "puzzle/dead_end_check.h"
#include "puzzle/game_define.h"
#include "puzzle/solver.h"
#include "puzzle/solver_state.h"
#include "solver_bench_data.h"

namespace {

using namespace decant;
using solver_bench::Percentile;

struct Board {
    LevelData position;
    bool extraBottle;
};

// Every level's boards along its solution and one move off it.
std::vector<Board> BoardsOfPlay(bool offThePath) {
    const PuzzleDatabase& db = solver_bench::Database();
    std::vector<const LevelData*> levels;
    for (const auto* list : {&db.LevelData, &db.ChallengeLevelData, &db.NormalChallengeLevelData})
        for (const LevelData& level : *list)
            levels.push_back(&level);
    std::vector<Board> boards;
    for (const LevelData* level : levels) {
        SolverBoard board;
        if (!board.Load(*level, nullptr))
            continue;
        const Solution solution = Solver(*level).Solve();
        // The main page offers the extra bottle on neither tap nor wall levels.
        const bool extra = level->playType != PlayType::Tap && !level->hasDividingWall;
        SolverBoard::Bottles bottles = board.StartBottles();
        auto add = [&](const SolverBoard::Bottles& at) {
            std::vector<BottleValue> values(at.begin(), at.begin() + board.Count());
            if (!IsBoardDone(values))
                boards.push_back({PositionAsLevel(values, level->hasDividingWall), extra});
        };
        for (const SolverMove& move : solution.moves) {
            if (offThePath) {
                std::vector<SolverMove> legal;
                board.LegalMoves(bottles, legal);
                for (const SolverMove& other : legal) {
                    if (other == move)
                        continue;
                    SolverBoard::Bottles next = bottles;
                    SolverBoard::Play(next, other);
                    add(next);
                }
            } else {
                add(bottles);
            }
            SolverBoard::Play(bottles, move);
        }
    }
    return boards;
}

void CheckBoards(benchmark::State& state, bool offThePath) {
    const std::vector<Board> boards = BoardsOfPlay(offThePath);
    const GameDefine define;
    const int64_t budget = define.deadEndCheckStates;
    const int64_t perFrame = define.checkStatesPerFrame;
    std::vector<double> ms, states, frames, sliceMs;
    int lost = 0, unknown = 0;
    for (auto _ : state) {
        ms.clear();
        states.clear();
        frames.clear();
        sliceMs.clear();
        lost = unknown = 0;
        for (const Board& board : boards) {
            const double started = solver_bench::ThreadSeconds();
            DeadEndCheck whole(board.position, board.extraBottle, budget);
            while (!whole.Step(budget * 2 + 2)) {
            }
            ms.push_back((solver_bench::ThreadSeconds() - started) * 1000);
            const DeadEndReport& report = whole.Report();
            states.push_back(double(report.statesExplored));
            lost += report.verdict == BoardVerdict::Lost ? 1 : 0;
            unknown += report.verdict == BoardVerdict::Unknown ? 1 : 0;

            // The sliced mode: one Step of the frame's share per frame.
            DeadEndCheck sliced(board.position, board.extraBottle, budget);
            int frameCount = 0;
            bool done = sliced.Done();
            while (!done) {
                ++frameCount;
                const double sliceStarted = solver_bench::ThreadSeconds();
                int64_t left = perFrame;
                while (left > 0 && !done) {
                    const int64_t before = sliced.Report().statesExplored;
                    done = sliced.Step(left);
                    left -= std::max<int64_t>(1, sliced.Report().statesExplored - before);
                }
                sliceMs.push_back((solver_bench::ThreadSeconds() - sliceStarted) * 1000);
            }
            frames.push_back(frameCount);
        }
    }
    state.counters["boards"] = double(boards.size());
    state.counters["lost"] = lost;
    state.counters["undecided"] = unknown;
    state.counters["p50_states"] = Percentile(states, 0.50);
    state.counters["p99_states"] = Percentile(states, 0.99);
    state.counters["max_states"] = Percentile(states, 1.0);
    state.counters["p50_ms"] = Percentile(ms, 0.50);
    state.counters["p99_ms"] = Percentile(ms, 0.99);
    state.counters["slowest_ms"] = Percentile(ms, 1.0);
    state.counters["max_frames"] = Percentile(frames, 1.0);
    state.counters["p95_slice_ms"] = Percentile(sliceMs, 0.95);
    state.counters["max_slice_ms"] = Percentile(sliceMs, 1.0);
}

void BM_DeadEndCheck(benchmark::State& state) {
    CheckBoards(state, false);
}
void BM_DeadEndCheckOffThePath(benchmark::State& state) {
    CheckBoards(state, true);
}

}  // namespace

BENCHMARK(BM_DeadEndCheck)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_DeadEndCheckOffThePath)->Unit(benchmark::kMillisecond)->Iterations(1);
