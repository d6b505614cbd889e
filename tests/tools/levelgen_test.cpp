/*
 * Checks levelgen from its plan to the text it writes. The LevelgenTest cases mostly push a
 * database and a plan through RegenerateDatabase and parse the result again, with a key-ordered
 * JSON type that shows where members stand or with the game's own PuzzleDatabase type. The deal
 * and wall cases call one generator step directly with seeded random numbers, and the plan cases
 * probe parsing, curve, rhythm and allowances without building levels. Two cases read the
 * committed database file, so they hold only while it is in step with the committed plan.
 */
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>

#include "engine/assets.h"
#include "engine/file_io.h"
#include "levelgen/content_plan.h"
#include "levelgen/database_json.h"
#include "levelgen/level_deal.h"
#include "levelgen/level_grade.h"
#include "levelgen/level_rng.h"
#include "levelgen/wall_scramble.h"
#include "puzzle/puzzle_database.h"
#include "puzzle/solver.h"

namespace decant::levelgen {
namespace {

using Json = nlohmann::ordered_json;

// An absolute root from the build, so the tests find the plan and the database whatever folder
// they run in.
const std::string kSource = DECANT_SOURCE_DIR;

// hardware_concurrency may return 0 when the count is unknown; the floor of two keeps threaded
// building under test there and on a single core.
int Threads() {
    return static_cast<int>(std::max(2u, std::thread::hardware_concurrency()));
}

// A plan small enough to build in a blink: a few levels of each list.
ContentPlan TinyPlan() {
    // Starting from the committed plan leaves usable values in the members not set here. The sizes
    // set below are the ones the tests expect in the output.
    ContentPlan plan = LoadContentPlan(kSource + "/tools/levelgen/content_plan.json");
    // The second figure of a stage is its level count: 3 + 3 gives the six ordinary levels checked
    // below.
    plan.ordinary.stages = {{2, 3, 6}, {3, 3, 10}};
    plan.ordinary.tap = {2, 5, 4, 1};
    plan.challenge.count = 4;
    plan.challenge.fromColors = 3;
    plan.challenge.toColors = 4;
    plan.normalChallenges.resize(2);
    plan.candidatesPerLevel = 3;
    // The database's own lists stay, unless a test gives cosmetics.
    plan.cosmetics.reset();
    return plan;
}

// A database with a palette, two skins and two backgrounds, and members levelgen must keep.
Json SmallDatabase() {
    // Insertion order matters: ordered_json keeps it and the tests compare key positions.
    // LevelData and cashRules start empty to be filled in place, while the challenge lists are
    // left out so that they have to be appended.
    Json db = Json::object();
    db["Palette"] = Json::array();
    for (int i = 0; i < 12; ++i)
        db["Palette"].push_back({{"r", i / 12.0}, {"g", 0.5}, {"b", 0.25}, {"a", 1}});
    db["LevelData"] = Json::array();
    db["zeta"] = {{"kept", true}};
    db["Skins"] = Json::array({{{"Name", "default"}}, {{"Name", "glass"}}});
    db["BackGrounds"] = Json::array({{{"Name", "default"}}, {{"Name", "sea"}}});
    db["cashRules"] = Json::array();
    db["CameraSize"] = {6, 6, 6, 6, 6.5, 7, 7, 7.8};
    return db;
}

// Ties three things together: the generator, the committed plan and the committed database. A
// change to one that alters the output fails here until the database is regenerated with the
// plan's own seed.
TEST(LevelgenTest, RegeneratesTheCommittedDatabaseByteForByte) {
    const std::string file = kSource + "/assets/data/PuzzleDatabase.json";
    const auto committed = engine::ReadWholeFile(file);
    ASSERT_TRUE(committed) << file;
    const ContentPlan plan = LoadContentPlan(kSource + "/tools/levelgen/content_plan.json");
    const std::string regenerated =
        RegenerateDatabase(*committed, file, plan, plan.seed, Threads());
    // Sizes go first, and the texts are compared inside EXPECT_TRUE, so that a mismatch does not
    // print two whole databases.
    ASSERT_EQ(regenerated.size(), committed->size());
    EXPECT_TRUE(regenerated == *committed) << "run levelgen and commit its output";
}

// A member the database already has is rewritten where it stands; one it lacks goes to the end.
// Unknown members such as zeta must come through untouched.
TEST(LevelgenTest, KeepsHandWrittenMembersInTheirPlace) {
    const Json input = SmallDatabase();
    const std::string text = RegenerateDatabase(input.dump(2), "db.json", TinyPlan(), 5, Threads());
    const Json output = Json::parse(text);
    std::vector<std::string> keys;
    for (const auto& [key, value] : output.items())
        keys.push_back(key);
    // LevelData keeps its second place although its content is new. The last four keys were not in
    // the input, so they follow CameraSize in the order they are added.
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "Palette", "LevelData", "zeta", "Skins", "BackGrounds", "cashRules",
                        "CameraSize", "ChallengeLevelData", "NormalChallengeLevelData",
                        "normalChallengeUnlockLevel", "challengeRewardDatas"}));
    // cashRules is missing from this list because the plan rewrites it; its new length is checked
    // at the end.
    for (const char* kept : {"Palette", "zeta", "Skins", "BackGrounds", "CameraSize"}) {
        EXPECT_EQ(output[kept], input[kept]) << kept;
    }
    EXPECT_EQ(output["LevelData"].size(), 6u);
    EXPECT_EQ(output["ChallengeLevelData"].size(), 4u);
    EXPECT_EQ(output["NormalChallengeLevelData"].size(), 2u);
    // One level per line.
    EXPECT_NE(text.find("\n    {\"FullBottleCount\""), std::string::npos);
    // The game's loader reads it back.
    const PuzzleDatabase db = nlohmann::json::parse(text).get<PuzzleDatabase>();
    EXPECT_EQ(db.LevelData.size(), 6u);
    EXPECT_EQ(db.cashRules.size(), TinyPlan().cashRules.size());
}

