// The solver over every level of the committed level database, on one core: the whole set and
// each list, with the median, 99th percentile and slowest time per level as counters.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/file_io.h"
#include "puzzle/puzzle_database.h"
#include "puzzle/solver.h"
#include "solver_bench_data.h"

namespace {

using solver_bench::Database;
using solver_bench::Percentile;
using solver_bench::ThreadSeconds;

// Each level is solved `kRepeats` times and keeps its median, so one busy moment of the shared
// machine does not pass for a slow level; the spread over levels is then what the counters show.
constexpr int kRepeats = 3;

void SolveList(benchmark::State& state, const std::vector<decant::LevelData>& levels) {
    std::vector<double> perLevel(levels.size());
    std::vector<double> cpuPerLevel(levels.size());
    int64_t mostStates = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < levels.size(); ++i) {
            std::array<double, kRepeats> runs{};
            std::array<double, kRepeats> cpuRuns{};
            for (int r = 0; r < kRepeats; ++r) {
                double& run = runs[r];
                const double cpuStarted = ThreadSeconds();
                const auto started = std::chrono::steady_clock::now();
                const auto solution = decant::Solver(levels[i]).Solve();
                run = std::chrono::duration<double>(std::chrono::steady_clock::now() - started)
                          .count();
                cpuRuns[r] = ThreadSeconds() - cpuStarted;
                if (!solution.solved())
                    state.SkipWithError("a level has no solution");
                mostStates = std::max(mostStates, solution.statesExplored);
                benchmark::DoNotOptimize(solution.moves.data());
            }
            std::sort(runs.begin(), runs.end());
            perLevel[i] = runs[kRepeats / 2] * 1000;
            std::sort(cpuRuns.begin(), cpuRuns.end());
            cpuPerLevel[i] = cpuRuns[kRepeats / 2] * 1000;
        }
    }
    state.counters["levels"] = static_cast<double>(levels.size());
    state.counters["p50_ms"] = Percentile(perLevel, 0.50);
    state.counters["p99_ms"] = Percentile(perLevel, 0.99);
    state.counters["slowest_ms"] = Percentile(perLevel, 1.0);
    state.counters["over_10ms"] = static_cast<double>(
        std::count_if(perLevel.begin(), perLevel.end(), [](double ms) { return ms > 10; }));
    state.counters["p99_cpu_ms"] = Percentile(cpuPerLevel, 0.99);
    state.counters["slowest_cpu_ms"] = Percentile(cpuPerLevel, 1.0);
    state.counters["most_states"] = static_cast<double>(mostStates);
}

void BM_SolveOrdinaryLevels(benchmark::State& state) {
    SolveList(state, Database().LevelData);
}
void BM_SolveChallengeLevels(benchmark::State& state) {
    SolveList(state, Database().ChallengeLevelData);
}
void BM_SolveNormalChallengeLevels(benchmark::State& state) {
    SolveList(state, Database().NormalChallengeLevelData);
}

void BM_SolveAllLevels(benchmark::State& state) {
    const auto& db = Database();
    std::vector<decant::LevelData> all = db.LevelData;
    all.insert(all.end(), db.ChallengeLevelData.begin(), db.ChallengeLevelData.end());
    all.insert(all.end(), db.NormalChallengeLevelData.begin(), db.NormalChallengeLevelData.end());
    SolveList(state, all);
}

// The first-move analysis that grades a level, over the ordinary list.
void BM_AnalyseOrdinaryOpenings(benchmark::State& state) {
    for (auto _ : state) {
        for (const auto& level : Database().LevelData) {
            benchmark::DoNotOptimize(decant::Solver(level).AnalyseFirstMoves().deadEnds);
        }
    }
}

}  // namespace

BENCHMARK(BM_SolveAllLevels)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SolveOrdinaryLevels)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SolveChallengeLevels)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SolveNormalChallengeLevels)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_AnalyseOrdinaryOpenings)->Unit(benchmark::kMillisecond)->Iterations(1);
