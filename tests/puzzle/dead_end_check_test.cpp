#include "puzzle/dead_end_check.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/bottle_units.h"

#include "puzzle/solve_run.h"
#include "puzzle/solver.h"
#include "support/board_search.h"

namespace decant {
namespace {

std::vector<BottleValue> Bottles(const std::vector<std::string>& units,
                                 const std::vector<BottleType>& types = {}) {
    return testing_search::BottlesOf(units, types);
}

DeadEndReport Check(const LevelData& level, bool extraBottle, int64_t budget,
                    int64_t slice = 1 << 30) {
    DeadEndCheck check(level, extraBottle, budget);
    while (!check.Step(slice)) {
    }
    return check.Report();
}

// The yardstick: breadth-first search over every position; -1 when none is solved.
int Shortest(const LevelData& level) {
    const auto path = testing_search::Solve(level);
    return path ? int(path->size()) : -1;
}

TEST(DeadEndCheckTest, CraftedBoards) {
    using V = BoardVerdict;
    constexpr auto kTap = BottleType::Tap;
    constexpr auto kLock = BottleType::Lock;
    struct Case {
        const char* name;
        std::vector<std::string> bottles;
        std::vector<BottleType> types;
        bool wall;
        int64_t budget;
        V verdict;
        V withExtraBottle;  // Unknown where not asked (verdict not Lost)
    };
    const Case cases[] = {
        // Pouring the b of bottle 3 onto bottle 1 leaves the a alone where nothing can take it.
        {"one move from lost (before)",
         {"bcaa", "bb", "accc", "ab"},
         {},
         false,
         100'000,
         V::Winnable,
         V::Unknown},
        {"one move from lost (after)",
         {"bcaa", "bbb", "accc", "a"},
         {},
         false,
         100'000,
         V::Lost,
         V::Winnable},
        {"lost only without the extra bottle",
         {"babc", "bcca", "abca", ""},
         {},
         false,
         100'000,
         V::Lost,
         V::Winnable},
        {"lost even with the extra bottle",
         {"ccba", "cabb", "cbaa"},
         {},
         false,
         100'000,
         V::Lost,
         V::Lost},
        // The b under the a can only leave through a tap, and there is none.
        {"lost on a wall board", {"bbaa", "aa", "bb", ""}, {}, true, 100'000, V::Lost, V::Lost},
        {"won on the same wall board with its tap",
         {"bbaa", "aa", "bb", ""},
         {kTap},
         true,
         100'000,
         V::Winnable,
         V::Unknown},
        // The lock holds three units of a: the fourth can never join them.
        {"lost by a lock", {"aaa", "bbba", "b", ""}, {kLock}, false, 100'000, V::Lost, V::Lost},
        {"winnable but deep",
         {"abcd", "dcba", "bdac", "cadb", "", ""},
         {},
         false,
         200'000,
         V::Winnable,
         V::Unknown},
        {"budget exhausted",
         {"abcd", "dcba", "bdac", "cadb", "", ""},
         {},
         false,
         3,
         V::Unknown,
         V::Unknown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LevelData level = PositionAsLevel(Bottles(c.bottles, c.types), c.wall);
        const DeadEndReport report = Check(level, true, c.budget);
        EXPECT_EQ(report.verdict, c.verdict);
        EXPECT_EQ(report.withExtraBottle, c.withExtraBottle);
        if (c.verdict == V::Lost || c.verdict == V::Winnable) {
            EXPECT_EQ(Shortest(level) >= 0, c.verdict == V::Winnable);
        }
        if (c.verdict == V::Lost && c.withExtraBottle != V::Unknown) {
            const LevelData more = PositionAsLevel(Bottles(c.bottles, c.types), c.wall, true);
            EXPECT_EQ(Shortest(more) >= 0, c.withExtraBottle == V::Winnable);
        }
    }
}

TEST(DeadEndCheckTest, NoExtraBottleAskedNoneSearched) {
    const LevelData level = PositionAsLevel(Bottles({"babc", "bcca", "abca", ""}), false);
    const DeadEndReport report = Check(level, false, 100'000);
    EXPECT_EQ(report.verdict, BoardVerdict::Lost);
    EXPECT_EQ(report.withExtraBottle, BoardVerdict::Unknown);
}

// Never a false warning: over random boards and every position one move on, Lost is said
// exactly where breadth-first search finds no way, and the answer does not depend on how the
// search was sliced.
TEST(DeadEndCheckTest, LostExactlyWhereNoSolutionExists) {
    std::mt19937 rng(11);
    int lost = 0, winnable = 0;
    for (int round = 0; round < 60; ++round) {
        const int colors = 2 + int(rng() % 3);
        std::vector<char> pool;
        for (int c = 0; c < colors; ++c)
            pool.insert(pool.end(), 4, char('a' + c));
        std::shuffle(pool.begin(), pool.end(), rng);
        std::vector<std::string> units(size_t(colors) + 1);
        for (char unit : pool) {
            size_t k;
            do {
                k = rng() % units.size();
            } while (units[k].size() >= 4);
            units[k] += unit;
        }
        const std::vector<BottleValue> start = Bottles(units);
        const BoardShape shape{int(start.size()), false};
        std::vector<std::vector<BottleValue>> positions{start};
        for (const auto& move : testing_search::LegalMoves(start, shape)) {
            auto next = start;
            testing_search::Apply(next, move);
            positions.push_back(next);
        }
        for (const auto& position : positions) {
            if (IsBoardDone(position))
                continue;
            const LevelData level = PositionAsLevel(position, false);
            const DeadEndReport whole = Check(level, false, 1'000'000);
            const DeadEndReport sliced = Check(level, false, 1'000'000, 7);
            ASSERT_NE(whole.verdict, BoardVerdict::Unknown);
            EXPECT_EQ(whole.verdict == BoardVerdict::Lost, Shortest(level) < 0);
            EXPECT_EQ(sliced.verdict, whole.verdict);
            EXPECT_EQ(sliced.statesExplored, whole.statesExplored);
            (whole.verdict == BoardVerdict::Lost ? lost : winnable) += 1;
        }
    }
    EXPECT_GT(lost, 10);
    EXPECT_GT(winnable, 10);
}

// The hint's search: sliced as finely as one likes it gives Solve's answer, and its first move,
// played, leaves a board whose shortest solution is one move shorter.
TEST(SolveRunTest, SlicedRunGivesSolvesAnswerAndTheHintShortensTheWay) {
    const std::vector<std::vector<std::string>> boards = {
        {"abab", "baba", "", ""},
        {"abcd", "dcba", "bdac", "cadb", "", ""},
        {"aab", "bba", "ab", ""},
        {"acbc", "bbc", "aac", "ba"},
    };
    for (const auto& units : boards) {
        SCOPED_TRACE(units[0]);
        const std::vector<BottleValue> start = Bottles(units);
        const LevelData level = PositionAsLevel(start, false);
        const Solution whole = Solver(level).Solve();
        SolveRun run(level, SolverLimits{});
        while (!run.Step(1)) {
        }
        const Solution& sliced = run.Result();
        EXPECT_EQ(sliced.status, whole.status);
        EXPECT_EQ(sliced.moves, whole.moves);
        EXPECT_EQ(sliced.statesExplored, whole.statesExplored);
        if (!whole.solved())
            continue;
        ASSERT_TRUE(whole.shortest);
        const int shortest = Shortest(level);
        EXPECT_EQ(whole.length(), shortest);
        // Play the hint's move and measure again.
        std::vector<BottleValue> after = start;
        const SolverMove& first = whole.moves.front();
        testing_search::Apply(after, {first.isTap, first.source, first.target});
        EXPECT_EQ(Shortest(PositionAsLevel(after, false)), shortest - 1);
    }
}

}  // namespace
}  // namespace decant