// Workers may finish levels in any order, so a level's random numbers must not depend on which
// thread builds it. One thread and seven must agree for seed 5, and seed 6 must differ, which
// shows that the seed is really used.
TEST(LevelgenTest, OutputDependsOnTheSeedAloneNotOnThreads) {
    const std::string input = SmallDatabase().dump();
    const auto plan = TinyPlan();
    const std::string one = RegenerateDatabase(input, "db.json", plan, 5, 1);
    EXPECT_EQ(one, RegenerateDatabase(input, "db.json", plan, 5, 7));
    EXPECT_NE(one, RegenerateDatabase(input, "db.json", plan, 6, 1));
}

// Two kinds of refusal: AssetError for text that is not a JSON object, carrying the file name
// passed in, and BuildError for a readable database with too little in it for the plan.
TEST(LevelgenTest, RefusesInputItCannotBuildOn) {
    const auto plan = TinyPlan();
    try {
        RegenerateDatabase("{\"Palette\": [", "broken.json", plan, 1, 1);
        FAIL() << "malformed JSON accepted";
    } catch (const engine::AssetError& e) {
        EXPECT_EQ(e.file(), "broken.json");
    }
    EXPECT_THROW(RegenerateDatabase("[1, 2]", "list.json", plan, 1, 1), engine::AssetError);

    Json fewColours = SmallDatabase();
    // Erasing from index 3 on leaves three colours, while the plan's challenges go up to four.
    fewColours["Palette"].erase(fewColours["Palette"].begin() + 3, fewColours["Palette"].end());
    EXPECT_THROW(RegenerateDatabase(fewColours.dump(), "db.json", plan, 1, 1), BuildError);

    Json oneSkin = SmallDatabase();
    // TinyPlan has no cosmetics, so the database's own skins count. With one skin left, no index
    // from 1 up lies inside the list for a reward to name.
    oneSkin["Skins"].erase(1);
    EXPECT_THROW(RegenerateDatabase(oneSkin.dump(), "db.json", plan, 1, 1), BuildError);
}

