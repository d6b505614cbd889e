#include "board/board_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/bottle_units.h"

namespace decant {
namespace {

std::vector<BottleValue> Bottles(const std::vector<std::string>& units,
                                 const std::vector<BottleType>& types = {}) {
    return testing_search::BottlesOf(units, types);
}

// One move from lost, and the move played; a deep board that takes many frames at a slow pace.
const std::vector<BottleValue> kWinnable = Bottles({"bcaa", "bb", "accc", "ab"});
const std::vector<BottleValue> kLost = Bottles({"bcaa", "bbb", "accc", "a"});
const std::vector<BottleValue> kDeep = Bottles({"abcd", "dcba", "bdac", "cadb", "", ""});

struct Frames {
    BoardCheck& check;
    uint32_t build = 1;
    bool extraBottle = true;
    // Frames until the verdict is known (at most `limit`); -1 when it never is.
    int UntilVerdict(const std::vector<BottleValue>& position, int limit = 10'000) {
        for (int frame = 1; frame <= limit; ++frame) {
            check.Update(position, false, build, true, extraBottle);
            if (check.Verdict().verdict != BoardVerdict::Pending)
                return frame;
        }
        return -1;
    }
};

class BoardCheckModes : public ::testing::TestWithParam<BoardCheckMode> {};

TEST_P(BoardCheckModes, VerdictsComeAtTheSlicedPaceAndOnlyForTheBoardShown) {
    BoardCheck check(GetParam());
    BoardCheckBudgets budgets;
    budgets.statesPerFrame = 2;
    check.SetBudgets(budgets);
    Frames frames{check};

    EXPECT_GT(frames.UntilVerdict(kWinnable), 0);
    EXPECT_EQ(check.Verdict().verdict, BoardVerdict::Winnable);

    const int lostFrames = frames.UntilVerdict(kLost);
    const DeadEndReport lost = check.Verdict();
    EXPECT_EQ(lost.verdict, BoardVerdict::Lost);
    EXPECT_EQ(lost.withExtraBottle, BoardVerdict::Winnable);
    // As many frames as its states take at two a frame, however fast the worker was.
    EXPECT_EQ(lostFrames, int((lost.statesExplored + 1) / 2));

    // A moving board shows no verdict, and neither does the next build of the same bottles.
    check.Update(kLost, false, frames.build, false, true);
    EXPECT_EQ(check.Verdict().verdict, BoardVerdict::Pending);
    check.Update(kLost, false, frames.build + 1, true, true);
    EXPECT_EQ(check.Verdict().verdict, BoardVerdict::Pending);
}

TEST_P(BoardCheckModes, AMoveDuringASearchCancelsItAndTheNewBoardIsChecked) {
    BoardCheck check(GetParam());
    BoardCheckBudgets budgets;
    budgets.statesPerFrame = 1;
    check.SetBudgets(budgets);
    Frames frames{check};
    for (int i = 0; i < 3; ++i)
        check.Update(kDeep, false, frames.build, true, true);
    ASSERT_EQ(check.Verdict().verdict, BoardVerdict::Pending);
    EXPECT_EQ(check.started(), 1);

    // The player pours: the old search is dropped, and the board at rest is checked anew.
    std::vector<BottleValue> moving = kDeep;
    moving[4].DestTotalAmount = 1;  // a pour into bottle 4 has begun
    check.Update(moving, false, frames.build, false, true);
    EXPECT_EQ(check.cancelled(), 1);
    EXPECT_EQ(check.Verdict().verdict, BoardVerdict::Pending);
    EXPECT_GT(frames.UntilVerdict(kLost), 0);
    EXPECT_EQ(check.started(), 2);
    EXPECT_EQ(check.Verdict().verdict, BoardVerdict::Lost);
}

TEST_P(BoardCheckModes, AHintIsTheFirstMoveOfAShortestSolution) {
    BoardCheck check(GetParam());
    check.SetWatching(false);
    check.Update(kWinnable, false, 1, true, true);
    check.RequestHint();
    std::optional<HintAnswer> hint;
    for (int frame = 0; frame < 1000 && !hint; ++frame) {
        check.Update(kWinnable, false, 1, true, true);
        hint = check.Hint();
    }
    ASSERT_TRUE(hint);
    EXPECT_EQ(check.started(), 1);  // the hint alone: the warning is off
    const Solution solution = Solver(PositionAsLevel(kWinnable, false)).Solve();
    ASSERT_TRUE(hint->move);
    EXPECT_TRUE(hint->shortest);
    EXPECT_EQ(*hint->move, solution.moves.front());

    // The same request on a lost board answers that there is no move.
    check.RequestHint();
    hint.reset();
    for (int frame = 0; frame < 1000 && !hint; ++frame) {
        check.Update(kLost, false, 1, true, true);
        hint = check.Hint();
        if (frame == 0)
            check.RequestHint();  // a change of board forgets the request: ask again
    }
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->status, SolveStatus::Unsolvable);
    EXPECT_FALSE(hint->move);
}

INSTANTIATE_TEST_SUITE_P(BothModes, BoardCheckModes,
                         ::testing::Values(BoardCheckMode::Thread, BoardCheckMode::Slices),
                         [](const auto& info) {
                             return info.param == BoardCheckMode::Thread ? "Thread" : "Slices";
                         });

}  // namespace
}  // namespace decant
