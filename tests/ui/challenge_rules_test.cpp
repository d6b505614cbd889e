// The challenge rules that follow from the record alone: calendar cells, reward records, the
// normal challenges' lock and pay.
#include <gtest/gtest.h>

#include "support/error_log_guard.h"

#include "puzzle/puzzle_database.h"
#include "support/log_capture.h"
#include "ui/challenge/challenge_rules.h"

namespace {

using decant::challenge_rules::CellState;
namespace rules = decant::challenge_rules;

constexpr CellState D = CellState::Default, C = CellState::Claimed, A = CellState::Available;

TEST(ChallengeRulesTest, CalendarCellsFollowWinsAndLoginDays) {
    // Cells and availability are checked apart, because they can disagree: with 6 wins and 7 days
    // a challenge waits although no cell is highlighted.
    struct Case {
        int won, days;
        std::array<CellState, 7> cells;
        bool available;
        const char* what;
    };
    // Wins and days are counted within the week shown. For 7 wins and 8 days the week starts at 7,
    // which leaves no win and one waiting day, so only the first cell is available.
    const Case cases[] = {
        {0, 1, {A, D, D, D, D, D, D}, true, "a fresh record: the first day only"},
        {2, 5, {C, C, A, A, A, D, D}, true, "three unplayed days"},
        {6, 7, {C, C, C, C, C, C, D}, true, "a week's boundary highlights nothing"},
        {6, 6, {C, C, C, C, C, C, D}, false, "nothing waits"},
        {7, 8, {A, D, D, D, D, D, D}, true, "the second week starts unclaimed"},
        {5, 13, {C, C, C, C, C, A, D}, true, "the seventh day is never highlighted"},
        {14, 14, {D, D, D, D, D, D, D}, false, "two weeks won, nothing waits"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rules::CellStates(c.won, c.days), c.cells) << c.what;
        EXPECT_EQ(rules::ChallengeAvailable(c.won, c.days), c.available) << c.what;
    }
}

TEST(ChallengeRulesTest, TheCalendarShowsTheSecondWeekFromTheSeventhWinOn) {
    EXPECT_EQ(rules::WeekOffset(0), 0);
    EXPECT_EQ(rules::WeekOffset(6), 0);
    EXPECT_EQ(rules::WeekOffset(7), 7);
    // The offset stops at 7 however many wins follow, so the second week's rewards stay on show.
    EXPECT_EQ(rules::WeekOffset(30), 7);
}

TEST(ChallengeRulesTest, ASignInChallengeGrantsItsRecordModFourteen) {
    // Each record pays 100 plus its own index, so the coins tell which record was picked.
    decant::PuzzleDatabase database;
    for (int i = 0; i < 14; ++i)
        database.challengeRewardDatas.push_back({100 + i, {{decant::RewardType::Bottle, 1}}});
    // 16 mod 14 is 2 and 14 mod 14 is 0, giving 102 and 100 coins.
    EXPECT_EQ(rules::SignInReward(database, 16)->CoinCount, 102);
    EXPECT_EQ(rules::SignInReward(database, 14)->CoinCount, 100);
    // Twenty wins show the second week, so cell 3 reads record 7 + 3 = 10.
    EXPECT_EQ(rules::CalendarReward(database, 20, 3)->CoinCount, 110) << "second week, day 4";
}

TEST(ChallengeRulesTest, AMissingRewardRecordIsAnErrorNotACrash) {
    testsupport::ExpectErrorLog("challengeRewardDatas has no record");
    testsupport::LogCapture log;
    decant::PuzzleDatabase database;
    // Records 0 to 2 exist. Challenge 5 needs record 5, since the index wraps at fourteen and not
    // at the list's length, and cell 4 of the first week needs record 4.
    database.challengeRewardDatas.resize(3);
    EXPECT_EQ(rules::SignInReward(database, 5), nullptr);
    EXPECT_EQ(rules::CalendarReward(database, 0, 4), nullptr);
    // One error for each failed lookup; the capture is set up before both.
    EXPECT_EQ(log.Count(engine::LogType::Error), 2);
}

TEST(ChallengeRulesTest, NormalChallengesPayByIndex) {
    // Up to index 6 these amounts fit 300 plus 50 for each index, so 6 gives 600; index 7 leaves
    // that pattern with 700 instead of 650.
    const std::pair<int, int> cases[] = {{0, 300}, {1, 350}, {6, 600}, {7, 700}, {8, 800}};
    for (auto [index, coins] : cases)
        EXPECT_EQ(rules::NormalChallengeReward(index), coins) << "challenge " << index;
}

TEST(ChallengeRulesTest, AChallengeUnlocksAtItsLevelNumber) {
    // Challenge 0 opens at level number 5. Numbers count from 1 and indices from 0, so index 3 is
    // still locked and index 4 is open.
    const std::vector<int> unlock{5};
    for (int levelIndex = 0; levelIndex <= 3; ++levelIndex)
        EXPECT_TRUE(rules::IsNormalChallengeLocked(0, levelIndex, unlock)) << levelIndex;
    EXPECT_FALSE(rules::IsNormalChallengeLocked(0, 4, unlock));
    EXPECT_FALSE(rules::IsNormalChallengeLocked(0, 40, unlock));
    // The list has no entry for challenge 1, so no level, however high, opens it.
    EXPECT_TRUE(rules::IsNormalChallengeLocked(1, 40, unlock)) << "no unlock level: locked";
}

}  // namespace
