// The committed level database against the game's rules: every level solvable on the board as
// the game plays it, and the content invariants the board, the flow and the pages rely on.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>
#include <unordered_map>

#include "engine/file_io.h"
#include "levelgen/board_likeness.h"
#include "levelgen/content_plan.h"
#include "levelgen/level_grade.h"
#include "puzzle/database_validation.h"
#include "puzzle/pour_rules.h"
#include "puzzle/puzzle_database.h"
#include "puzzle/solver.h"

namespace decant {
namespace {

const char* const kDatabaseFile = DECANT_SOURCE_DIR "/assets/data/PuzzleDatabase.json";
const char* const kPlanFile = DECANT_SOURCE_DIR "/tools/levelgen/content_plan.json";

const PuzzleDatabase& Committed() {
    static const PuzzleDatabase database = [] {
        auto text = engine::ReadWholeFile(kDatabaseFile);
        if (!text)
            throw std::runtime_error(std::string("cannot read ") + kDatabaseFile);
        return nlohmann::json::parse(*text).get<PuzzleDatabase>();
    }();
    return database;
}

bool HasLock(const LevelData& level) {
    return std::any_of(level.BottleData.begin(), level.BottleData.end(),
                       [](const BottleData& b) { return b.bottleType == BottleType::Lock; });
}

// Runs work(i) for i in [0, count) on every core.
void ForEachOnAllCores(size_t count, const std::function<void(size_t)>& work) {
    std::atomic<size_t> next{0};
    auto run = [&] {
        for (size_t i = next++; i < count; i = next++)
            work(i);
    };
    std::vector<std::thread> pool;
    const unsigned threads = std::max(2u, std::thread::hardware_concurrency());
    for (unsigned t = 1; t < threads; ++t)
        pool.emplace_back(run);
    run();
    for (auto& thread : pool)
        thread.join();
}

struct NamedLevel {
    std::string name;
    const LevelData* level;
};

std::vector<NamedLevel> AllLevels() {
    std::vector<NamedLevel> all;
    const auto& db = Committed();
    for (auto [list, label] : {std::pair{&db.LevelData, "level"},
                               {&db.ChallengeLevelData, "challenge"},
                               {&db.NormalChallengeLevelData, "normal challenge"}}) {
        for (size_t i = 0; i < list->size(); ++i)
            all.push_back({label + (" " + std::to_string(i)), &(*list)[i]});
    }
    return all;
}

// The solver's measures of the ordinary levels at `indexes`, graded side by side.
std::map<int, levelgen::GradedLevel> Measure(const std::set<int>& indexes) {
    const std::vector<int> list(indexes.begin(), indexes.end());
    std::vector<levelgen::GradedLevel> graded(list.size());
    ForEachOnAllCores(list.size(), [&](size_t i) {
        auto level = levelgen::Grade(Committed().LevelData[list[i]], 1);
        if (!level)
            return;  // left at zero: the solvability test names it
        levelgen::AnalyseOpening(*level);
        graded[i] = std::move(*level);
    });
    std::map<int, levelgen::GradedLevel> result;
    for (size_t i = 0; i < list.size(); ++i)
        result[list[i]] = std::move(graded[i]);
    return result;
}

TEST(LevelDatabaseTest, PassesTheLoadersChecks) {
    EXPECT_NO_THROW(ValidatePuzzleDatabase(Committed(), kDatabaseFile));
}

TEST(LevelDatabaseTest, EveryLevelIsSolvedOnTheBoardsRules) {
    const auto all = AllLevels();
    std::mutex lock;
    std::vector<std::string> failures;
    ForEachOnAllCores(all.size(), [&](size_t i) {
        const LevelData& level = *all[i].level;
        const Solution solution = Solver(level).Solve();
        std::string why;
        std::string failure;
        if (!solution.solved()) {
            failure = "no solution";
        } else if (!Solver::Verify(level, solution.moves, &why)) {
            failure = "solution replay: " + why;
        } else if (level.restrictType == RestrictType::Steps && level.steps < solution.length()) {
            failure = "step allowance " + std::to_string(level.steps) + " below the solution's " +
                      std::to_string(solution.length());
        }
        if (!failure.empty()) {
            std::lock_guard guard(lock);
            failures.push_back(all[i].name + ": " + failure);
        }
    });
    EXPECT_TRUE(failures.empty()) << failures.size() << " levels fail, first: " << failures.front();
}

TEST(LevelDatabaseTest, BottlesFollowTheBoardsInvariants) {
    for (const auto& [name, level] : AllLevels()) {
        SCOPED_TRACE(name);
        const int n = level->BottleCount();
        ASSERT_LE(n, 14);
        ASSERT_GE(static_cast<int>(level->BottleData.size()), level->FullBottleCount);
        std::map<int, int> units;
        for (int i = 0; i < level->FullBottleCount; ++i) {
            const BottleData& bottle = level->BottleData[i];
            ASSERT_FALSE(bottle.WaterLayers.empty()) << "bottle " << i << " is counted full";
            for (const auto& layer : bottle.WaterLayers)
                units[layer.ColorIndex] += int(layer.Amount);
            if (bottle.bottleType == BottleType::Lock) {
                // A lock can never be touched: it is finished from the start, or it sits below a
                // tap that can fill it, holding one colour.
                EXPECT_EQ(bottle.WaterLayers.size(), 1u) << "lock " << i;
                const int above = i - n / 2;
                const bool belowTap = level->hasDividingWall && above >= 0 &&
                                      above < level->FullBottleCount &&
                                      level->BottleData[above].bottleType == BottleType::Tap;
                if (!belowTap) {
                    EXPECT_EQ(bottle.GetTotalAmount(), 4.0f) << "lock " << i;
                }
            }
            if (bottle.bottleType == BottleType::Tap) {
                EXPECT_TRUE(level->hasDividingWall) << "tap " << i;
                EXPECT_GE(TapTargetIndex(i, n), 0) << "tap " << i << " has no bottle below";
            }
        }
        for (auto [color, count] : units)
            EXPECT_EQ(count % 4, 0) << "colour " << color;
        if (level->hasDividingWall) {
            EXPECT_EQ(n % 2, 0);
            // Hidden colours mix with walls; the main page keeps the extra bottle off both.
            EXPECT_TRUE(level->playType == PlayType::Tap || level->playType == PlayType::HideColor);
        }
        if (level->playType == PlayType::Lock) {
            EXPECT_TRUE(
                std::any_of(level->BottleData.begin(), level->BottleData.end(),
                            [](const BottleData& b) { return b.bottleType == BottleType::Lock; }));
        }
        if (level->restrictType == RestrictType::Time) {
            EXPECT_GT(level->time, 0);
        }
    }
}

TEST(LevelDatabaseTest, ListsHoldWhatTheFlowAndThePagesNeed) {
    const auto& db = Committed();
    // Past the last level the flow replays indexes 400 to 499.
    ASSERT_GE(db.LevelData.size(), 600u);
    ASSERT_GE(db.ChallengeLevelData.size(), 365u);
    ASSERT_EQ(db.NormalChallengeLevelData.size(), 9u);
    ASSERT_EQ(db.normalChallengeUnlockLevel.size(), 9u);

    for (const auto& level : db.ChallengeLevelData) {
        EXPECT_TRUE(level.restrictType == RestrictType::Steps ||
                    level.restrictType == RestrictType::Time);
    }
    std::set<RestrictType> restricts;
    std::set<PlayType> plays;
    for (const auto& level : db.NormalChallengeLevelData) {
        EXPECT_TRUE(level.isNormalChallenge);
        restricts.insert(level.restrictType);
        plays.insert(level.playType);
    }
    EXPECT_EQ(restricts, (std::set<RestrictType>{RestrictType::Time, RestrictType::Steps,
                                                 RestrictType::Bottles, RestrictType::None}));
    EXPECT_TRUE(plays.count(PlayType::HideColor) && plays.count(PlayType::Tap));
    EXPECT_TRUE(std::any_of(db.NormalChallengeLevelData.begin(), db.NormalChallengeLevelData.end(),
                            HasLock));
    EXPECT_TRUE(db.NormalChallengeLevelData[0].hasDividingWall);

    // The main page enables the normal challenges from level index 9, the tenth level.
    EXPECT_GE(db.normalChallengeUnlockLevel[0], 10);
    EXPECT_TRUE(
        std::is_sorted(db.normalChallengeUnlockLevel.begin(), db.normalChallengeUnlockLevel.end()));
    EXPECT_LE(db.normalChallengeUnlockLevel.back(), static_cast<int>(db.LevelData.size()));

    // Special play appears in the ordinary list soon after the first lessons and all along it.
    std::map<std::string, std::vector<size_t>> special;
    for (size_t i = 0; i < db.LevelData.size(); ++i) {
        const LevelData& level = db.LevelData[i];
        if (HasLock(level)) {
            special["lock"].push_back(i);
        } else if (level.hasDividingWall) {
            special["tap"].push_back(i);
        } else if (level.playType == PlayType::HideColor) {
            special["hidden colours"].push_back(i);
        }
    }
    for (const char* kind : {"hidden colours", "tap", "lock"}) {
        ASSERT_GE(special[kind].size(), 20u) << kind;
        EXPECT_GE(special[kind].front(), 4u) << kind;
        EXPECT_LE(special[kind].front(), 20u) << kind;
        EXPECT_GE(special[kind].back(), db.LevelData.size() - 30) << kind;
    }
}

TEST(LevelDatabaseTest, ColoursAndBottlesReachTheirMilestones) {
    const auto& levels = Committed().LevelData;
    auto colours = [&](int number) {
        std::set<int> used;
        for (const auto& bottle : levels[number - 1].BottleData) {
            for (const auto& layer : bottle.WaterLayers)
                used.insert(layer.ColorIndex);
        }
        return static_cast<int>(used.size());
    };
    EXPECT_LE(colours(2), 3);  // the first levels teach
    EXPECT_GE(colours(10), 5);
    EXPECT_GE(colours(30), 7);
    // Full boards from about level 150 on, in all but the odd harsh peak.
    int full = 0;
    for (int number = 150; number <= static_cast<int>(levels.size()); ++number)
        full += levels[number - 1].BottleCount() == 14 ? 1 : 0;
    EXPECT_GE(full, (static_cast<int>(levels.size()) - 150) * 9 / 10);
}

TEST(LevelDatabaseTest, PlayersKeepTheirPlaceAcrossRegeneration) {
    // The record keeps an ordinary level index, never a level: a regenerated list changes the
    // levels ahead of a player, not where the player is, as long as every index a record can
    // hold still names a level. Past the end the flow replays indexes 400 to 499.
    const auto& db = Committed();
    ASSERT_GE(db.LevelData.size(), 600u);
    for (int index : {0, 1, 399, 400, 499, 599})
        EXPECT_NE(db.GetLevel(index), nullptr) << index;
    // New players start on the level the guide teaches: three bottles and one empty, the guide's
    // first pour from bottle 0 into bottle 1.
    const LevelData& first = db.LevelData[0];
    ASSERT_EQ(first.FullBottleCount, 3);
    ASSERT_EQ(first.EmptyBottleCount, 1);
    EXPECT_EQ(first.BottleData[0].WaterLayers.size(), 2u);
    EXPECT_EQ(first.BottleData[0].WaterLayers[0].ColorIndex,
              first.BottleData[1].WaterLayers[0].ColorIndex);
}

TEST(LevelDatabaseTest, RewardsAndCashTiersFitThePages) {
    const auto& db = Committed();
    ASSERT_EQ(db.challengeRewardDatas.size(), 14u);
    for (size_t i = 0; i < db.challengeRewardDatas.size(); ++i) {
        const auto& reward = db.challengeRewardDatas[i];
        SCOPED_TRACE(i);
        EXPECT_GT(reward.CoinCount, 0);
        ASSERT_FALSE(reward.Rewards.empty());
        for (size_t r = 0; r < reward.Rewards.size(); ++r) {
            const auto& item = reward.Rewards[r];
            if (r > 0) {
                EXPECT_TRUE(item.RewardType == RewardType::Bottle ||
                            item.RewardType == RewardType::UndoTime);
            }
            if (item.RewardType == RewardType::BottleSkin) {
                EXPECT_LT(item.RewardIndex, int(db.Skins.size()));
            }
            if (item.RewardType == RewardType::Background) {
                EXPECT_LT(item.RewardIndex, int(db.BackGrounds.size()));
            }
            EXPECT_GE(item.RewardIndex, 1);
        }
    }
    // The settle page divides by the step between neighbouring thresholds; the record keeps a
    // flag per tier in room for 16.
    ASSERT_FALSE(db.cashRules.empty());
    ASSERT_LE(db.cashRules.size(), 16u);
    EXPECT_GT(db.cashRules[0].videonumlimiit, 0);
    for (size_t i = 1; i < db.cashRules.size(); ++i) {
        EXPECT_GT(db.cashRules[i].videonumlimiit, db.cashRules[i - 1].videonumlimiit) << i;
        EXPECT_GT(db.cashRules[i].cash, db.cashRules[i - 1].cash) << i;
        EXPECT_EQ(db.cashRules[i].degree, db.cashRules[i - 1].degree + 1) << i;
    }
}

TEST(LevelDatabaseTest, NoTwoOrdinaryLevelsAlike) {
    const auto& levels = Committed().LevelData;
    std::unordered_multimap<uint64_t, size_t> seen;
    std::vector<std::string> alike;
    for (size_t i = 0; i < levels.size(); ++i) {
        const auto [from, to] = seen.equal_range(levelgen::BoardFingerprint(levels[i]));
        for (auto it = from; it != to; ++it) {
            if (levelgen::BoardsAlike(levels[i], levels[it->second]))
                alike.push_back(std::to_string(it->second + 1) + " and " + std::to_string(i + 1));
        }
        seen.emplace(levelgen::BoardFingerprint(levels[i]), i);
    }
    EXPECT_TRUE(alike.empty()) << alike.size() << " pairs of levels alike, first: levels "
                               << alike.front();
}

TEST(LevelDatabaseTest, MarkedLevelsAreTheRhythmsPeaksAndEaseOffAfter) {
    const auto plan = levelgen::LoadContentPlan(kPlanFile);
    const auto& levels = Committed().LevelData;
    std::set<int> measured;
    std::map<HardMark, int> after150;
    for (int i = 0; i + 1 < static_cast<int>(levels.size()); ++i) {
        const HardMark mark = levels[i].hardMark;
        if (mark == HardMark::None)
            continue;
        SCOPED_TRACE("level " + std::to_string(i + 1));
        const levelgen::Beat beat = plan.ordinary.BeatOf(i);
        EXPECT_GE(i, plan.ordinary.marks.from);
        EXPECT_TRUE(beat == levelgen::Beat::Peak ||
                    (mark == HardMark::Hard && beat == levelgen::Beat::Hard));
        EXPECT_EQ(levels[i + 1].hardMark, HardMark::None) << "two marks in a row";
        measured.insert({i, i + 1});
        if (i >= 150)
            ++after150[mark];
    }
    const auto graded = Measure(measured);
    for (int i : measured) {
        if (levels[i].hardMark != HardMark::None) {
            EXPECT_GT(graded.at(i).Difficulty(), graded.at(i + 1).Difficulty())
                << "marked level " << i + 1 << " is no harder than the next";
        }
    }
    // The player meets both marks all along the climb: at least one level in twenty of each.
    const int climbing = static_cast<int>(levels.size()) - 150;
    EXPECT_GE(after150[HardMark::Hard] * 20, climbing);
    EXPECT_GE(after150[HardMark::VeryHard] * 20, climbing);
}

TEST(LevelDatabaseTest, TheClimbGoesOnPastLevel150) {
    // Means over the 15 levels up to level 150 against those up to 300, 450 and the last level:
    // longer solutions and at least twice the losing first moves all along, and more states
    // searched by the end (the states swing too much from level to level to rise every stretch).
    const int last = static_cast<int>(Committed().LevelData.size());
    const int ends[] = {150, 300, 450, last};
    std::set<int> indexes;
    for (int end : ends) {
        for (int i = end - 15; i < end; ++i)
            indexes.insert(i);
    }
    const auto graded = Measure(indexes);
    struct Means {
        double length = 0, deadEnds = 0, states = 0;
    };
    auto means = [&](int end) {
        Means m;
        for (int i = end - 15; i < end; ++i) {
            const auto& level = graded.at(i);
            m.length += level.Length() / 15.0;
            m.deadEnds += level.firstMoves.DeadEndShare() / 15.0;
            m.states += static_cast<double>(level.solution.statesExplored) / 15.0;
        }
        return m;
    };
    const Means at150 = means(150);
    for (int end : ends) {
        if (end == 150)
            continue;
        SCOPED_TRACE("up to level " + std::to_string(end));
        const Means at = means(end);
        EXPECT_GT(at.length, at150.length);
        EXPECT_GE(at.deadEnds, 2 * at150.deadEnds);
    }
    EXPECT_GT(means(last).states, at150.states);
}

}  // namespace
}  // namespace decant