// When the plan has cosmetics they replace the database's lists, here two skins and two
// backgrounds, instead of being merged with them.
TEST(LevelgenTest, WritesTheShopsCosmeticsFromThePlanInPlace) {
    ContentPlan plan = TinyPlan();
    const ContentPlan full = LoadContentPlan(kSource + "/tools/levelgen/content_plan.json");
    ASSERT_TRUE(full.cosmetics);
    // Only the cosmetics come from the full plan; the level counts stay tiny to keep the build
    // quick.
    plan.cosmetics = full.cosmetics;
    const Json input = SmallDatabase();
    const Json output =
        Json::parse(RegenerateDatabase(input.dump(), "db.json", plan, 5, Threads()));
    std::vector<std::string> keys;
    for (const auto& [key, value] : output.items())
        keys.push_back(key);
    // Skins was the fourth key of the input and must still be, although its content is replaced.
    // Caps was not in the input at all and is checked through the parsed database.
    EXPECT_EQ(keys[3], "Skins") << "in the database's own place";
    EXPECT_EQ(keys[4], "BackGrounds");
    const PuzzleDatabase db = output.get<PuzzleDatabase>();
    ASSERT_EQ(db.Skins.size(), kCosmeticsPerList);
    ASSERT_EQ(db.BackGrounds.size(), kCosmeticsPerList);
    ASSERT_EQ(db.Caps.size(), kCosmeticsPerList);
    EXPECT_EQ(db.Skins[0].Name, "default") << "the starter first";
    EXPECT_EQ(db.Caps[5].CapSprite, full.cosmetics->Caps[5].CapSprite);
    // Challenge rewards may name any of the six skins now.
    for (const auto& reward : db.challengeRewardDatas) {
        for (const auto& item : reward.Rewards) {
            if (item.RewardType == RewardType::BottleSkin) {
                EXPECT_LT(item.RewardIndex, int(db.Skins.size()));
            }
        }
    }
}

// Each case damages one spot of a good plan, and the error must point at that spot by its path
// from the plan's root.
TEST(ContentPlanTest, CosmeticsNeedSixNamedItemsPerList) {
    using PlanJson = nlohmann::json;
    const PlanJson plan =
        PlanJson::parse(*engine::ReadWholeFile(kSource + "/tools/levelgen/content_plan.json"));
    struct Case {
        const char* what;
        // Gets just the cosmetics object, while the expected path is counted from the root of the
        // plan.
        std::function<void(PlanJson&)> breakIt;
        const char* path;
    };
    // For a repeated name the later item is blamed: Caps 4 copies the name of Caps 1, and the path
    // names 4.
    const Case cases[] = {
        {"five skins", [](PlanJson& c) { c["Skins"].erase(5); }, "/cosmetics/Skins"},
        {"a repeated name", [](PlanJson& c) { c["Caps"][4]["Name"] = c["Caps"][1]["Name"]; },
         "/cosmetics/Caps/4/Name"},
        {"no picture", [](PlanJson& c) { c["BackGrounds"][2]["BgSprite"] = ""; },
         "/cosmetics/BackGrounds/2/BgSprite"},
    };
    for (const Case& c : cases) {
        // A new copy for each case, so that the damage of one does not carry over into the next.
        PlanJson broken = plan;
        c.breakIt(broken["cosmetics"]);
        try {
            ParseContentPlan(broken, "plan.json");
            // ADD_FAILURE, unlike FAIL, does not leave the test, so the remaining cases still run.
            ADD_FAILURE() << c.what << " accepted";
        } catch (const engine::AssetError& e) {
            EXPECT_EQ(e.file(), "plan.json") << c.what;
            EXPECT_EQ(e.jsonPath(), c.path) << c.what;
        }
    }
}

