/*
 * Turns the two counters, challenges won and login days, into calendar states and reward records,
 * and works out the pay and locks of normal challenges. The functions keep no state, so the same
 * arguments give the same answer. Both reward lookups end in RewardRecord, which does the bounds
 * check and logs under the name of the page that asked.
 */
#include "ui/challenge/challenge_rules.h"

#include "engine/log.h"
#include "puzzle/puzzle_database.h"

namespace decant::challenge_rules {

// 6 wins give 0, 7 wins give 7, and 20 wins still give 7.
int WeekOffset(int getRewardTimes) {
    return getRewardTimes < kDaysPerWeek ? 0 : kDaysPerWeek;
}

bool ChallengeAvailable(int getRewardTimes, int loginDayNum) {
    return loginDayNum > getRewardTimes;
}

// With 9 wins and 12 login days, 9 % 7 = 2 makes cells 0 and 1 claimed, 12 % 7 = 5 makes cells 2
// to 4 available, and cells 5 and 6 stay default.
std::array<CellState, kDaysPerWeek> CellStates(int getRewardTimes, int loginDayNum) {
    std::array<CellState, kDaysPerWeek> states{};
    const int claimed = getRewardTimes % kDaysPerWeek;
    for (int c = 0; c < kDaysPerWeek; ++c)
        states[size_t(c)] = c < claimed ? CellState::Claimed : CellState::Default;
    if (!ChallengeAvailable(getRewardTimes, loginDayNum))
        return states;
    // Up to the day of the week the login count has reached; a count on a week's boundary
    // highlights nothing, and the seventh day is never highlighted.
    for (int c = claimed; c < loginDayNum % kDaysPerWeek; ++c)
        states[size_t(c)] = CellState::Available;
    return states;
}

namespace {

const ChallengeRewardData* RewardRecord(const PuzzleDatabase& database, int index,
                                        const char* who) {
    const auto& records = database.challengeRewardDatas;
    if (index < 0 || index >= int(records.size())) {
        engine::Log::Error(std::string(who) + ": challengeRewardDatas has no record " +
                           std::to_string(index) + " (it holds " + std::to_string(records.size()) +
                           ")");
        return nullptr;
    }
    // Points into the database's own list, so the caller must not delete it or keep it beyond a
    // change to that list.
    return &records[size_t(index)];
}

}  // namespace

const ChallengeRewardData* SignInReward(const PuzzleDatabase& database, int challengeIndex) {
    // The remainder of a negative number is negative in C++, so 14 is added and the remainder
    // taken again: -1 becomes 13, and 15 becomes 1.
    const int index = ((challengeIndex % kRewardRecords) + kRewardRecords) % kRewardRecords;
    return RewardRecord(database, index, "ChallengeLevelSettlePage");
}

const ChallengeRewardData* CalendarReward(const PuzzleDatabase& database, int getRewardTimes,
                                          int cell) {
    // After 9 wins the offset is 7, so cell 3 shows record 10.
    return RewardRecord(database, cell + WeekOffset(getRewardTimes), "ChallengePage");
}

std::string Times(int amount) {
    return "X" + std::to_string(amount);
}

// Index 0 pays 300, index 6 pays 600, and from 7 on the pay is 100 per index, starting at 700.
int NormalChallengeReward(int index) {
    if (index <= 0)
        return 300;
    if (index <= 6)
        return 300 + 50 * index;
    return 100 * index;
}

bool IsNormalChallengeLocked(int index, int curLevelIndex, const std::vector<int>& unlockLevels) {
    if (index < 0 || index >= int(unlockLevels.size()))
        return true;
    // With an unlock level of 10, curLevelIndex 8 is still locked (9 < 10) and 9 is open.
    return curLevelIndex + 1 < unlockLevels[size_t(index)];
}

}  // namespace decant::challenge_rules
