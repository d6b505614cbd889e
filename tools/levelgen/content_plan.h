#pragma once

#include <optional>

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <vector>

#include "puzzle/content_records.h"
#include "puzzle/level_data.h"
#include "puzzle/puzzle_types.h"

namespace decant::levelgen {

// What levelgen builds, read from tools/levelgen/content_plan.json.

struct Cadence {
    int from = 0;      // first level index
    int every = 0;     // 0: never
    int offset = 0;    // index % every == offset
    double share = 1;  // of the curve's target length

    bool Hits(int index) const { return every > 0 && index >= from && index % every == offset; }
};

struct StagePlan {
    int colors = 2;
    int levels = 1;
    int endLength = 4;  // target solution length at the stage's last level
};

struct WallPlan {
    int upToColors = 12;  // used while the ordinary curve has at most this many colours
    int half = 4;
    int colors = 5;
    int emptyBottles = 2;
    std::vector<int> taps;
    int scrambleMoves = 30;
};

struct OrdinaryPlan {
    std::vector<StagePlan> stages;
    int startLength = 3;
    Cadence breather, tight, hideColor, lock, tap;
    int tightFromColors = 99;
    // A hand-made first level: the guide points from bottle 0 to bottle 1, so that pour must be
    // the way to begin.
    std::optional<LevelData> firstLevel;

    int LevelCount() const;
};

struct ChallengePlan {
    int count = 365;
    int fromColors = 5;
    int toColors = 11;
    int weekEndExtraColors = 1;
    int timeEvery = 2;
    int hideColorEvery = 5;
    int lockEvery = 9;
    int tapEvery = 13;
    double stepsShare = 1.3;
    int stepsMinimumMargin = 3;
    int timeBaseSeconds = 15;
    int timePerMoveSeconds = 4;
};

struct NormalChallengePlan {
    int unlockLevel = 10;
    PlayType playType = PlayType::Default;
    RestrictType restrictType = RestrictType::None;
    int colors = 5;
};

struct ContentPlan {
    uint32_t seed = 1;  // the seed the committed database was built from
    int candidatesPerLevel = 8;
    OrdinaryPlan ordinary;
    std::vector<WallPlan> walls;
    ChallengePlan challenge;
    std::vector<NormalChallengePlan> normalChallenges;
    std::vector<ChallengeRewardData> challengeRewardDatas;
    std::vector<CashRuleData> cashRules;

    // The wall board for a curve of `colors` colours; walls must not be empty.
    const WallPlan& WallFor(int colors) const;
};

// Throws engine::AssetError naming the file and the JSON path at fault.
ContentPlan LoadContentPlan(const std::filesystem::path& file);
ContentPlan ParseContentPlan(const nlohmann::json& json, const std::string& file);

}  // namespace decant::levelgen
