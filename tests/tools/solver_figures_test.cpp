// The solver's answers over the committed level database against figures recorded from it: its
// speed-ups must not change what it finds. Each line holds a level's status, solution length,
// whether it is proved shortest, the states explored, the solution itself, and the first-move
// report the level grader reads. Set DECANT_RECORD_SOLVER_FIGURES=1 to rewrite the file after a
// change that is meant to alter the search (and regenerate the database with levelgen).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "engine/file_io.h"
#include "puzzle/puzzle_database.h"
#include "puzzle/solver.h"

namespace decant {
namespace {

const char* const kDatabaseFile = DECANT_SOURCE_DIR "/assets/data/PuzzleDatabase.json";
const char* const kFiguresFile = DECANT_SOURCE_DIR "/tests/tools/solver_figures.txt";

std::string Figures(const std::string& name, const LevelData& level) {
    const Solver solver(level);
    const Solution solution = solver.Solve();
    const FirstMoveReport first = solver.AnalyseFirstMoves();
    std::ostringstream line;
    line << name << ": status " << static_cast<int>(solution.status) << " length "
         << solution.length() << (solution.shortest ? " shortest" : " weighted") << " states "
         << solution.statesExplored << " first " << first.moves << '/' << first.deadEnds << '/'
         << first.undecided << '/' << first.statesExplored << " [" << SolutionText(solution.moves)
         << ']';
    return line.str();
}

TEST(SolverFiguresTest, CommittedLevelsKeepTheirRecordedAnswers) {
    const auto text = engine::ReadWholeFile(kDatabaseFile);
    ASSERT_TRUE(text) << kDatabaseFile;
    const PuzzleDatabase db = nlohmann::json::parse(*text).get<PuzzleDatabase>();
    std::vector<std::pair<std::string, const LevelData*>> levels;
    for (auto [list, label] : {std::pair{&db.LevelData, "level"},
                               {&db.ChallengeLevelData, "challenge"},
                               {&db.NormalChallengeLevelData, "normal challenge"}}) {
        for (size_t i = 0; i < list->size(); ++i)
            levels.emplace_back(label + (" " + std::to_string(i)), &(*list)[i]);
    }

    std::vector<std::string> actual(levels.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < levels.size(); i = next++)
            actual[i] = Figures(levels[i].first, *levels[i].second);
    };
    std::vector<std::thread> pool;
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 2u, 8u);
    for (unsigned t = 1; t < threads; ++t)
        pool.emplace_back(work);
    work();
    for (auto& thread : pool)
        thread.join();

    if (std::getenv("DECANT_RECORD_SOLVER_FIGURES")) {
        std::ofstream out(kFiguresFile, std::ios::binary);
        for (const std::string& line : actual)
            out << line << '\n';
        GTEST_SKIP() << "recorded " << kFiguresFile;
    }
    std::ifstream in(kFiguresFile, std::ios::binary);
    ASSERT_TRUE(in) << kFiguresFile;
    std::vector<std::string> recorded;
    for (std::string line; std::getline(in, line);)
        recorded.push_back(line);
    ASSERT_EQ(recorded.size(), actual.size())
        << "levels added or removed: record the figures again";
    int differing = 0;
    for (size_t i = 0; i < actual.size(); ++i) {
        if (actual[i] != recorded[i] && ++differing <= 5)
            ADD_FAILURE() << "recorded " << recorded[i] << "\n     now " << actual[i];
    }
    EXPECT_EQ(differing, 0) << "levels whose answers changed";
}

}  // namespace
}  // namespace decant