TEST(LevelgenTest, LevelJsonLeavesOutDefaultsAndReadsBack) {
    LevelData level;
    level.FullBottleCount = 2;
    level.EmptyBottleCount = 2;
    level.Solution = "0>2";
    level.restrictType = RestrictType::Steps;
    level.steps = 12;
    // WaterLayer takes the amount first, then the colour: (3, 4) is three units of colour 4. The
    // empty tap at the end is there to show that it is not written.
    level.BottleData = {BottleData{{WaterLayer(3, 4), WaterLayer(1, 2)}, BottleType::Normal},
                        BottleData{{WaterLayer(4, 2)}, BottleType::Lock},
                        BottleData{{}, BottleType::Tap}};
    const Json json = LevelJson(level);
    // Compared as text, since key order and number form count too: amounts are written as 3, not
    // 3.0. The normal bottle has no bottleType and the level no playType, but the block counts are
    // written even at zero.
    EXPECT_EQ(
        json.dump(),
        R"({"FullBottleCount":2,"EmptyBottleCount":2,"TwoColorBlockCount":0,"ThreeColorBlockCount":0,)"
        R"("Solution":"0>2","BottleData":[{"WaterLayers":[{"Amount":3,"ColorIndex":4},)"
        R"({"Amount":1,"ColorIndex":2}]},{"WaterLayers":[{"Amount":4,"ColorIndex":2}],"bottleType":1}],)"
        R"("restrictType":1,"steps":12})");
    const LevelData back = nlohmann::json::parse(json.dump()).get<LevelData>();
    EXPECT_EQ(back.restrictType, RestrictType::Steps);
    EXPECT_EQ(back.steps, 12);
    // The key was left out, so this value comes from the reader's default; writer and reader have
    // to agree on it.
    EXPECT_EQ(back.playType, PlayType::Default);
    ASSERT_EQ(back.BottleData.size(), 2u);
    EXPECT_EQ(back.BottleData[1].bottleType, BottleType::Lock);
    EXPECT_EQ(back.BottleData[0].WaterLayers[0], WaterLayer(3, 4));
}

// Checks what a dealt board must satisfy before anyone solves it: the bottle counts of the recipe,
// four units of each colour, and no bottle that is already done.
TEST(LevelDealTest, DealsEveryColourOnceAroundWithoutFinishedBottles) {
    // Open, tight, packed and harsh boards.
    std::vector<DealRecipe> recipes = {
        {3, 0, 2, 0.0}, {6, 1, 1, 0.3}, {10, 2, 0, 0.5}, {12, 1, 1, 0.6}, {7, 0, 1, 0.2}};
    for (const DealRecipe& recipe : recipes) {
        // A fixed seed for each recipe makes a failing round come up again on the next run.
        std::mt19937 rng = LevelRandom(3, 9, static_cast<uint64_t>(recipe.colors));
        for (int round = 0; round < 20; ++round) {
            SCOPED_TRACE(::testing::Message() << recipe.colors << " colours, round " << round);
            auto level = Deal(recipe, rng);
            ASSERT_TRUE(level);
            EXPECT_EQ(level->BottleCount(), recipe.BottleCount());
            EXPECT_EQ(level->EmptyBottleCount, recipe.emptyBottles);
            std::map<int, int> units;
            for (const auto& bottle : level->BottleData) {
                ASSERT_FALSE(bottle.WaterLayers.empty());
                for (size_t k = 0; k < bottle.WaterLayers.size(); ++k) {
                    units[bottle.WaterLayers[k].ColorIndex] += int(bottle.WaterLayers[k].Amount);
                    if (k > 0) {
                        // Equal neighbours would really be one layer, and counting layers would
                        // then give a wrong picture of the board.
                        EXPECT_NE(bottle.WaterLayers[k].ColorIndex,
                                  bottle.WaterLayers[k - 1].ColorIndex);
                    }
                }
                EXPECT_LE(bottle.GetTotalAmount(), 4.0f);
                EXPECT_GE(bottle.GetTotalAmount(), 2.0f);
                // One layer of 4 is a finished bottle and is ruled out; one layer of 3 or two
                // layers adding up to 4 are fine.
                EXPECT_FALSE(bottle.WaterLayers.size() == 1 && bottle.GetTotalAmount() == 4.0f);
                EXPECT_EQ(bottle.bottleType, BottleType::Normal);
            }
            // The number of colours and the count of four belong together: the first finds a
            // colour that was never dealt, the second one dealt short or twice.
            EXPECT_EQ(static_cast<int>(units.size()), recipe.colors);
            for (auto [color, count] : units)
                EXPECT_EQ(count, 4) << "colour " << color;
            // The stored figure must match a recount over the dealt bottles.
            EXPECT_EQ(level->TwoColorBlockCount, level->GetRealColorBlockCount(2));
        }
    }
}

