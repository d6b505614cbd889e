#pragma once

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "levelgen/content_plan.h"
#include "levelgen/level_grade.h"

namespace decant::levelgen {

// The members of the level database that levelgen writes.
struct BuiltContent {
    std::vector<GradedLevel> ordinary;
    std::vector<GradedLevel> challenges;  // sign-in challenges, one per login day
    std::vector<GradedLevel> normalChallenges;
    std::vector<int> normalChallengeUnlockLevel;
    std::vector<ChallengeRewardData> challengeRewardDatas;
    std::vector<CashRuleData> cashRules;
};

// What the existing database offers the generated content.
struct DatabaseFacts {
    int paletteSize = 0;
    int skinCount = 0;
    int backgroundCount = 0;
};

class BuildError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Every level is built from the seed, its list and its index alone, so the result does not depend
// on `threads`. Throws BuildError when the palette is too small or a level cannot be made.
BuiltContent BuildContent(const ContentPlan& plan, uint32_t seed, const DatabaseFacts& facts,
                          int threads);

// The ordinary curve before the rhythm: colours of level `index` and the difficulty it aims at.
struct CurvePoint {
    int colors = 2;
    double targetDifficulty = 5;
};
CurvePoint OrdinaryCurve(const OrdinaryPlan& plan, int index);

// The allowances of a challenge level with a solution of `length` moves.
int StepsAllowance(const ChallengePlan& plan, int length);
int TimeAllowance(const ChallengePlan& plan, int length);

}  // namespace decant::levelgen
