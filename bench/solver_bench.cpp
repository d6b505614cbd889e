// The solver over every level of the committed level database, on one core: the whole set, and
// each list's slowest level with its time and state count as counters.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "puzzle/puzzle_database.h"
#include "puzzle/solver.h"
#include "engine/file_io.h"

namespace {

namespace fs = std::filesystem;

const decant::PuzzleDatabase& Database() {
    static const decant::PuzzleDatabase database = [] {
        // The committed asset beside this source; DECANT_ASSETS_DIR points elsewhere.
        fs::path file =
            fs::path(__FILE__).parent_path() / ".." / "assets" / "data" / "PuzzleDatabase.json";
        if (const char* assets = std::getenv("DECANT_ASSETS_DIR")) {
            file = fs::path(assets) / "data" / "PuzzleDatabase.json";
        }
        auto text = engine::ReadWholeFile(file);
        if (!text)
            throw std::runtime_error("cannot read " + file.string());
        return nlohmann::json::parse(*text).get<decant::PuzzleDatabase>();
    }();
    return database;
}

void SolveList(benchmark::State& state, const std::vector<decant::LevelData>& levels) {
    double slowest = 0;
    int64_t mostStates = 0;
    for (auto _ : state) {
        for (const auto& level : levels) {
            const auto started = std::chrono::steady_clock::now();
            const auto solution = decant::Solver(level).Solve();
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            if (!solution.solved())
                state.SkipWithError("a level has no solution");
            slowest = std::max(slowest, seconds);
            mostStates = std::max(mostStates, solution.statesExplored);
            benchmark::DoNotOptimize(solution.moves.data());
        }
    }
    state.counters["levels"] = static_cast<double>(levels.size());
    state.counters["slowest_ms"] = slowest * 1000;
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
