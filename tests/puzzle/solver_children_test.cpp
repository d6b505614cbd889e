// The search expands positions on packed codes; the board's pour rules on whole bottles are the
// yardstick. For positions reached from random boards of every kind the solver models (locks,
// taps, walls, equal bottles), each child must be an accepted move played as the rules play it,
// with its estimate, and the first to reach each new position must be the rules' own, in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <random>
#include <set>

#include "puzzle/solver_state.h"

namespace decant {
namespace {

struct BoardKind {
    const char* name;
    int bottles;
    int empties;  // after the dealt ones
    int colors;
    bool wall;
    double lockShare;
    double tapShare;
    double twinShare;  // a bottle dealt as a copy of the one before
};

LevelData RandomBoard(const BoardKind& kind, std::mt19937& rng) {
    std::uniform_real_distribution<double> chance(0, 1);
    std::uniform_int_distribution<int> units(0, 4);
    std::uniform_int_distribution<int> color(0, kind.colors - 1);
    LevelData level;
    level.FullBottleCount = kind.bottles;
    level.EmptyBottleCount = kind.empties;
    level.hasDividingWall = kind.wall;
    for (int b = 0; b < kind.bottles; ++b) {
        BottleData data;
        if (b > 0 && chance(rng) < kind.twinShare) {
            data.WaterLayers = level.BottleData.back().WaterLayers;
        } else {
            std::vector<WaterLayer> bottomFirst;
            const int fill = units(rng);
            for (int u = 0; u < fill; ++u) {
                const int c = color(rng);
                if (!bottomFirst.empty() && bottomFirst.back().ColorIndex == c) {
                    bottomFirst.back().Amount += 1;
                } else {
                    bottomFirst.push_back(WaterLayer(1, c));
                }
            }
            data.WaterLayers.assign(bottomFirst.rbegin(), bottomFirst.rend());
        }
        const double type = chance(rng);
        data.bottleType = type < kind.lockShare                   ? BottleType::Lock
                          : type < kind.lockShare + kind.tapShare ? BottleType::Tap
                                                                  : BottleType::Normal;
        level.BottleData.push_back(data);
    }
    return level;
}

struct Expected {
    SolverBoard::Packed state;
    SolverMove move;
};

// The children by the rules: every accepted move played on whole bottles and made canonical,
// keeping the first move to each new position.
std::vector<Expected> ByTheRules(const SolverBoard& board, const SolverBoard::Packed& canonical) {
    SolverBoard::Bottles bottles;
    board.Unpack(canonical, bottles);
    std::vector<SolverMove> moves;
    board.LegalMoves(bottles, moves);
    std::vector<Expected> children;
    std::set<SolverBoard::Packed> seen{canonical};
    for (const SolverMove& move : moves) {
        SolverBoard::Bottles next = bottles;
        SolverBoard::Play(next, move);
        const SolverBoard::Packed child = board.Canonical(board.Pack(next));
        if (seen.insert(child).second)
            children.push_back({child, move});
    }
    return children;
}

TEST(SolverChildrenTest, MatchTheBoardsRulesOnEveryKindOfBoard) {
    const BoardKind kinds[] = {
        {"plain", 6, 2, 4, false, 0, 0, 0},
        {"equal bottles", 8, 2, 3, false, 0, 0, 0.5},
        {"locks", 7, 2, 4, false, 0.3, 0, 0.2},
        {"taps across a wall", 8, 2, 4, true, 0, 0.5, 0.2},
        {"taps without a wall", 8, 1, 4, false, 0.1, 0.5, 0.2},
        {"taps over locks", 10, 0, 5, true, 0.3, 0.4, 0.2},
        {"odd count with taps", 7, 0, 4, true, 0.1, 0.6, 0},
        {"sixteen bottles", 14, 2, 8, false, 0.1, 0.1, 0.2},
        {"sixteen with a wall", 16, 0, 8, true, 0.1, 0.3, 0.3},
        {"one tap bottle", 1, 0, 2, false, 0, 1, 0},
    };
    constexpr size_t kPositionsPerBoard = 300;
    std::mt19937 rng(7);
    for (const BoardKind& kind : kinds) {
        for (int round = 0; round < 6; ++round) {
            SCOPED_TRACE(::testing::Message() << kind.name << ", round " << round);
            SolverBoard board;
            const LevelData level = RandomBoard(kind, rng);
            std::string error;
            ASSERT_TRUE(board.Load(level, &error)) << error;

            std::vector<SolverBoard::Child> children(SolverBoard::kMaxChildren);
            std::set<SolverBoard::Packed> visited;
            std::deque<SolverBoard::Packed> queue{
                board.Canonical(board.Pack(board.StartBottles()))};
            visited.insert(queue.front());
            size_t expanded = 0;
            while (!queue.empty() && expanded++ < kPositionsPerBoard) {
                const SolverBoard::Packed state = queue.front();
                queue.pop_front();
                SolverBoard::Bottles bottles;
                board.Unpack(state, bottles);
                std::vector<SolverMove> legal;
                board.LegalMoves(bottles, legal);
                const int count = board.Children(state, children.data());
                // Each child is an accepted move played as the rules play it...
                std::vector<Expected> distinct;
                std::set<SolverBoard::Packed> seen{state};
                for (int c = 0; c < count; ++c) {
                    const SolverBoard::Child& child = children[c];
                    SCOPED_TRACE(::testing::Message() << "child " << c);
                    auto move = std::find_if(legal.begin(), legal.end(), [&](const auto& m) {
                        return m.source == child.source && m.target == child.target &&
                               m.isTap == child.isTap;
                    });
                    ASSERT_NE(move, legal.end());
                    SolverBoard::Bottles next = bottles;
                    SolverBoard::Play(next, *move);
                    ASSERT_EQ(child.state, board.Canonical(board.Pack(next)));
                    EXPECT_EQ(child.estimate, board.Estimate(child.state));
                    if (seen.insert(child.state).second)
                        distinct.push_back({child.state, *move});
                    if (visited.insert(child.state).second)
                        queue.push_back(child.state);
                }
                // ...and the first to reach each new position are the rules' own, in order:
                // whatever was left out changed nothing for a search.
                const std::vector<Expected> expected = ByTheRules(board, state);
                ASSERT_EQ(distinct.size(), expected.size());
                for (size_t c = 0; c < expected.size(); ++c) {
                    EXPECT_EQ(distinct[c].state, expected[c].state) << "child " << c;
                    EXPECT_EQ(distinct[c].move, expected[c].move) << "child " << c;
                }
            }
        }
    }
}

}  // namespace
}  // namespace decant
