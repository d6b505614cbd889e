#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <thread>

#include "puzzle/puzzle_database.h"
#include "puzzle/solver.h"
#include "engine/assets.h"
#include "engine/file_io.h"
#include "levelgen/content_plan.h"
#include "levelgen/database_json.h"
#include "levelgen/level_deal.h"
#include "levelgen/level_rng.h"
#include "levelgen/wall_scramble.h"

namespace decant::levelgen {
namespace {

using Json = nlohmann::ordered_json;

const std::string kSource = DECANT_SOURCE_DIR;

int Threads() {
    return static_cast<int>(std::max(2u, std::thread::hardware_concurrency()));
}

// A plan small enough to build in a blink: a few levels of each list.
ContentPlan TinyPlan() {
    ContentPlan plan = LoadContentPlan(kSource + "/tools/levelgen/content_plan.json");
    plan.ordinary.stages = {{2, 3, 5}, {3, 3, 9}};
    plan.ordinary.tap = {2, 5, 4, 1};
    plan.challenge.count = 4;
    plan.challenge.fromColors = 3;
    plan.challenge.toColors = 4;
    plan.normalChallenges.resize(2);
    plan.candidatesPerLevel = 3;
    return plan;
}

// A database with a palette, two skins and two backgrounds, and members levelgen must keep.
Json SmallDatabase() {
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

TEST(LevelgenTest, RegeneratesTheCommittedDatabaseByteForByte) {
    const std::string file = kSource + "/assets/data/PuzzleDatabase.json";
    const auto committed = engine::ReadWholeFile(file);
    ASSERT_TRUE(committed) << file;
    const ContentPlan plan = LoadContentPlan(kSource + "/tools/levelgen/content_plan.json");
    const std::string regenerated =
        RegenerateDatabase(*committed, file, plan, plan.seed, Threads());
    ASSERT_EQ(regenerated.size(), committed->size());
    EXPECT_TRUE(regenerated == *committed) << "run levelgen and commit its output";
}

TEST(LevelgenTest, KeepsHandWrittenMembersInTheirPlace) {
    const Json input = SmallDatabase();
    const std::string text = RegenerateDatabase(input.dump(2), "db.json", TinyPlan(), 5, Threads());
    const Json output = Json::parse(text);
    std::vector<std::string> keys;
    for (const auto& [key, value] : output.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "Palette", "LevelData", "zeta", "Skins", "BackGrounds", "cashRules",
                        "CameraSize", "ChallengeLevelData", "NormalChallengeLevelData",
                        "normalChallengeUnlockLevel", "challengeRewardDatas"}));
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

TEST(LevelgenTest, OutputDependsOnTheSeedAloneNotOnThreads) {
    const std::string input = SmallDatabase().dump();
    const auto plan = TinyPlan();
    const std::string one = RegenerateDatabase(input, "db.json", plan, 5, 1);
    EXPECT_EQ(one, RegenerateDatabase(input, "db.json", plan, 5, 7));
    EXPECT_NE(one, RegenerateDatabase(input, "db.json", plan, 6, 1));
}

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
    fewColours["Palette"].erase(fewColours["Palette"].begin() + 3, fewColours["Palette"].end());
    EXPECT_THROW(RegenerateDatabase(fewColours.dump(), "db.json", plan, 1, 1), BuildError);

