// The player record's Save() (cipher, Base64, write to a temporary file, flush to disk, rename)
// and Load() (read, decode, fill) of a typical mid-game record, on local disk; and the level
// database's load from the build's assets as start-up runs it, beside the JSON tree parse the
// tools still use. Their peak heap: `heaptrack build/bench/decant_bench
// --benchmark_filter=BM_DatabaseLoad` (or BM_DatabaseTreeParse), "peak heap memory consumption".
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "bench_assets.h"
#include "board/game_content.h"
#include "engine/assets.h"
#include "engine/file_io.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/scene.h"
#include "puzzle/puzzle_database.h"
#include "record/record_manager.h"

namespace {

namespace fs = std::filesystem;

class RecordOnDisk {
public:
    RecordOnDisk()
        : m_folder(fs::temp_directory_path() /
                   ("decant-record-bench-" + std::to_string(::getpid()))) {
        engine::Log::SetEchoToStderr(false);
        engine::Paths::SetDataFolder(m_folder);
        decant::PuzzleDatabase database;
        database.BackGrounds.emplace_back().Name = "bg_0";
        database.Skins.emplace_back().Name = "bottle_0";
        m_instances.MakeCurrent();
        engine::Scene::Persistent().AddChild<decant::GameContent>()->Set({std::move(database), {}});
        auto& manager = *engine::Scene::Persistent().AddChild<decant::RecordManager>();
        manager.Start();
        FillTypicalRecord(manager.recordData);
        manager.Save();
    }
    ~RecordOnDisk() {
        engine::Scene::ResetAll();
        std::error_code ec;
        fs::remove_all(m_folder, ec);
    }

private:
    engine::InstanceTable m_instances;  // first: outlives the objects it answers for
    // About level 120 of a player who has bought a few cosmetics and watched many adverts.
    static void FillTypicalRecord(decant::RecordData& r) {
        r.MaxCurLevelIndex = 120;
        r.totalADNum = 86;
        r.GetRMB.assign(9, false);
        r.GetRMB[0] = true;
        r.normalChallengeAdWatched.assign(15, false);
        r.year = 2024;
        r.month = 6;
        r.day = 1;
        r.loginDayNum = 12;
        r.offLineTime = -8584975396854775808;
        r.SetCurLevelIndex(119);
        r.SetCoinCount(4350);
        r.SetCashPool(37.42);
        for (int i = 0; i < 6; ++i)
            r.UnlockBottle("bottle_" + std::to_string(i));
        for (int i = 0; i < 4; ++i)
            r.UnlockBg("bg_" + std::to_string(i));
        for (int i = 0; i < 5; ++i)
            r.UnlockCap("cap_" + std::to_string(i));
        r.SetSelectCapName("cap_3");
        for (int i = 0; i < 6; ++i)
            r.IsRewardGot(i);
    }

    fs::path m_folder;
};

void BM_RecordSave(benchmark::State& state) {
    RecordOnDisk disk;
    auto& manager = decant::RecordManager::Instance();
    for (auto _ : state)
        benchmark::DoNotOptimize(manager.Save());
}
BENCHMARK(BM_RecordSave)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_RecordLoad(benchmark::State& state) {
    RecordOnDisk disk;
    auto& manager = decant::RecordManager::Instance();
    for (auto _ : state) {
        manager.Load();
        benchmark::DoNotOptimize(manager.recordData.CoinCount());
    }
}
BENCHMARK(BM_RecordLoad)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Read, parse into the records, validate: GameContent::LoadPuzzleDatabase as start-up calls it.
void BM_DatabaseLoad(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    engine::Paths::SetAssetFolder(BenchAssetFolder());
    for (auto _ : state) {
        auto database = decant::GameContent::LoadPuzzleDatabase();
        benchmark::DoNotOptimize(database.LevelData.size());
    }
}
BENCHMARK(BM_DatabaseLoad)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The same text through a whole JSON tree and the records' tree reader (no validation).
void BM_DatabaseTreeParse(benchmark::State& state) {
    auto text = engine::ReadWholeFile(BenchAssetFolder() / "data" / "PuzzleDatabase.json");
    if (!text) {
        state.SkipWithError("no PuzzleDatabase.json in the build's assets");
        return;
    }
    for (auto _ : state) {
        auto database = nlohmann::json::parse(*text).get<decant::PuzzleDatabase>();
        benchmark::DoNotOptimize(database.LevelData.size());
    }
}
BENCHMARK(BM_DatabaseTreeParse)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
