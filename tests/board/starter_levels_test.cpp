#include <gtest/gtest.h>

#include <sstream>

#include "board/game_content.h"
#include "support/board_search.h"
#include "support/board_fixture.h"

namespace decant {
namespace {

using testing_search::SearchMove;

// The level's stored solution ("0>3 1v5": a pour, or a tap of 1 into 5), when it reads and
// solves the level under the rules; else one found by the test's own search.
std::optional<std::vector<SearchMove>> SolutionOf(const LevelData& level) {
    std::vector<SearchMove> moves;
    std::istringstream text(level.Solution);
    std::string token;
    bool readable = !level.Solution.empty();
    while (readable && text >> token) {
        size_t mark = token.find_first_of(">v");
        if (mark == std::string::npos || mark == 0 || mark + 1 >= token.size()) {
            readable = false;
            break;
        }
        moves.push_back({token[mark] == 'v', std::stoi(token.substr(0, mark)),
                         std::stoi(token.substr(mark + 1))});
    }
    if (readable) {
        auto bottles = testing_search::StartOf(level);
        BoardShape shape{level.BottleCount(), level.hasDividingWall};
        for (const auto& move : moves) {
            auto legal = testing_search::LegalMoves(bottles, shape);
            bool found = false;
            for (const auto& m : legal) {
                found |=
                    m.viaTap == move.viaTap && m.source == move.source && m.target == move.target;
            }
            if (!found)
                return testing_search::Solve(level);
            testing_search::Apply(bottles, move);
        }
        if (IsBoardDone(bottles))
            return moves;
    }
    return testing_search::Solve(level);
}

class StarterLevelsTest : public testsupport::BoardTest {
protected:
    // Plays a move as a quick player would: as soon as both bottles take taps again.
    void Perform(const SearchMove& move) {
        for (int frame = 0; frame < 600; ++frame) {
            const BottleController& s = B(move.source);
            const BottleController& t = B(move.target);
            bool targetReady = t.State() == BottleState::Idle || t.State() == BottleState::PourIn;
            if (s.State() == BottleState::Idle && targetReady && !t.isVibration())
                break;
            Step();
        }
        size_t before = BottlesManager::MoveOpStack().size();
        if (move.viaTap) {
            Tap(move.source, true);
        } else {
            Move(move.source, move.target);
        }
        ASSERT_EQ(BottlesManager::MoveOpStack().size(), before + 1) << "a move was refused";
    }

    void WaitForRest() {
        for (int frame = 0; frame < 600 && BottleController::ActiveBottleCount() > 0; ++frame) {
            Step();
        }
    }

    // Half the solution, two undos (as the main page allows them: nothing moving), a restart,
    // then the whole solution to the finish.
    void PlayWithUndoAndRestart(const std::vector<SearchMove>& solution) {
        size_t half = solution.size() / 2;
        for (size_t m = 0; m < half; ++m)
            Perform(solution[m]);
        WaitForRest();
        for (int u = 0; u < 2 && BottlesManager::CanUndo(); ++u)
            board->Undo();
        ASSERT_EQ(BottlesManager::MoveOpStack().size(), half < 2 ? 0 : half - 2);
        board->ResetBottles();
        StepSeconds(0.7);
        ASSERT_TRUE(BottlesManager::MoveOpStack().empty());
    }

    // Plays every special level and every `sampleEvery`-th of the others; the solver's own test
    // proves every level solvable under the same rules, so this checks the animated board.
    void PlayAll(const std::vector<LevelData>& levels, const char* list, int sampleEvery,
                 int undoEvery) {
        ASSERT_FALSE(levels.empty()) << list;
        for (size_t i = 0; i < levels.size(); ++i) {
            bool special = levels[i].playType != PlayType::Default || levels[i].hasDividingWall ||
                           levels[i].restrictType != RestrictType::None;
            if (!special && i % size_t(sampleEvery) != 0)
                continue;
            SCOPED_TRACE(std::string(list) + " " + std::to_string(i));
            auto solution = SolutionOf(levels[i]);
            ASSERT_TRUE(solution.has_value()) << "no solution found";
            finishTimes.clear();
            Play(levels[i]);
            if (special || i % size_t(undoEvery) == 0)
                PlayWithUndoAndRestart(*solution);
            if (HasFatalFailure())
                return;
            for (const auto& move : *solution) {
                Perform(move);
                if (HasFatalFailure())
                    return;
            }
            Settle();
            EXPECT_TRUE(BottlesManager::IsDone());
            EXPECT_EQ(finishTimes.size(), 1u);
        }
    }
};

// Levels played through the board's taps alone; the undo and restart path on every special level
// and a regular sample of the others. One test per list, so they run side by side.
TEST_F(StarterLevelsTest, OrdinaryLevelsAreSolvedThroughTapsAlone) {
    PlayAll(GameContent::LevelDatabase().LevelData, "level", 10, 50);
}

TEST_F(StarterLevelsTest, SignInChallengeLevelsAreSolvedThroughTapsAlone) {
    // Every sign-in challenge carries a step or time allowance; a sample keeps this quick.
    const auto& levels = GameContent::LevelDatabase().ChallengeLevelData;
    std::vector<LevelData> sample;
    for (size_t i = 0; i < levels.size(); i += 12)
        sample.push_back(levels[i]);
    PlayAll(sample, "challenge level", 1, 4);
}

TEST_F(StarterLevelsTest, NormalChallengeLevelsAreSolvedThroughTapsAlone) {
    PlayAll(GameContent::LevelDatabase().NormalChallengeLevelData, "normal challenge level", 1, 1);
}

}  // namespace
}  // namespace decant
