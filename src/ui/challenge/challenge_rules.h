#pragma once

#include <array>
#include <string>
#include <vector>

#include "puzzle/content_records.h"

namespace decant {

class PuzzleDatabase;

// The rules of the two challenge modes that follow from the record alone, without pages: which
// calendar days are claimed or playable, which reward a sign-in challenge grants, when a normal
// challenge unlocks and what it pays.
namespace challenge_rules {

// The calendar shows seven days; the reward list holds two weeks of them.
inline constexpr int kDaysPerWeek = 7;
inline constexpr int kRewardRecords = 14;

enum class CellState { Default, Claimed, Available };

// 0 during the first week of won challenges, 7 from then on (the second week keeps showing).
int WeekOffset(int getRewardTimes);
// A challenge is waiting while fewer have been won than login days counted.
bool ChallengeAvailable(int getRewardTimes, int loginDayNum);
// The state of each of the seven calendar cells.
std::array<CellState, kDaysPerWeek> CellStates(int getRewardTimes, int loginDayNum);

// The reward record a won sign-in challenge grants (its index mod 14); null, with an error line,
// when the database has no such record.
const ChallengeRewardData* SignInReward(const PuzzleDatabase& database, int challengeIndex);
// The record calendar cell `cell` shows; null, with an error line, when it is missing.
const ChallengeRewardData* CalendarReward(const PuzzleDatabase& database, int getRewardTimes,
                                          int cell);

// "X" followed by the amount, as the reward amounts read.
std::string Times(int amount);

// Coins paid the first time normal challenge `index` is won.
int NormalChallengeReward(int index);
// Locked while the ordinary level number (index + 1) is below its unlock level. A challenge
// without an unlock level stays locked.
bool IsNormalChallengeLocked(int index, int curLevelIndex, const std::vector<int>& unlockLevels);

}  // namespace challenge_rules

}  // namespace decant
