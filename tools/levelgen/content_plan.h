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
    double share = 1;  // of the curve's target difficulty

    bool Hits(int index) const { return every > 0 && index >= from && index % every == offset; }
};

struct StagePlan {
    int colors = 2;
    int levels = 1;
    double endDifficulty = 8;  // target difficulty (GradedLevel::Difficulty) at the stage's end
};

struct WallPlan {
    int upToColors = 12;  // used while the curve has at most this many colours
    int half = 4;
    int colors = 5;
    int emptyBottles = 2;
    std::vector<int> taps;
    std::vector<int> lockedBelow;  // taps whose bottle below is locked: filled by the tap alone
    int scrambleMoves = 30;
};

// The pulse of the ordinary list: cycles of the listed lengths, repeated, each ending on a peak
// level that is harder than the curve and followed by a rest level that is easier. From
// `hardFrom` each cycle long enough also lifts its middle level, followed by a rest of its own.
struct RhythmPlan {
    int from = 4;  // the first cycle starts here; before it every level is plain curve
    std::vector<int> cycles;
    double peak = 1.3;   // of the curve's target difficulty
    double rest = 0.75;  // likewise
    int hardFrom = -1;   // -1: no middle lift
    double hard = 1.12;  // of the curve's target difficulty
};

enum class Beat { Plain, Peak, Rest, Hard };

// Past `from` the curve goes on climbing by the solver's measures: its target rises by `rise` more
// by the last level, the levels that are not rests look for openings with a rising share of losing
// first moves and try boards with fewer spare bottles, and the special boards come oftener and
// mix: wall boards with hidden colours, locks below taps with hidden colours. Random deals seldom
// reach far beyond the curve at 150, so the chosen deal is refined towards its target.
struct ClimbPlan {
    int from = -1;  // -1: no climb
    double rise = 0;
    int refineSteps = 0;  // swaps tried on each chosen deal (wall boards would cost too much)
    double deadEndFloorStart = 0;
    double deadEndFloorEnd = 0;
    Cadence hideColor;                // hidden deals besides the ordinary cadence's
    Cadence hiddenTaps, hiddenLocks;  // wall levels of the ordinary cadences played hidden

    bool Covers(int index) const { return from >= 0 && index >= from; }
};

// The main page marks the peaks the solver finds at least `veryHard` times the curve's target (the
// level's own, before its beat lifts it) as very hard, and peaks and middle lifts at least `hard`
// times it as hard; a level keeps its mark only when the solver finds the next one easier.
struct MarkPlan {
    int from = -1;  // -1: nothing is marked
    double hard = 1.1;
    double veryHard = 1.2;
};

// Board shapes the candidates of a level are dealt in. Open boards keep two empty bottles; tight
// ones one empty bottle and the other's room spread as holes; packed ones no empty bottle and
// both bottles' room spread as holes; harsh ones a single empty bottle and no holes.
struct ShapePlan {
    int tightFrom = 20;  // level index from which tight boards compete, except on rests
    int harshFrom = 60;  // level index from which peaks also try packed and harsh boards
};

// The largest dead-end share of first moves a level may open with: none on the teaching levels
// before the rhythm starts, then rising from `start` to `end` over the first `reachAt` levels;
// peaks may reach `peak`, and from the shapes' harshFrom on they look for at least `peakFloor`.
struct OpeningPlan {
    double start = 0;
    double end = 0.4;
    int reachAt = 200;
    double peak = 0.6;
    double peakFloor = 0;
};

struct OrdinaryPlan {
    std::vector<StagePlan> stages;
    double startDifficulty = 5;
    RhythmPlan rhythm;
    ShapePlan shapes;
    OpeningPlan opening;
    ClimbPlan climb;
    MarkPlan marks;
    Cadence hideColor, lock, tap;
    // A hand-made first level: the guide points from bottle 0 to bottle 1, so that pour must be
    // the way to begin.
    std::optional<LevelData> firstLevel;

    int LevelCount() const;
    Beat BeatOf(int index) const;
    double DeadEndCap(int index) const;
    // The share of losing first moves a level looks for among the candidates that reach the
    // curve (see LevelRequest::deadEndFloor).
    double DeadEndFloor(int index) const;
    // The part of the target the climb adds at `index`.
    double ClimbRise(int index) const;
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

// The shop's cosmetics, written into the database as they stand; cell i of a shop tab shows
// item i, so each list holds six, the starter first.
inline constexpr size_t kCosmeticsPerList = 6;
struct CosmeticsPlan {
    std::vector<BottleSkinData> Skins;
    std::vector<BgData> BackGrounds;
    std::vector<CapData> Caps;
};

struct ContentPlan {
    uint32_t seed = 1;  // the seed the committed database was built from
    int candidatesPerLevel = 8;
    OrdinaryPlan ordinary;
    std::vector<WallPlan> walls;
    std::vector<WallPlan> lockWalls;  // wall boards with locked bottles below taps
    ChallengePlan challenge;
    std::vector<NormalChallengePlan> normalChallenges;
    std::vector<ChallengeRewardData> challengeRewardDatas;
    std::vector<CashRuleData> cashRules;
    // Absent: the database's own lists stay.
    std::optional<CosmeticsPlan> cosmetics;

    // The wall board for a curve of `colors` colours, from `walls` or `lockWalls` (not empty).
    static const WallPlan& WallFor(const std::vector<WallPlan>& walls, int colors);
};

// Throws engine::AssetError naming the file and the JSON path at fault.
ContentPlan LoadContentPlan(const std::filesystem::path& file);
ContentPlan ParseContentPlan(const nlohmann::json& json, const std::string& file);

}  // namespace decant::levelgen