// ScrambleWall may give up and return nothing, so rounds without a board are skipped and the total
// at the end limits how often that may happen.
TEST(WallScrambleTest, ScramblesIntoSolvableBoardsOfTheLevelFormat) {
    WallRecipe recipe;
    recipe.half = 4;
    recipe.colors = 5;
    recipe.taps = {2, 3};
    recipe.scrambleMoves = 30;
    std::mt19937 rng = LevelRandom(1, 2, 3);
    int made = 0;
    for (int round = 0; round < 6; ++round) {
        auto level = ScrambleWall(recipe, rng);
        if (!level)
            continue;
        ++made;
        EXPECT_TRUE(level->hasDividingWall);
        // Twice the recipe's half: 2 * 4 = 8.
        EXPECT_EQ(level->BottleCount(), 8);
        EXPECT_EQ(level->EmptyBottleCount, 2);
        EXPECT_EQ(level->BottleData[2].bottleType, BottleType::Tap);
        EXPECT_EQ(level->BottleData[3].bottleType, BottleType::Tap);
        // The solver starts from the finished level and knows nothing of the scramble, so its
        // answer is independent proof; Verify then replays the moves.
        const Solution solution = Solver(*level).Solve();
        ASSERT_TRUE(solution.solved());
        EXPECT_TRUE(Solver::Verify(*level, solution.moves));
    }
    EXPECT_GE(made, 4);
}

TEST(WallScrambleTest, LocksBelowTapsStartPartFilledWithOneColour) {
    // Taps on 0, 1 and 3 of an eight-bottle board; bottle 4, below tap 0, is locked.
    WallRecipe recipe;
    recipe.half = 4;
    recipe.colors = 5;
    recipe.taps = {0, 1, 3};
    // Names the tap, not the locked bottle: 0 stands for bottle 0 + 4 = 4.
    recipe.lockedBelow = {0};
    recipe.scrambleMoves = 40;
    std::mt19937 rng = LevelRandom(4, 5, 6);
    int made = 0;
    for (int round = 0; round < 10; ++round) {
        auto level = ScrambleWall(recipe, rng);
        if (!level)
            continue;
        ++made;
        ASSERT_EQ(level->BottleCount(), 8);
        // Bottle 4 must be among the filled ones, or the read of index 4 below has no lock to look
        // at.
        ASSERT_GE(level->FullBottleCount, 5);
        const BottleData& lock = level->BottleData[4];
        EXPECT_EQ(lock.bottleType, BottleType::Lock);
        ASSERT_EQ(lock.WaterLayers.size(), 1u);
        // A full lock would be finished from the start and leave its tap nothing to do.
        EXPECT_LT(lock.GetTotalAmount(), 4.0f);
        EXPECT_EQ(LockCount(*level), 1);
        const Solution solution = Solver(*level).Solve();
        ASSERT_TRUE(solution.solved());
        ASSERT_TRUE(Solver::Verify(*level, solution.moves));
        // The lock fills through its tap alone and is never poured from.
        for (const SolverMove& move : solution.moves) {
            EXPECT_NE(move.source, 4);
            // Read as a condition: if the target is bottle 4, the move must be a tap move from
            // bottle 0.
            EXPECT_TRUE(move.target != 4 || (move.isTap && move.source == 0));
        }
    }
    EXPECT_GE(made, 5);
    // A lock must sit below one of the taps and hold liquid at the start.
    recipe.lockedBelow = {2};
    // Taps stand on 0, 1 and 3, so there is none at 2 to fill the lock.
    EXPECT_FALSE(ScrambleWall(recipe, rng));
    recipe.taps = {0, 3};
    recipe.lockedBelow = {3};
    // Tap 3 does exist, but the bottle below it is 3 + 4 = 7, the last of the board, where the
    // empty ones stand.
    EXPECT_FALSE(ScrambleWall(recipe, rng));
}

