#include "levelgen/database_builder.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <mutex>
#include <thread>

#include "puzzle/puzzle_generator.h"
#include "levelgen/level_deal.h"
#include "levelgen/level_rng.h"
#include "levelgen/wall_scramble.h"

namespace decant::levelgen {

namespace {

enum List : uint64_t { kOrdinary = 1, kChallenge = 2, kNormalChallenge = 3 };

constexpr int kMaxColors = 12;
constexpr int kMinLength = 4;  // anything shorter is over before it is a puzzle
constexpr int kRounds = 6;     // rounds of candidates before a level is given up
constexpr double kMaxBlockiness = 0.6;
// More first moves than this that lose the level make an opening feel like a trap.
constexpr double kFairDeadEndShare = 0.34;
constexpr int64_t kMaxSolverStates = 15'000;

// What one level asks of its candidates.
struct LevelRequest {
    int colors = 2;
    PlayType playType = PlayType::Default;
    bool tight = false;
    double targetLength = 3;
    const WallPlan* wall = nullptr;
};

std::optional<LevelData> MakeCandidate(const LevelRequest& request, int candidate, int candidates,
                                       std::mt19937& rng) {
    if (request.wall) {
        WallRecipe recipe;
        recipe.half = request.wall->half;
        recipe.colors = request.wall->colors;
        recipe.taps = request.wall->taps;
        recipe.emptyBottles = request.wall->emptyBottles;
        recipe.scrambleMoves = request.wall->scrambleMoves;
        return ScrambleWall(recipe, rng);
    }
    DealRecipe recipe;
    recipe.colors = request.colors;
    if (request.playType == PlayType::Lock) {
        // The lock takes a bottle of its own, so one colour fewer keeps the board's size.
        recipe.colors = std::max(2, request.colors - 1);
        recipe.locks = 1;
    }
    if (request.tight) {
        recipe.extraFilled = 1;
        recipe.emptyBottles = 1;
    }
    // Candidates spread over the blockiness range: big blocks make short solutions.
    const double jitter = UniformBelow(rng, 1000) / 1000.0;
    recipe.blockiness = kMaxBlockiness * (candidate + jitter) / candidates;
    auto level = Deal(recipe, rng);
    if (level)
        level->playType = request.playType;
    return level;
}

GradedLevel MakeLevel(const LevelRequest& request, int candidates, int paletteSize,
                      std::mt19937 rng, const char* what, int index) {
    std::vector<GradedLevel> graded;
    for (int round = 0; round < kRounds && graded.empty(); ++round) {
        for (int c = 0; c < candidates; ++c) {
            auto level = MakeCandidate(request, c, candidates, rng);
            if (!level)
                continue;
            AssignPalette(*level, paletteSize, rng);
            if (auto g = Grade(std::move(*level), kMinLength))
                graded.push_back(std::move(*g));
        }
    }
    if (graded.empty()) {
        throw BuildError(std::string("no solvable ") + what + " " + std::to_string(index) +
                         " after " + std::to_string(kRounds * candidates) + " candidates");
    }
    // The candidate nearest the target length whose opening is fair; failing that, the one with
    // the fewest losing first moves. Candidates the solver needs many states for come last, so
    // checking the whole database stays quick.
    auto rank = [&](const GradedLevel& g) {
        const bool heavy = g.solution.statesExplored > kMaxSolverStates;
        return std::pair{heavy, std::abs(g.Length() - request.targetLength)};
    };
    std::stable_sort(graded.begin(), graded.end(),
                     [&](const GradedLevel& a, const GradedLevel& b) { return rank(a) < rank(b); });
    size_t fairest = 0;
    for (size_t i = 0; i < graded.size(); ++i) {
        AnalyseOpening(graded[i]);
        if (graded[i].firstMoves.DeadEndShare() <= kFairDeadEndShare)
            return std::move(graded[i]);
        if (graded[i].firstMoves.DeadEndShare() < graded[fairest].firstMoves.DeadEndShare())
            fairest = i;
    }
    return std::move(graded[fairest]);
}

// Runs make(i) for i in [0, count) on `threads` workers; results land by index.
std::vector<GradedLevel> BuildAll(int count, int threads,
                                  const std::function<GradedLevel(int)>& make) {
    std::vector<GradedLevel> levels(static_cast<size_t>(count));
    std::atomic<int> next{0};
    std::mutex errorLock;
    std::exception_ptr error;
    auto work = [&] {
        for (int i = next++; i < count; i = next++) {
            try {
                levels[i] = make(i);
            } catch (...) {
                std::lock_guard lock(errorLock);
                if (!error)
                    error = std::current_exception();
                next = count;
            }
        }
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < std::max(1, threads); ++t)
        pool.emplace_back(work);
    work();
    for (auto& thread : pool)
        thread.join();
    if (error)
        std::rethrow_exception(error);
    return levels;
}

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

CurvePoint OrdinaryCurve(const OrdinaryPlan& plan, int index) {
    double previousEnd = plan.startLength;
    int first = 0;
    for (const StagePlan& stage : plan.stages) {
        if (index < first + stage.levels) {
            const double t = double(index - first + 1) / stage.levels;
            return {stage.colors, previousEnd + (stage.endLength - previousEnd) * t};
        }
        first += stage.levels;
        previousEnd = stage.endLength;
    }
    const StagePlan& last = plan.stages.back();
    return {last.colors, double(last.endLength)};
}

int StepsAllowance(const ChallengePlan& plan, int length) {
    const int share = static_cast<int>(std::ceil(length * plan.stepsShare));
    return std::max(share, length + plan.stepsMinimumMargin);
}

int TimeAllowance(const ChallengePlan& plan, int length) {
    const int seconds = plan.timeBaseSeconds + plan.timePerMoveSeconds * length;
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
        const CurvePoint point = OrdinaryCurve(ordinary, i);
        LevelRequest request;
        request.colors = point.colors;
        request.targetLength = point.targetLength;
        if (ordinary.breather.Hits(i))
            request.targetLength *= ordinary.breather.share;
        request.tight = point.colors >= ordinary.tightFromColors && ordinary.tight.Hits(i);
        if (ordinary.tap.Hits(i)) {
            request.playType = PlayType::Tap;
            request.wall = &plan.WallFor(point.colors);
            request.tight = false;
        } else if (ordinary.lock.Hits(i)) {
            request.playType = PlayType::Lock;
        } else if (ordinary.hideColor.Hits(i)) {
            request.playType = PlayType::HideColor;
            request.targetLength *= ordinary.hideColor.share;
        }
        return MakeLevel(request, candidates, facts.paletteSize, LevelRandom(seed, kOrdinary, i),
                         "level", i);
    });

    if (ordinary.firstLevel && !content.ordinary.empty()) {
        auto first = Grade(*ordinary.firstLevel, 1);
        if (!first)
            throw BuildError("the plan's first level cannot be solved");
        AnalyseOpening(*first);
        content.ordinary[0] = std::move(*first);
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
        request.targetLength = 3.0 * request.colors;
        if (hits(challenge.tapEvery, day)) {
            request.playType = PlayType::Tap;
            request.wall = &plan.WallFor(request.colors);
        } else if (hits(challenge.lockEvery, day)) {
            request.playType = PlayType::Lock;
        } else if (hits(challenge.hideColorEvery, day)) {
            request.playType = PlayType::HideColor;
        }
        GradedLevel level = MakeLevel(request, candidates, facts.paletteSize,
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
            request.targetLength = 3.3 * request.colors;
            if (normal.playType == PlayType::Tap)
                request.wall = &plan.WallFor(request.colors);
            GradedLevel level =
                MakeLevel(request, candidates, facts.paletteSize,
                          LevelRandom(seed, kNormalChallenge, i), "normal challenge", i);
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
