#include <gtest/gtest.h>

#include "board/game_content.h"
#include "board_search.h"
#include "support/board_fixture.h"

namespace decant {
namespace {

using testing_search::SearchMove;

class StarterLevelsTest : public testsupport::BoardTest {
protected:
    void Perform(const SearchMove& move) {
        if (move.viaTap) {
            Tap(move.source, true);
        } else {
            Move(move.source, move.target);
        }
        Settle();
    }

    // Every level of one list: half the solution, two undos, a restart, then all of it.
    void PlayAll(const std::vector<LevelData>& levels, const char* list) {
        ASSERT_FALSE(levels.empty()) << list;
        for (size_t i = 0; i < levels.size(); ++i) {
            SCOPED_TRACE(std::string(list) + " " + std::to_string(i));
            auto solution = testing_search::Solve(levels[i]);
            ASSERT_TRUE(solution.has_value()) << "no solution found";
            finishTimes.clear();
            Play(levels[i]);
            size_t half = solution->size() / 2;
            for (size_t m = 0; m < half; ++m)
                Perform((*solution)[m]);
            ASSERT_EQ(BottlesManager::MoveOpStack().size(), half) << "a move was refused";
            for (int u = 0; u < 2 && BottlesManager::CanUndo(); ++u)
                board->Undo();
            for (size_t m = half < 2 ? 0 : half - 2; m < half; ++m)
                Perform((*solution)[m]);
            board->ResetBottles();
            StepSeconds(0.7);
            EXPECT_TRUE(BottlesManager::MoveOpStack().empty());
            for (const auto& move : *solution)
                Perform(move);
            EXPECT_EQ(BottlesManager::MoveOpStack().size(), solution->size());
            EXPECT_TRUE(BottlesManager::IsDone());
            EXPECT_EQ(finishTimes.size(), 1u);
        }
    }
};

TEST_F(StarterLevelsTest, EveryLevelIsSolvedThroughTapsAlone) {
    const PuzzleDatabase& db = GameContent::LevelDatabase();
    PlayAll(db.LevelData, "level");
    PlayAll(db.ChallengeLevelData, "challenge level");
    PlayAll(db.NormalChallengeLevelData, "normal challenge level");
}

}  // namespace
}  // namespace decant