// Looks at the plan's curve alone: neither target difficulty nor colours may fall from one level
// to the next, and the target may rise by 3 at most.
TEST(ContentPlanTest, CurveClimbsWithoutSteps) {
    const auto plan = LoadContentPlan(kSource + "/tools/levelgen/content_plan.json");
    const int count = plan.ordinary.LevelCount();
    ASSERT_GE(count, 600);
    double previous = OrdinaryCurve(plan.ordinary, 0).targetDifficulty;
    for (int i = 1; i < count; ++i) {
        const CurvePoint point = OrdinaryCurve(plan.ordinary, i);
        EXPECT_GE(point.targetDifficulty, previous) << i;
        EXPECT_LE(point.targetDifficulty - previous, 3.0) << i;  // no wall between neighbours
        EXPECT_GE(point.colors, OrdinaryCurve(plan.ordinary, i - 1).colors) << i;
        previous = point.targetDifficulty;
    }
    // Level numbers are one more than indexes.
    EXPECT_EQ(OrdinaryCurve(plan.ordinary, 1).colors, 2);
    // Index 9 is level 10 and index 29 is level 30, the same milestones the database test checks
    // on the finished levels.
    EXPECT_GE(OrdinaryCurve(plan.ordinary, 9).colors, 5);
    EXPECT_GE(OrdinaryCurve(plan.ordinary, 29).colors, 7);
    EXPECT_EQ(OrdinaryCurve(plan.ordinary, 149).colors, 12);
    EXPECT_EQ(OrdinaryCurve(plan.ordinary, count - 1).colors, 12);
}

// Peaks and rests are worked out from the index alone, so the whole rhythm can be checked without
// a level being built.
TEST(ContentPlanTest, RhythmPeaksEveryFifthToTenthLevelAndRestsAfter) {
    const auto plan = LoadContentPlan(kSource + "/tools/levelgen/content_plan.json");
    const OrdinaryPlan& ordinary = plan.ordinary;
    std::vector<int> peaks;
    for (int i = 0; i < ordinary.LevelCount(); ++i) {
        const Beat beat = ordinary.BeatOf(i);
        if (beat == Beat::Peak)
            peaks.push_back(i);
        if (i < ordinary.rhythm.from) {
            EXPECT_EQ(beat, Beat::Plain) << i;
            EXPECT_EQ(ordinary.DeadEndCap(i), 0) << "teaching level " << i;
        }
        // Holds in both directions: a peak is followed by a rest, and a rest comes nowhere else.
        // The i > 0 test keeps BeatOf from being asked about index -1.
        EXPECT_EQ(beat == Beat::Rest, i > 0 && ordinary.BeatOf(i - 1) == Beat::Peak) << i;
        EXPECT_GE(ordinary.DeadEndCap(i), beat == Beat::Peak ? ordinary.opening.peak : 0) << i;
    }
    ASSERT_GE(peaks.size(), 60u);
    EXPECT_LE(peaks.front(), 15);
    for (size_t p = 1; p < peaks.size(); ++p) {
        EXPECT_GE(peaks[p] - peaks[p - 1], 5) << peaks[p];
        EXPECT_LE(peaks[p] - peaks[p - 1], 10) << peaks[p];
    }

    OrdinaryPlan bare;
    bare.stages = {{4, 30, 20}};
    EXPECT_EQ(bare.BeatOf(12), Beat::Plain);  // no cycles: no rhythm
    // Cycles of 3 and 4 starting at index 2 cover 2 to 4, 5 to 8 and then 9 to 11. The last index
    // of a cycle is its peak, so 4, 8 and 11; the first is the rest, so 5 and 9.
    bare.rhythm = {2, {3, 4}, 1.3, 0.7};
    EXPECT_EQ(bare.BeatOf(1), Beat::Plain);
    EXPECT_EQ(bare.BeatOf(2), Beat::Plain);  // the first cycle has nothing to rest from
    EXPECT_EQ(bare.BeatOf(4), Beat::Peak);
    EXPECT_EQ(bare.BeatOf(5), Beat::Rest);
    EXPECT_EQ(bare.BeatOf(8), Beat::Peak);
    EXPECT_EQ(bare.BeatOf(9), Beat::Rest);
    EXPECT_EQ(bare.BeatOf(11), Beat::Peak);  // the cycles repeat
}

