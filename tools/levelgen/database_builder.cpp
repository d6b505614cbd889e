#include "levelgen/database_builder.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <mutex>
#include <thread>
#include <tuple>
#include <unordered_map>

#include "levelgen/board_likeness.h"
#include "levelgen/level_deal.h"
#include "levelgen/level_refine.h"
#include "levelgen/level_rng.h"
#include "levelgen/wall_scramble.h"
#include "puzzle/puzzle_generator.h"

namespace decant::levelgen {

namespace {

// These values go into LevelRandom with the seed and index, so level 3 of one list does not start
// from the same inputs as level 3 of another. Renumbering them changes the generated levels.
enum List : uint64_t { kOrdinary = 1, kChallenge = 2, kNormalChallenge = 3 };

constexpr int kMaxColors = 12;
constexpr int kMinLength = 4;  // anything shorter is over before it is a puzzle
constexpr int kRounds = 6;     // rounds of candidates before a level is given up
constexpr double kMaxBlockiness = 0.6;
// More first moves than this that lose the level make an opening feel like a trap.
constexpr double kFairDeadEndShare = 0.34;
constexpr int64_t kMaxSolverStates = 15'000;
// Sign-in challenges aim at about the difficulty of an ordinary level of their colour count.
constexpr double kChallengeDifficultyPerColor = 3.8;
constexpr uint64_t kMaxRedeals = 20;

// Shapes differ in where the free room lies: Tight has four units of it in partly filled bottles
// plus one empty bottle, Packed has eight units in partly filled bottles and no empty one.
enum class Shape { Open, Tight, Packed, Harsh };

// What one level asks of its candidates.
struct LevelRequest {
    int colors = 2;
    PlayType playType = PlayType::Default;
    std::vector<Shape> shapes{Shape::Open};
    int candidates = 8;  // per shape
    double targetDifficulty = 5;
    double deadEndCap = kFairDeadEndShare;
    double deadEndFloor = 0;        // look for openings with at least this many losing moves
    double floorMinDifficulty = 0;  // ... among candidates at least this hard
    int minLength = kMinLength;
    const WallPlan* wall = nullptr;
    int refineSteps = 0;  // swaps tried on the chosen deal (see Refine)
    // The difficulty at which the chosen level is marked hard or very hard; 0: never.
    double hardAt = 0;
    double veryHardAt = 0;
};

std::optional<LevelData> MakeCandidate(const LevelRequest& request, int candidate, int candidates,
                                       std::mt19937& rng) {
    // Candidates spread over a range of mixing: big blocks and short scrambles make short
    // solutions.
    const double jitter = UniformBelow(rng, 1000) / 1000.0;
    const double spread = (candidate + jitter) / candidates;
    if (request.wall) {
        WallRecipe recipe;
        recipe.half = request.wall->half;
        recipe.colors = request.wall->colors;
        recipe.taps = request.wall->taps;
        recipe.lockedBelow = request.wall->lockedBelow;
        recipe.emptyBottles = request.wall->emptyBottles;
        recipe.scrambleMoves =
            std::max(4, static_cast<int>(request.wall->scrambleMoves * (0.6 + 0.8 * spread)));
        auto level = ScrambleWall(recipe, rng);
        // Hidden colours mix with the wall; an extra bottle stays off such boards all the same.
        if (level)
            level->playType = request.playType;
        return level;
    }
    DealRecipe recipe;
    recipe.colors = request.colors;
    switch (request.shapes[static_cast<size_t>(candidate) % request.shapes.size()]) {
        case Shape::Open:
            break;
        case Shape::Tight:
            recipe.extraFilled = 1;
            recipe.emptyBottles = 1;
            break;
        case Shape::Packed:
            recipe.extraFilled = 2;
            recipe.emptyBottles = 0;
            break;
        case Shape::Harsh:
            recipe.emptyBottles = 1;
            break;
    }
    recipe.blockiness = kMaxBlockiness * (1 - spread);
    auto level = Deal(recipe, rng);
    if (level)
        level->playType = request.playType;
    return level;
}

// How well a candidate meets its request, lower first: the candidate nearest the target whose
// opening lies between the level's floor and cap of losing first moves (and that is no easier than
// a plain level); failing that, the nearest under the cap; failing that, the one with the fewest
// losing first moves. Candidates the solver needs many states for come after the others of their
// tier, so checking the database stays quick.
std::tuple<int, bool, double> Rank(const LevelRequest& request, const GradedLevel& g) {
    const double share = g.firstMoves.DeadEndShare();
    const bool fair = share <= request.deadEndCap + 1e-9 && g.firstMoves.undecided == 0;
    const bool floored =
        share + 1e-9 >= request.deadEndFloor && g.Difficulty() >= request.floorMinDifficulty;
    const int tier = !fair ? 2 : floored ? 0 : 1;
    return {tier, g.solution.statesExplored > kMaxSolverStates,
            fair ? std::abs(g.Difficulty() - request.targetDifficulty) : share};
}

HardMark MarkOf(const LevelRequest& request, const GradedLevel& level) {
    const double difficulty = level.Difficulty();
    if (request.veryHardAt > 0 && difficulty >= request.veryHardAt)
        return HardMark::VeryHard;
    if (request.hardAt > 0 && difficulty >= request.hardAt)
        return HardMark::Hard;
    return HardMark::None;
}

GradedLevel MakeLevel(const LevelRequest& request, int paletteSize, std::mt19937 rng,
                      const char* what, int index) {
    const int candidates = request.candidates;
    // Every shape gets its own spread of candidates; wall boards, scrambled from sorted ones, vary
    // less and get twice the spread.
    const int total = candidates * static_cast<int>(request.wall ? 2 : request.shapes.size());
    std::vector<GradedLevel> graded;
    for (int round = 0; round < kRounds && graded.empty(); ++round) {
        for (int c = 0; c < total; ++c) {
            auto level = MakeCandidate(request, c, total, rng);
            if (!level)
                continue;
            AssignPalette(*level, paletteSize, rng);
            if (auto g = Grade(std::move(*level), request.minLength))
                graded.push_back(std::move(*g));
        }
    }
    if (graded.empty()) {
        throw BuildError(std::string("no solvable ") + what + " " + std::to_string(index) +
                         " after " + std::to_string(kRounds * total) + " candidates");
    }
    for (GradedLevel& g : graded)
        AnalyseOpening(g);
    const auto better = [&](const GradedLevel& a, const GradedLevel& b) {
        return Rank(request, a) < Rank(request, b);
    };
    GradedLevel best = std::move(*std::min_element(graded.begin(), graded.end(), better));
    if (request.refineSteps > 0 && !request.wall)
        best = Refine(std::move(best), request.refineSteps, request.minLength, better, rng);
    best.level.hardMark = MarkOf(request, best);
    return best;
}

// Whether level `i` is alike one of the levels in `seen` (fingerprint -> index).
bool AlikeAny(const std::vector<GradedLevel>& levels,
              const std::unordered_multimap<uint64_t, int>& seen, int i) {
    const auto [from, to] = seen.equal_range(BoardFingerprint(levels[i].level));
    return std::any_of(from, to, [&](const auto& entry) {
        return BoardsAlike(levels[i].level, levels[entry.second].level);
    });
}

// Runs make(i) for i in [0, count) on `threads` workers; results land by index.
std::vector<GradedLevel> BuildAll(int count, int threads,
                                  const std::function<GradedLevel(int)>& make) {
    // Sized up front so that workers can write their own elements without a lock; growing the
    // vector during the run would move elements under them.
    std::vector<GradedLevel> levels(static_cast<size_t>(count));
    std::atomic<int> next{0};
    std::mutex errorLock;
    std::exception_ptr error;
    auto work = [&] {
        // The atomic increment hands each index to one worker, so a slow level does not hold up
        // the others.
        for (int i = next++; i < count; i = next++) {
            try {
                levels[i] = make(i);
            } catch (...) {
                std::lock_guard lock(errorLock);
                if (!error)
                    error = std::current_exception();
                // Stops handing out indices after a failure. Levels already being made still
                // finish, and only the first exception recorded is kept.
                next = count;
            }
        }
    };
    std::vector<std::thread> pool;
    // The calling thread is a worker too, so one fewer is started; with threads at 1 or below,
    // everything runs on the caller.
    for (int t = 1; t < std::max(1, threads); ++t)
        pool.emplace_back(work);
    work();
    for (auto& thread : pool)
        thread.join();
    // Read without the lock, since all workers have been joined. Throwing before the joins would
    // destroy running threads and end the program.
    if (error)
        std::rethrow_exception(error);
    return levels;
}

// The length is that of the chosen solution, so this must follow MakeLevel. Only the field
// belonging to the restriction is written.
void SetAllowance(LevelData& level, RestrictType restrict, int length, const ChallengePlan& plan) {
    level.restrictType = restrict;
    switch (restrict) {
        case RestrictType::Steps:
            level.steps = StepsAllowance(plan, length);
            break;
        case RestrictType::Time:
            level.time = TimeAllowance(plan, length);
            break;
        case RestrictType::Bottles:
            level.bottles = 0;  // no extra bottle: the board hides its button
            break;
        case RestrictType::None:
            break;
    }
}

std::vector<ChallengeRewardData> CheckedRewards(const ContentPlan& plan,
                                                const DatabaseFacts& facts) {
    auto rewards = plan.challengeRewardDatas;
    for (size_t r = 0; r < rewards.size(); ++r) {
        for (auto& item : rewards[r].Rewards) {
            // A limit of -1 marks reward types whose index is not checked. With five skins,
            // indices 0 to 4 pass; with none, every skin reward is refused.
            const int limit = item.RewardType == RewardType::BottleSkin   ? facts.skinCount
                              : item.RewardType == RewardType::Background ? facts.backgroundCount
                                                                          : -1;
            if (limit >= 0 && (item.RewardIndex < 0 || item.RewardIndex >= limit)) {
                throw BuildError("challenge reward " + std::to_string(r) + " names " +
                                 std::string(ToString(item.RewardType)) + " " +
                                 std::to_string(item.RewardIndex) + ", but the database has " +
                                 std::to_string(limit));
            }
        }
    }
    return rewards;
}

}  // namespace

// Interpolates linearly within a stage, whose last level lands exactly on endDifficulty. From 5 to
// 10 over ten levels, index 0 gives 5.5 and index 9 gives 10. Indices past the last stage repeat
// its end values, so the plan needs at least one stage.
CurvePoint OrdinaryCurve(const OrdinaryPlan& plan, int index) {
    double previousEnd = plan.startDifficulty;
    int first = 0;
    for (const StagePlan& stage : plan.stages) {
        if (index < first + stage.levels) {
            const double t = double(index - first + 1) / stage.levels;
            return {stage.colors, previousEnd + (stage.endDifficulty - previousEnd) * t};
        }
        first += stage.levels;
        previousEnd = stage.endDifficulty;
    }
    const StagePlan& last = plan.stages.back();
    return {last.colors, last.endDifficulty};
}

namespace {

LevelRequest OrdinaryRequest(const ContentPlan& plan, int index) {
    const OrdinaryPlan& ordinary = plan.ordinary;
    const CurvePoint point = OrdinaryCurve(ordinary, index);
    const Beat beat = ordinary.BeatOf(index);
    const bool climbing = ordinary.climb.Covers(index);
    LevelRequest request;
    request.colors = point.colors;
    request.candidates = plan.candidatesPerLevel;
    request.targetDifficulty = point.targetDifficulty + ordinary.ClimbRise(index);
    request.deadEndCap = ordinary.DeadEndCap(index);
    // The first levels teach: short is the point.
    request.minLength = index < ordinary.rhythm.from ? 1 : kMinLength;
    request.deadEndFloor = ordinary.DeadEndFloor(index);
    if (climbing)
        request.refineSteps = ordinary.climb.refineSteps;
    if (request.deadEndFloor > 0)
        request.floorMinDifficulty = request.targetDifficulty;
    if (beat != Beat::Rest && index >= ordinary.shapes.tightFrom)
        request.shapes.push_back(Shape::Tight);
    if (beat == Beat::Peak && index >= ordinary.shapes.harshFrom) {
        request.shapes.push_back(Shape::Packed);
        request.shapes.push_back(Shape::Harsh);
    } else if (climbing && beat != Beat::Rest) {
        request.shapes.push_back(Shape::Packed);
    }
    const ClimbPlan& climb = ordinary.climb;
    if (ordinary.tap.Hits(index)) {
        request.playType = climb.hiddenTaps.Hits(index) ? PlayType::HideColor : PlayType::Tap;
        request.wall = &ContentPlan::WallFor(plan.walls, point.colors);
    } else if (ordinary.lock.Hits(index)) {
        // Locks only matter below a tap (see WallRecipe::lockedBelow); wall boards play as Tap,
        // which also keeps the extra bottle, which would upset the halves, off the board.
        request.playType = climb.hiddenLocks.Hits(index) ? PlayType::HideColor : PlayType::Tap;
        request.wall = &ContentPlan::WallFor(plan.lockWalls, point.colors);
    } else if (ordinary.hideColor.Hits(index) || climb.hideColor.Hits(index)) {
        request.playType = PlayType::HideColor;
    }
    // A level is marked against the target it would have without its beat.
    double plainTarget = request.targetDifficulty;
    if (beat == Beat::Peak)
        request.targetDifficulty *= ordinary.rhythm.peak;
    if (beat == Beat::Rest)
        request.targetDifficulty *= ordinary.rhythm.rest;
    if (beat == Beat::Hard)
        request.targetDifficulty *= ordinary.rhythm.hard;
    if (request.playType == PlayType::HideColor) {
        request.targetDifficulty *= ordinary.hideColor.share;
        plainTarget *= ordinary.hideColor.share;
    }
    const MarkPlan& marks = ordinary.marks;
    if (marks.from >= 0 && index >= marks.from) {
        if (beat == Beat::Peak)
            request.veryHardAt = marks.veryHard * plainTarget;
        if (beat == Beat::Peak || beat == Beat::Hard)
            request.hardAt = marks.hard * plainTarget;
    }
    return request;
}

}  // namespace

// The margin protects short levels. With a share of 1.25 and a margin of 3, 20 moves allow 25
// steps, while 8 moves allow 11 rather than 10.
int StepsAllowance(const ChallengePlan& plan, int length) {
    const int share = static_cast<int>(std::ceil(length * plan.stepsShare));
    return std::max(share, length + plan.stepsMinimumMargin);
}

int TimeAllowance(const ChallengePlan& plan, int length) {
    const int seconds = plan.timeBaseSeconds + plan.timePerMoveSeconds * length;
    // Rounds up to a multiple of five: 102 seconds become 105, and 100 stay 100.
    return (seconds + 4) / 5 * 5;  // a round figure on the clock
}

BuiltContent BuildContent(const ContentPlan& plan, uint32_t seed, const DatabaseFacts& facts,
                          int threads) {
    int mostColors = 0;
    for (const auto& stage : plan.ordinary.stages)
        mostColors = std::max(mostColors, stage.colors);
    mostColors = std::max(mostColors, plan.challenge.toColors + plan.challenge.weekEndExtraColors);
    for (const auto& n : plan.normalChallenges)
        mostColors = std::max(mostColors, n.colors);
    mostColors = std::min(mostColors, kMaxColors);
    if (facts.paletteSize < mostColors) {
        throw BuildError("the palette has " + std::to_string(facts.paletteSize) +
                         " colours; the levels need " + std::to_string(mostColors));
    }
    const int candidates = plan.candidatesPerLevel;

    BuiltContent content;
    const OrdinaryPlan& ordinary = plan.ordinary;
    content.ordinary = BuildAll(ordinary.LevelCount(), threads, [&](int i) {
        return MakeLevel(OrdinaryRequest(plan, i), facts.paletteSize,
                         LevelRandom(seed, kOrdinary, i), "level", i);
    });

    if (ordinary.firstLevel && !content.ordinary.empty()) {
        auto first = Grade(*ordinary.firstLevel, 1);
        if (!first)
            throw BuildError("the plan's first level cannot be solved");
        AnalyseOpening(*first);
        content.ordinary[0] = std::move(*first);
    }
    // In order, so the result stays independent of the threads: a level alike an earlier one is
    // made again from a stream of its own.
    std::unordered_multimap<uint64_t, int> seen;
    for (int i = 0; i < static_cast<int>(content.ordinary.size()); ++i) {
        for (uint64_t redeal = 1; AlikeAny(content.ordinary, seen, i); ++redeal) {
            if (redeal > kMaxRedeals) {
                throw BuildError("level " + std::to_string(i) + " is alike an earlier one after " +
                                 std::to_string(kMaxRedeals) + " new deals");
            }
            content.ordinary[i] =
                MakeLevel(OrdinaryRequest(plan, i), facts.paletteSize,
                          LevelRandom(seed, kOrdinary | redeal << 8, i), "level", i);
        }
        seen.emplace(BoardFingerprint(content.ordinary[i].level), i);
    }
    // A mark promises a harder level than the next, which the player meets as a relief.
    for (size_t i = 0; i + 1 < content.ordinary.size(); ++i) {
        GradedLevel& level = content.ordinary[i];
        if (content.ordinary[i + 1].Difficulty() >= level.Difficulty())
            level.level.hardMark = HardMark::None;
    }

    const ChallengePlan& challenge = plan.challenge;
    auto hits = [](int every, int day) { return every > 0 && day % every == every - 1; };
    content.challenges = BuildAll(challenge.count, threads, [&](int day) {
        const double t = challenge.count > 1 ? double(day) / (challenge.count - 1) : 0;
        LevelRequest request;
        request.colors = static_cast<int>(
            std::lround(challenge.fromColors + (challenge.toColors - challenge.fromColors) * t));
        // The seventh day of each week is the big one.
        if (day % 7 == 6)
            request.colors += challenge.weekEndExtraColors;
        request.colors = std::min(request.colors, kMaxColors);
        request.targetDifficulty = kChallengeDifficultyPerColor * request.colors;
        request.shapes = {Shape::Open, Shape::Tight};
        if (hits(challenge.tapEvery, day)) {
            request.playType = PlayType::Tap;
            request.wall = &ContentPlan::WallFor(plan.walls, request.colors);
        } else if (hits(challenge.lockEvery, day)) {
            request.playType = PlayType::Tap;
            request.wall = &ContentPlan::WallFor(plan.lockWalls, request.colors);
        } else if (hits(challenge.hideColorEvery, day)) {
            request.playType = PlayType::HideColor;
        }
        request.candidates = candidates;
        GradedLevel level = MakeLevel(request, facts.paletteSize,
                                      LevelRandom(seed, kChallenge, day), "challenge", day);
        const bool timed = challenge.timeEvery > 0 && day % challenge.timeEvery == 1;
        SetAllowance(level.level, timed ? RestrictType::Time : RestrictType::Steps, level.Length(),
                     challenge);
        return level;
    });

    content.normalChallenges =
        BuildAll(static_cast<int>(plan.normalChallenges.size()), threads, [&](int i) {
            const NormalChallengePlan& normal = plan.normalChallenges[i];
            LevelRequest request;
            request.colors = std::min(normal.colors, kMaxColors);
            request.playType = normal.playType;
            request.targetDifficulty = 1.1 * kChallengeDifficultyPerColor * request.colors;
            request.shapes = {Shape::Open, Shape::Tight};
            if (normal.playType == PlayType::Tap) {
                request.wall = &ContentPlan::WallFor(plan.walls, request.colors);
            } else if (normal.playType == PlayType::Lock) {
                request.playType = PlayType::Tap;
                request.wall = &ContentPlan::WallFor(plan.lockWalls, request.colors);
            }
            request.candidates = candidates;
            GradedLevel level =
                MakeLevel(request, facts.paletteSize, LevelRandom(seed, kNormalChallenge, i),
                          "normal challenge", i);
            level.level.isNormalChallenge = true;
            SetAllowance(level.level, normal.restrictType, level.Length(), challenge);
            return level;
        });
    for (const auto& normal : plan.normalChallenges) {
        content.normalChallengeUnlockLevel.push_back(normal.unlockLevel);
    }
    content.challengeRewardDatas = CheckedRewards(plan, facts);
    content.cashRules = plan.cashRules;
    return content;
}

}  // namespace decant::levelgen
