#pragma once

// What the solver's benchmarks share: the committed level database, percentiles, thread time.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "engine/file_io.h"
#include "puzzle/puzzle_database.h"

namespace solver_bench {

namespace fs = std::filesystem;

inline const decant::PuzzleDatabase& Database() {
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

// The value below which `share` of the sorted `values` lie (nearest rank).
inline double Percentile(std::vector<double> values, double share) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<size_t>(std::ceil(share * double(values.size())));
    return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

// CPU time of this thread: on a loaded machine the wall clock also counts time the solver
// spent waiting for a core.
inline double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

}  // namespace solver_bench
