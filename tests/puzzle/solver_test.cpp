/*
 * Tests the level solver against a plain breadth-first search that plays the board's own pour
 * rules. Levels are written as short strings or dealt from seeded generators, then given both to
 * the solver and to the reference search. Where the reference finds a solution the lengths must
 * agree and the moves must pass Verify, which replays them; where it finds none the solver must
 * say so. Further tests cover locks, taps and walls, the search limits, the first-move report and
 * the hash table that stores positions.
 */
#include "puzzle/solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>
#include <random>
#include <set>

#include "puzzle/pour_rules.h"
#include "puzzle/puzzle_generator.h"
#include "puzzle/solver_state.h"
#include "puzzle/solver_table.h"
#include "support/board_search.h"

namespace decant {
namespace {

// A level from bottles written bottom first, one letter per unit ("aab": two units of colour 0
// under one of colour 1). Bottles after the last non-empty one are the empty ones.
LevelData MakeLevel(const std::vector<std::string>& bottles,
                    const std::vector<BottleType>& types = {}, bool wall = false) {
    LevelData level;
    // An empty string before the last filled one still counts as a dealt bottle and gets an entry
    // without layers, so positions in the list stay positions on the board. For {"bbaa", "aa",
    // "bb", ""} this gives 3 dealt and 1 empty.
    int full = 0;
    for (size_t i = 0; i < bottles.size(); ++i) {
        if (!bottles[i].empty())
            full = static_cast<int>(i) + 1;
    }
    level.FullBottleCount = full;
    level.EmptyBottleCount = static_cast<int>(bottles.size()) - full;
    level.hasDividingWall = wall;
    for (int i = 0; i < full; ++i) {
        BottleData data;
        const std::string& units = bottles[i];
        // The string is read backwards because the level stores its layers top first, unlike the
        // bottom-first layers of a BottleValue. Equal neighbours join into one layer: "aab"
        // becomes one unit of b followed by two of a.
        for (auto it = units.rbegin(); it != units.rend(); ++it) {
            const int color = *it - 'a';
            if (!data.WaterLayers.empty() && data.WaterLayers.back().ColorIndex == color) {
                data.WaterLayers.back().Amount += 1;
            } else {
                data.WaterLayers.push_back(WaterLayer(1, color));
            }
        }
        // The list of types may be shorter than the bottles, and those beyond its end keep the
        // default type. Entries past the dealt bottles are not read.
        if (static_cast<size_t>(i) < types.size())
            data.bottleType = types[i];
        level.BottleData.push_back(data);
    }
    return level;
}

// Random classic deal: `colors` full bottles of mixed units and `empty` empty ones.
LevelData RandomLevel(int colors, int empty, std::mt19937& rng, int holes = 0) {
    std::vector<char> pool;
    for (int c = 0; c < colors; ++c)
        pool.insert(pool.end(), 4, char('a' + c));
    Utility::Shuffle(pool, rng);
    std::vector<std::string> bottles;
    // With `holes`, the liquid is spread over one bottle more, so the room (one bottle's worth)
    // lies in several bottles; the units dealt always equal the pool's.
    const int filled = colors + (holes > 0 ? 1 : 0);
    // Only whether `holes` is positive matters, not its size. Three colours then fill four
    // bottles: 16 places for 12 units leave 4 free, one in each bottle. With two colours it is 12
    // places for 8 units, and the fills become 2, 3 and 3 because the count wraps round.
    std::vector<int> fill(static_cast<size_t>(filled), 4);
    const int room = filled * 4 - static_cast<int>(pool.size());
    for (int h = 0; h < room; ++h)
        --fill[static_cast<size_t>(h % filled)];
    // Walks through the shuffled pool once. The fills add up to the pool's size, so the last range
    // ends exactly at its end.
    size_t at = 0;
    for (int b = 0; b < filled; ++b) {
        bottles.emplace_back(pool.begin() + static_cast<std::ptrdiff_t>(at),
                             pool.begin() + static_cast<std::ptrdiff_t>(at + fill[b]));
        at += static_cast<size_t>(fill[b]);
    }
    for (int e = 0; e < empty; ++e)
        bottles.emplace_back();
    return MakeLevel(bottles);
}

// Plain breadth-first search over the board's rules with no canonical forms and no estimate: the
// yardstick for the solver's shortest lengths. -1 when unsolvable.
struct Brute {
    using Board = std::vector<BottleValue>;
    // Writes a position as text, one letter per unit and a bar after each bottle. The bar keeps
    // "ab|" and "a|b|" apart. Adding 0.5 before the cast rounds the amount to the nearest whole
    // unit. Types are left out because they do not change during a search, and bottles in another
    // order count as another position.
    static std::string Key(const Board& board) {
        std::string key;
        for (const auto& b : board) {
            for (const auto& l : b.Layers)
                key += std::string(size_t(l.Amount + 0.5f), char('a' + l.ColorIndex));
            key += '|';
        }
        return key;
    }
    static Board Start(const LevelData& level) { return testing_search::StartOf(level); }
    // Lists every position one move away, duplicates included: two empty bottles give two entries.
    // The first-move test relies on that when it compares the size with the solver's own count.
    static std::vector<Board> Next(const Board& board, const LevelData& level) {
        std::vector<Board> next;
        const int n = static_cast<int>(board.size());
        const BoardShape shape{n, level.hasDividingWall};
        for (int s = 0; s < n; ++s) {
            if (!CanTouch(board[s]))
                continue;
            for (int t = 0; t < n; ++t) {
                if (t == s || !CanTouch(board[t]) || !CanMove(board[s], s, board[t], t, shape))
                    continue;
                Board b = board;
                // The amount is worked out before ApplyPour starts to change the two bottles, so
                // it is based on the position before the move.
                ApplyPour(b[s], b[t], PourAmount(b[s].TopLayer(), b[t]));
                next.push_back(b);
            }
            // A tap asks whether its source may be touched but does not ask it of the bottle
            // below. That is how a locked bottle can take liquid from a tap while pours into it
            // are left out.
            const int below = TapTargetIndex(s, n);
            if (board[s].bottleType == BottleType::Tap && below >= 0 &&
                CanTap(board[s], board[below])) {
                Board b = board;
                ApplyTap(b[s], b[below], PourAmount(b[s].BottomLayer(), b[below]));
                next.push_back(b);
            }
        }
        return next;
    }
    // Positions leave the queue in order of depth, so the first finished one has the smallest
    // number of moves. Each is marked when it is queued, not when it is taken out, which keeps it
    // from entering twice by two routes. Pours move whole units between a fixed set of bottles, so
    // the positions run out and an unsolvable level ends in -1.
    static int Shortest(const Board& start, const LevelData& level) {
        std::map<std::string, int> seen{{Key(start), 0}};
        std::deque<Board> queue{start};
        while (!queue.empty()) {
            Board board = queue.front();
            queue.pop_front();
            // Every queued board was entered in the map first, so the lookup finds its depth and
            // does not create an entry of 0.
            const int depth = seen[Key(board)];
            if (IsBoardDone(board))
                return depth;
            for (auto& next : Next(board, level)) {
                if (seen.emplace(Key(next), depth + 1).second)
                    queue.push_back(std::move(next));
            }
        }
        return -1;
    }
};

TEST(SolverTest, FindsTheShortestSolutionOfRandomLevels) {
    std::mt19937 rng(21);
    int solvable = 0;
    for (int round = 0; round < 24; ++round) {
        // The rounds cycle through 2, 3 and 4 colours. Even rounds get two empty bottles and odd
        // ones get one, and every fourth round, starting with round 3, spreads its room over
        // partly filled bottles.
        const int colors = 2 + round % 3;
        const LevelData level =
            RandomLevel(colors, round % 2 == 0 ? 2 : 1, rng, round % 4 == 3 ? 2 : 0);
        SCOPED_TRACE(::testing::Message() << "round " << round);
        const int expected = Brute::Shortest(Brute::Start(level), level);
        const Solution solution = Solver(level).Solve();
        if (expected < 0) {
            // A level without a solution has to be reported as proven unsolvable. Running out of
            // budget would be a different status and fails here.
            EXPECT_EQ(solution.status, SolveStatus::Unsolvable);
            continue;
        }
        ++solvable;
        ASSERT_TRUE(solution.solved());
        EXPECT_TRUE(solution.shortest);
        EXPECT_EQ(solution.length(), expected);
        std::string why;
        EXPECT_TRUE(Solver::Verify(level, solution.moves, &why)) << why;
    }
    // Unsolvable rounds skip the length check, so this makes sure that more than half of the 24
    // reached it.
    EXPECT_GT(solvable, 12);
}

TEST(SolverTest, PoursOnlyWhatFitsAndCountsItInWholeUnits) {
    // Three units of b on top; the second bottle has room for one.
    SolverBoard board;
    ASSERT_TRUE(board.Load(MakeLevel({"abbb", "aab", "a", ""}), nullptr));
    std::vector<SolverMove> moves;
    board.LegalMoves(board.StartBottles(), moves);
    // Finds the move between two bottles in the list, or its end when the rules refused that move.
    auto into = [&](int s, int t) {
        return std::find_if(moves.begin(), moves.end(),
                            [&](const SolverMove& m) { return m.source == s && m.target == t; });
    };
    // Bottle 1 holds three units, so just one of the three b on top fits. The empty bottle 3 takes
    // all three in a single move.
    ASSERT_NE(into(0, 1), moves.end());
    EXPECT_EQ(into(0, 1)->amount, 1);
    ASSERT_NE(into(0, 3), moves.end());
    EXPECT_EQ(into(0, 3)->amount, 3);
    EXPECT_EQ(into(1, 0), moves.end());  // full target
    EXPECT_EQ(into(2, 0), moves.end());
}

TEST(SolverTest, LockBottlesAreNeverTouched) {
    // The lock holds three units of a, so the fourth can never join them.
    const LevelData blocked = MakeLevel({"aaa", "bbba", "b", ""}, {BottleType::Lock});
    EXPECT_EQ(Solver(blocked).Solve().status, SolveStatus::Unsolvable);

    // The locked bottle is already full of one colour, so it does not stop the level from being
    // finished. The loop below then checks that no move names it as source or target.
    const LevelData level = MakeLevel({"cccc", "abab", "baba", "", ""}, {BottleType::Lock});
    const Solution solution = Solver(level).Solve();
    ASSERT_TRUE(solution.solved());
    for (const SolverMove& move : solution.moves) {
        EXPECT_NE(move.source, 0);
        EXPECT_NE(move.target, 0);
    }
    EXPECT_TRUE(Solver::Verify(level, solution.moves));
}

TEST(SolverTest, TapsDrainAcrossTheWallAndPoursDoNot) {
    // Upper half: 0 (a tap over 2) and 1; lower half: 2 and the empty 3. The b below the a in
    // bottle 0 can only leave through the tap.
    const LevelData level = MakeLevel({"bbaa", "aa", "bb", ""}, {BottleType::Tap}, true);
    const Solution solution = Solver(level).Solve();
    ASSERT_TRUE(solution.solved());
    ASSERT_EQ(solution.length(), 2);
    // The tap and the pour of a from bottle 0 to bottle 1 do not depend on each other, so either
    // may come first. The test therefore looks for the tap instead of expecting it at a fixed
    // place.
    const auto tap = std::find_if(solution.moves.begin(), solution.moves.end(),
                                  [](const SolverMove& m) { return m.isTap; });
    ASSERT_NE(tap, solution.moves.end());
    EXPECT_EQ(SolutionText({*tap}), "0v2");
    EXPECT_EQ(tap->amount, 2);

    std::string why;
    // The two units of a on bottle 0 match the amount given and would fit into the empty bottle,
    // so the wall is the one reason left to refuse this move.
    EXPECT_FALSE(Solver::Verify(level, {{0, 3, false, 2, 0}}, &why));  // across the wall
    EXPECT_NE(why.find("refused"), std::string::npos);
    // Without the wall the same pour is fine, and without the tap the level cannot be done.
    LevelData open = level;
    open.hasDividingWall = false;
    EXPECT_TRUE(Solver(open).Solve().solved());
    LevelData noTap = MakeLevel({"bbaa", "aa", "bb", ""}, {}, true);
    EXPECT_EQ(Solver(noTap).Solve().status, SolveStatus::Unsolvable);
}

TEST(SolverTest, ShortestOnWallLevelsMatchesBruteForce) {
    std::mt19937 rng(8);
    int checked = 0;
    // Deals until six solvable levels have been compared or 40 have been tried. The final check
    // asks for at least three, so a run of unsolvable deals cannot pass unnoticed.
    for (int round = 0; round < 40 && checked < 6; ++round) {
        std::vector<char> units;
        for (int c = 0; c < 3; ++c)
            units.insert(units.end(), 4, char('a' + c));
        Utility::Shuffle(units, rng);
        // Twelve units go three each into four bottles, with two empty ones after them. Six
        // bottles put 0 to 2 above the wall and 3 to 5 below it, so the taps on 0 and 2 drain into
        // 3 and 5.
        const std::vector<std::string> bottles = {std::string(units.begin(), units.begin() + 3),
                                                  std::string(units.begin() + 3, units.begin() + 6),
                                                  std::string(units.begin() + 6, units.begin() + 9),
                                                  std::string(units.begin() + 9, units.end()),
                                                  "",
                                                  ""};
        const LevelData level =
            MakeLevel(bottles, {BottleType::Tap, BottleType::Normal, BottleType::Tap}, true);
        const int expected = Brute::Shortest(Brute::Start(level), level);
        if (expected < 0)
            continue;
        ++checked;
        const Solution solution = Solver(level).Solve();
        ASSERT_TRUE(solution.solved());
        EXPECT_EQ(solution.length(), expected) << SolutionText(solution.moves);
        EXPECT_TRUE(Solver::Verify(level, solution.moves));
    }
    EXPECT_GE(checked, 3);
}

TEST(SolverTest, LockBelowATapTakesOnlyWhatTheTapGives) {
    // Upper half 0 to 3, lower half 4 to 7. Taps on 0 and 1: bottle 4 below tap 0 is locked and
    // holds part of colour a, bottle 5 below tap 1 is plain. The two tap pairs are not
    // interchangeable, or the search would move the lock's liquid into a bottle that pours.
    std::mt19937 rng(21);
    int checked = 0;
    for (int round = 0; round < 60 && checked < 6; ++round) {
        // Only two units of a are dealt, because the locked bottle already holds the other two.
        // The ten units are used up by the takes of 3, 3, 2 and 2.
        std::vector<char> units = {'a', 'a', 'b', 'b', 'b', 'b', 'c', 'c', 'c', 'c'};
        Utility::Shuffle(units, rng);
        auto take = [&](size_t from, size_t count) {
            return std::string(units.begin() + std::ptrdiff_t(from),
                               units.begin() + std::ptrdiff_t(from + count));
        };
        // Bottle 3 is empty but lies before the last filled one, so it counts as dealt and its
        // type is read. The first two bottles have the same type and differ just in what stands
        // below them, which is what makes swapping them wrong.
        const std::vector<std::string> bottles = {take(0, 3), take(3, 3), take(6, 2), "",
                                                  "aa",       take(8, 2), "",         ""};
        const LevelData level = MakeLevel(bottles,
                                          {BottleType::Tap, BottleType::Tap, BottleType::Normal,
                                           BottleType::Normal, BottleType::Lock},
                                          true);
        const int expected = Brute::Shortest(Brute::Start(level), level);
        const Solution solution = Solver(level).Solve();
        if (expected < 0) {
            EXPECT_EQ(solution.status, SolveStatus::Unsolvable);
            continue;
        }
        ++checked;
        ASSERT_TRUE(solution.solved());
        EXPECT_EQ(solution.length(), expected) << SolutionText(solution.moves);
        EXPECT_TRUE(Solver::Verify(level, solution.moves));
        for (const SolverMove& move : solution.moves) {
            // The lock may not give anything away. It may receive, but from bottle 0 alone, since
            // the tap target is four further on and 0 + 4 = 4.
            EXPECT_NE(move.source, 4);
            EXPECT_TRUE(move.target != 4 || (move.isTap && move.source == 0));
        }
    }
    EXPECT_GE(checked, 3);
}

TEST(SolverTest, ReportsUnsolvableInvalidAndSolvedStarts) {
    struct Case {
        const char* name;
        LevelData level;
        SolveStatus status;
    };
    // Amounts are whole units in the search, so a layer of 1.5 has to be rejected when the level
    // is loaded.
    LevelData fractional = MakeLevel({"aabb", "bbaa", ""});
    fractional.BottleData[0].WaterLayers[0].Amount = 1.5f;
    LevelData huge;
    huge.FullBottleCount = 0;
    huge.EmptyBottleCount = 17;
    // In the first case each colour has three units, so no bottle can be filled with either. In
    // the second both bottles are full and there is nowhere to pour. Both are valid levels without
    // a solution, unlike the next two, which cannot be loaded at all.
    const Case cases[] = {
        {"colour total not a bottle", MakeLevel({"aab", "bba", ""}), SolveStatus::Unsolvable},
        {"no move at all", MakeLevel({"abab", "baba"}), SolveStatus::Unsolvable},
        {"fractional layer", fractional, SolveStatus::InvalidLevel},
        {"too many bottles", huge, SolveStatus::InvalidLevel},
        {"already sorted", MakeLevel({"aaaa", "bbbb", ""}), SolveStatus::Solved},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Solution solution = Solver(c.level).Solve();
        EXPECT_EQ(solution.status, c.status);
        // The error text is required for levels that cannot be loaded; the other cases make no
        // demand on it.
        if (c.status == SolveStatus::InvalidLevel) {
            EXPECT_FALSE(solution.error.empty());
        }
        if (c.status == SolveStatus::Solved) {
            EXPECT_EQ(solution.length(), 0);
        }
    }
}

TEST(SolverTest, InterchangeableBottlesShareOneSearch) {
    const LevelData level = MakeLevel({"abca", "cabb", "bcac", "", ""});
    const LevelData shuffled = MakeLevel({"bcac", "abca", "cabb", "", ""});
    const Solution a = Solver(level).Solve();
    const Solution b = Solver(shuffled).Solve();
    ASSERT_TRUE(a.solved());
    EXPECT_EQ(a.length(), b.length());
    // Equal counts show more than equal lengths would: both searches went through the same number
    // of positions, which fits their starting from one canonical form.
    EXPECT_EQ(a.statesExplored, b.statesExplored);

    SolverBoard board;
    ASSERT_TRUE(board.Load(level, nullptr));
    SolverBoard other;
    ASSERT_TRUE(other.Load(shuffled, nullptr));
    // The two boards were loaded from different orders of the same bottles. Their packed starts
    // may differ, but the canonical forms have to be identical.
    EXPECT_EQ(board.Canonical(board.Pack(board.StartBottles())),
              other.Canonical(other.Pack(other.StartBottles())));
}

TEST(SolverTest, BudgetsBoundTheSearch) {
    std::mt19937 rng(4);
    const LevelData level = RandomLevel(9, 2, rng);
    SolverLimits tiny;
    // With both limits at 5 there is no budget left once the exact search gives up, so the answer
    // must be that it ran out, not that the level is unsolvable.
    tiny.exactStates = 5;
    tiny.totalStates = 5;
    EXPECT_EQ(Solver(level, tiny).Solve().status, SolveStatus::OutOfBudget);

    SolverLimits greedy;
    // The exact search gets just 5 positions, while the total leaves plenty for the search that
    // follows. Its solution is valid but carries no claim to be the shortest, so it is compared
    // with the default limits by "at least" and not by equality.
    greedy.exactStates = 5;
    greedy.totalStates = 200'000;
    const Solution quick = Solver(level, greedy).Solve();
    ASSERT_TRUE(quick.solved());
    EXPECT_FALSE(quick.shortest);
    EXPECT_TRUE(Solver::Verify(level, quick.moves));
    EXPECT_GE(quick.length(), Solver(level).Solve().length());
}

TEST(SolverTest, CountsFirstMovesThatLoseTheLevel) {
    struct Case {
        std::vector<std::string> bottles;
        int moves;
        int deadEnds;
    };
    // In the second case the tops are a, c, c and b. The two c bottles hold three units each and
    // can pour into one another, which makes the two moves; nothing else matches. In the last case
    // each of two full bottles can pour into each of two empty ones, giving four, so equal targets
    // are counted separately.
    const Case cases[] = {
        {{"acbc", "bbc", "aac", "ba"}, 4, 3},
        {{"baca", "bac", "cbc", "ab"}, 2, 1},
        {{"baaa", "cdcc", "bdcd", "ba", "bd", ""}, 7, 1},
        {{"aabb", "bbaa", "", ""}, 4, 0},
    };
    for (const auto& c : cases) {
        const LevelData level = MakeLevel(c.bottles);
        SCOPED_TRACE(c.bottles[0]);
        const FirstMoveReport report = Solver(level).AnalyseFirstMoves();
        // The yardstick: breadth-first search from every position one move in.
        int dead = 0;
        const auto next = Brute::Next(Brute::Start(level), level);
        for (const auto& board : next)
            dead += Brute::Shortest(board, level) < 0 ? 1 : 0;
        // The counts are compared with the reference search and then with fixed numbers. The fixed
        // ones would catch a change in the shared pour rules, which moves both searches together.
        EXPECT_EQ(report.moves, static_cast<int>(next.size()));
        EXPECT_EQ(report.deadEnds, dead);
        EXPECT_EQ(report.moves, c.moves);
        EXPECT_EQ(report.deadEnds, c.deadEnds);
        // Nothing may be left open by the limits, otherwise the number of dead ends would only be
        // a lower bound.
        EXPECT_EQ(report.undecided, 0);
    }
}

TEST(SolverTest, VerifyChecksAmountColourAndTheEnd) {
    const LevelData level = MakeLevel({"aabb", "bbaa", "", ""});
    const Solution solution = Solver(level).Solve();
    ASSERT_TRUE(solution.solved());
    ASSERT_TRUE(Solver::Verify(level, solution.moves));

    auto wrongAmount = solution.moves;
    // The move itself stays legal and just its stated amount is one too high. Verify has to
    // compare that amount with what the rules would pour, and not simply play the move.
    wrongAmount[0].amount += 1;
    std::string why;
    EXPECT_FALSE(Solver::Verify(level, wrongAmount, &why));
    EXPECT_NE(why.find("pours"), std::string::npos);

    auto unfinished = solution.moves;
    // Every move that remains is legal, so only the check of the final position can refuse this.
    // Dropping the last move of a shortest solution cannot leave a finished board.
    unfinished.pop_back();
    EXPECT_FALSE(Solver::Verify(level, unfinished, &why));
    EXPECT_NE(why.find("not solved"), std::string::npos);
    // The level has four bottles, so source 7 must be refused before it is used as an index.
    EXPECT_FALSE(Solver::Verify(level, {{7, 0, false, 1, 0}}, &why));
}

TEST(SolverTableTest, KeepsEveryKeyThroughGrowth) {
    SolverTable table;
    for (int i = 0; i < 5000; ++i) {
        // The second word alone makes every key different. The third is 0 throughout, which the
        // last check of this test depends on.
        SolverTable::Packed key{uint64_t(i) * 7919, uint64_t(i), 0, uint64_t(i % 3)};
        bool inserted = false;
        table.FindOrInsert(key, i, inserted);
        ASSERT_TRUE(inserted);
    }
    EXPECT_EQ(table.size(), 5000u);
    for (int i = 0; i < 5000; ++i) {
        SolverTable::Packed key{uint64_t(i) * 7919, uint64_t(i), 0, uint64_t(i % 3)};
        const int32_t* value = table.Find(key);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(*value, i);
        // The flag starts as true so that the call has to clear it. The value offered, -5, must be
        // ignored: an existing key keeps its first value, and that is what comes back.
        bool inserted = true;
        EXPECT_EQ(table.FindOrInsert(key, -5, inserted), i);
        EXPECT_FALSE(inserted);
    }
    // No stored key has a third word other than 0, so this one cannot be present. The lookup has
    // to end with a miss even after the table has grown.
    EXPECT_FALSE(table.Contains({1, 2, 3, 4}));
}

}  // namespace
}  // namespace decant