    Json oneSkin = SmallDatabase();
    oneSkin["Skins"].erase(1);
    EXPECT_THROW(RegenerateDatabase(oneSkin.dump(), "db.json", plan, 1, 1), BuildError);
}

TEST(LevelgenTest, LevelJsonLeavesOutDefaultsAndReadsBack) {
    LevelData level;
    level.FullBottleCount = 2;
    level.EmptyBottleCount = 2;
    level.Solution = "0>2";
    level.restrictType = RestrictType::Steps;
    level.steps = 12;
    level.BottleData = {BottleData{{WaterLayer(3, 4), WaterLayer(1, 2)}, BottleType::Normal},
                        BottleData{{WaterLayer(4, 2)}, BottleType::Lock},
                        BottleData{{}, BottleType::Tap}};
    const Json json = LevelJson(level);
    EXPECT_EQ(
        json.dump(),
        R"({"FullBottleCount":2,"EmptyBottleCount":2,"TwoColorBlockCount":0,"ThreeColorBlockCount":0,)"
        R"("Solution":"0>2","BottleData":[{"WaterLayers":[{"Amount":3,"ColorIndex":4},)"
        R"({"Amount":1,"ColorIndex":2}]},{"WaterLayers":[{"Amount":4,"ColorIndex":2}],"bottleType":1}],)"
        R"("restrictType":1,"steps":12})");
    const LevelData back = nlohmann::json::parse(json.dump()).get<LevelData>();
    EXPECT_EQ(back.restrictType, RestrictType::Steps);
    EXPECT_EQ(back.steps, 12);
    EXPECT_EQ(back.playType, PlayType::Default);
    ASSERT_EQ(back.BottleData.size(), 2u);
    EXPECT_EQ(back.BottleData[1].bottleType, BottleType::Lock);
    EXPECT_EQ(back.BottleData[0].WaterLayers[0], WaterLayer(3, 4));
}

TEST(LevelDealTest, DealsEveryColourOnceAroundWithoutFinishedBottles) {
    std::vector<DealRecipe> recipes = {
        {3, 0, 2, 0, 0.0}, {6, 1, 1, 0, 0.3}, {10, 0, 2, 1, 0.5}, {12, 1, 1, 0, 0.6}};
    for (const DealRecipe& recipe : recipes) {
        std::mt19937 rng = LevelRandom(3, 9, static_cast<uint64_t>(recipe.colors));
        for (int round = 0; round < 20; ++round) {
            SCOPED_TRACE(::testing::Message() << recipe.colors << " colours, round " << round);
            auto level = Deal(recipe, rng);
            ASSERT_TRUE(level);
            EXPECT_EQ(level->BottleCount(), recipe.BottleCount());
            std::map<int, int> units;
            int locks = 0;
            for (const auto& bottle : level->BottleData) {
                ASSERT_FALSE(bottle.WaterLayers.empty());
                for (size_t k = 0; k < bottle.WaterLayers.size(); ++k) {
                    units[bottle.WaterLayers[k].ColorIndex] += int(bottle.WaterLayers[k].Amount);
                    if (k > 0) {
                        EXPECT_NE(bottle.WaterLayers[k].ColorIndex,
                                  bottle.WaterLayers[k - 1].ColorIndex);
                    }
                }
                EXPECT_LE(bottle.GetTotalAmount(), 4.0f);
                const bool finished =
                    bottle.WaterLayers.size() == 1 && bottle.GetTotalAmount() == 4.0f;
                EXPECT_EQ(finished, bottle.bottleType == BottleType::Lock);
                locks += bottle.bottleType == BottleType::Lock ? 1 : 0;
            }
            EXPECT_EQ(locks, recipe.locks);
            EXPECT_EQ(static_cast<int>(units.size()), recipe.colors);
            int total = 0;
            for (auto [color, count] : units)
                total += count;
            EXPECT_EQ(total, 4 * (recipe.colors + recipe.locks));
            EXPECT_EQ(level->TwoColorBlockCount, level->GetRealColorBlockCount(2));
        }
    }
}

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
        EXPECT_EQ(level->BottleCount(), 8);
        EXPECT_EQ(level->EmptyBottleCount, 2);
        EXPECT_EQ(level->BottleData[2].bottleType, BottleType::Tap);
        EXPECT_EQ(level->BottleData[3].bottleType, BottleType::Tap);
        const Solution solution = Solver(*level).Solve();
        ASSERT_TRUE(solution.solved());
        EXPECT_TRUE(Solver::Verify(*level, solution.moves));
    }
    EXPECT_GE(made, 4);
}

TEST(ContentPlanTest, CurveClimbsWithoutSteps) {
    const auto plan = LoadContentPlan(kSource + "/tools/levelgen/content_plan.json");
    const int count = plan.ordinary.LevelCount();
    ASSERT_GE(count, 600);
    double previous = OrdinaryCurve(plan.ordinary, 0).targetLength;
    for (int i = 1; i < count; ++i) {
        const CurvePoint point = OrdinaryCurve(plan.ordinary, i);
        EXPECT_GE(point.targetLength, previous) << i;
        EXPECT_LE(point.targetLength - previous, 1.0) << i;  // no wall between neighbours
        previous = point.targetLength;
    }
    EXPECT_EQ(OrdinaryCurve(plan.ordinary, 0).colors, 2);
    EXPECT_EQ(OrdinaryCurve(plan.ordinary, count - 1).colors, 12);
}

TEST(ContentPlanTest, AllowancesLeaveAFairMargin) {
    ChallengePlan plan;
    EXPECT_EQ(StepsAllowance(plan, 5), 8);    // the minimum margin of 3
    EXPECT_EQ(StepsAllowance(plan, 30), 39);  // 30 % more
    EXPECT_EQ(TimeAllowance(plan, 10), 55);
    EXPECT_EQ(TimeAllowance(plan, 11), 60);  // rounded up to 5 s
}

TEST(ContentPlanTest, MalformedPlanNamesFileAndPath) {
    try {
        ParseContentPlan(nlohmann::json::parse(R"({"ordinary": {"stages": [{"colors": "two"}]}})"),
                         "plan.json");
        FAIL() << "accepted";
    } catch (const engine::AssetError& e) {
        EXPECT_EQ(e.file(), "plan.json");
        EXPECT_NE(e.jsonPath().find("colors"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace decant::levelgen