TEST(ContentPlanTest, CommittedPeaksAreHarderThanTheirNeighbours) {
    // Measured by the solver on the committed levels: a peak against the level before it and the
    // rest after it. Wall boards play by other means than the solver's figures show, so cycles
    // with one are left out; a few peaks may still fall short where no candidate reached them.
    const auto plan = LoadContentPlan(kSource + "/tools/levelgen/content_plan.json");
    const auto text = engine::ReadWholeFile(kSource + "/assets/data/PuzzleDatabase.json");
    ASSERT_TRUE(text);
    const PuzzleDatabase db = nlohmann::json::parse(*text).get<PuzzleDatabase>();
    std::vector<int> peaks;
    // Starts at 1 and stops one short of the end, so that both neighbours of a peak exist.
    for (int i = 1; i + 1 < static_cast<int>(db.LevelData.size()); ++i) {
        const bool walls = db.LevelData[i - 1].hasDividingWall || db.LevelData[i].hasDividingWall ||
                           db.LevelData[i + 1].hasDividingWall;
        if (plan.ordinary.BeatOf(i) == Beat::Peak && !walls)
            peaks.push_back(i);
    }
    ASSERT_GE(peaks.size(), 40u);
    // One row per peak: the level before, the peak, the level after. Rows start at zero, and a
    // level that cannot be graded keeps that zero.
    std::vector<std::array<double, 3>> figures(peaks.size());
    std::atomic<size_t> next{0};
    // Threads draw the next row from the shared counter, so no row is taken twice and the writes
    // need no lock.
    auto work = [&] {
        for (size_t p = next++; p < peaks.size(); p = next++) {
            for (int k = 0; k < 3; ++k) {
                auto graded = Grade(db.LevelData[peaks[p] - 1 + k], 1);
                if (!graded)
                    continue;
                // Works on the graded level in place, so it has to run before Difficulty is read.
                AnalyseOpening(*graded);
                figures[p][k] = graded->Difficulty();
            }
        }
    };
    std::vector<std::thread> pool;
    // Counts from 1 because the calling thread runs work as well.
    for (int t = 1; t < Threads(); ++t)
        pool.emplace_back(work);
    work();
    // The figures may be read only after every worker has ended.
    for (auto& thread : pool)
        thread.join();
    size_t harder = 0;
    for (size_t p = 0; p < peaks.size(); ++p) {
        const auto& [before, peak, after] = figures[p];
        ASSERT_GT(peak, 0) << "level " << peaks[p] + 1 << " does not solve";
        harder += peak > before && peak > after ? 1 : 0;
    }
    // Four in five, in whole numbers: of 40 peaks, 32 pass with 320 against 320, and 31 fail with
    // 310.
    EXPECT_GE(harder * 10, peaks.size() * 8) << harder << " of " << peaks.size();
}

TEST(ContentPlanTest, AllowancesLeaveAFairMargin) {
    ChallengePlan plan;
    // 30 % of 5 is 1.5, below the minimum of 3, so 5 + 3 = 8. For 30 the share is 9 and wins,
    // giving 39.
    EXPECT_EQ(StepsAllowance(plan, 5), 8);    // the minimum margin of 3
    EXPECT_EQ(StepsAllowance(plan, 30), 39);  // 30 % more
    EXPECT_EQ(TimeAllowance(plan, 10), 55);
    EXPECT_EQ(TimeAllowance(plan, 11), 60);  // rounded up to 5 s
}

// A value of the wrong type must surface as an AssetError with its place in the plan, not as the
// JSON library's own exception.
TEST(ContentPlanTest, MalformedPlanNamesFileAndPath) {
    try {
        ParseContentPlan(nlohmann::json::parse(R"({"ordinary": {"stages": [{"colors": "two"}]}})"),
                         "plan.json");
        FAIL() << "accepted";
    } catch (const engine::AssetError& e) {
        EXPECT_EQ(e.file(), "plan.json");
        // Looks for the key alone, which leaves the exact form of the path open.
        EXPECT_NE(e.jsonPath().find("colors"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace decant::levelgen
