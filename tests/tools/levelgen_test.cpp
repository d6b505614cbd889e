/*
 * Tests the level generator from single boards up to the finished puzzle database. The database
 * tests pass JSON text and a plan to RegenerateDatabase and check the text that comes back, using
 * TinyPlan and SmallDatabase to stay quick. Others call the stages directly: dealing, wall
 * scrambling, refining, comparing boards, and the curves and rhythm of the plan. Several read the
 * committed plan and database below kSource, so editing those files can change a result here
 * without any code change. Random sequences start from fixed LevelRandom arguments, which makes a
 * failure repeatable.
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
#include "levelgen/board_likeness.h"
#include "levelgen/content_plan.h"
#include "levelgen/database_json.h"
#include "levelgen/level_deal.h"
#include "levelgen/level_grade.h"
#include "levelgen/level_refine.h"
#include "levelgen/level_rng.h"
#include "levelgen/wall_scramble.h"
#include "puzzle/puzzle_database.h"
#include "puzzle/solver.h"

namespace decant::levelgen {
namespace {

using Json = nlohmann::ordered_json;

// The build must define this macro as a string; the paths of the committed plan and database are
// made from it.
const std::string kSource = DECANT_SOURCE_DIR;

// hardware_concurrency may return 0 when the count is unknown. The floor of two keeps the work on
// several threads even then, or on a single core.
int Threads() {
    return static_cast<int>(std::max(2u, std::thread::hardware_concurrency()));
}

// A plan small enough to build in a blink: a few levels of each list.
ContentPlan TinyPlan() {
    // Fields not replaced below keep their committed values, so a change to the real plan can
    // reach the tests that use this one.
    ContentPlan plan = LoadContentPlan(kSource + "/tools/levelgen/content_plan.json");
    // The first number of a stage is its colours and the second its level count: 3 + 3 gives the
    // six ordinary levels the tests expect.
    plan.ordinary.stages = {{2, 3, 6}, {3, 3, 10}};
    plan.ordinary.tap = {2, 5, 4, 1};
    plan.challenge.count = 4;
    plan.challenge.fromColors = 3;
    plan.challenge.toColors = 4;
    // Keeps the first two committed entries, which become the two normal challenge levels in the
    // output.
    plan.normalChallenges.resize(2);
    plan.candidatesPerLevel = 3;
    // The database's own lists stay, unless a test gives cosmetics.
    plan.cosmetics.reset();
    return plan;
}

// A database with a palette, two skins and two backgrounds, and members levelgen must keep.
Json SmallDatabase() {
    // Json is the ordered kind, so members stay in the order they are added here. The tests of key
    // order rely on that.
    Json db = Json::object();
    db["Palette"] = Json::array();
    for (int i = 0; i < 12; ++i)
        db["Palette"].push_back({{"r", i / 12.0}, {"g", 0.5}, {"b", 0.25}, {"a", 1}});
    db["LevelData"] = Json::array();
    // A member the generator has no use for, placed mid-list so that dropping, sorting or moving
    // it shows up in the key order.
    db["zeta"] = {{"kept", true}};
    db["Skins"] = Json::array({{{"Name", "default"}}, {{"Name", "glass"}}});
    db["BackGrounds"] = Json::array({{{"Name", "default"}}, {{"Name", "sea"}}});
    // Starts empty and is filled from the plan, but must keep this position.
    db["cashRules"] = Json::array();
    db["CameraSize"] = {6, 6, 6, 6, 6.5, 7, 7, 7.8};
    return db;
}

// Breaks the committed plan's `section` by each case and expects the parse to name the path.
struct PlanBreak {
    const char* what;
    // Receives only the chosen section of the plan, not the whole document.
    std::function<void(nlohmann::json&)> breakIt;
    // The exact path the error must carry, counted from the root of the plan and so including the
    // section name.
    const char* path;
};
// The cases must break a plan that is otherwise valid, because the first problem the parser meets
// is the one whose path is compared.
void ExpectEachRefused(const char* section, std::initializer_list<PlanBreak> cases) {
    const nlohmann::json plan = nlohmann::json::parse(
        *engine::ReadWholeFile(kSource + "/tools/levelgen/content_plan.json"));
    for (const PlanBreak& c : cases) {
        // A fresh copy for each case, so that one breakage cannot hide or cause the next.
        nlohmann::json broken = plan;
        c.breakIt(broken[section]);
        try {
            // Returning normally is the failure here. ADD_FAILURE records it without leaving the
            // loop, so the remaining cases still run.
            ParseContentPlan(broken, "plan.json");
            ADD_FAILURE() << c.what << " accepted";
        } catch (const engine::AssetError& e) {
            EXPECT_EQ(e.file(), "plan.json") << c.what;
            EXPECT_EQ(e.jsonPath(), c.path) << c.what;
        }
    }
}

// Feeds the committed file back in with the plan's own seed and expects it unchanged. A change to
// the plan or generator that alters any byte fails here until the database is regenerated.
TEST(LevelgenTest, RegeneratesTheCommittedDatabaseByteForByte) {
    const std::string file = kSource + "/assets/data/PuzzleDatabase.json";
    const auto committed = engine::ReadWholeFile(file);
    ASSERT_TRUE(committed) << file;
    const ContentPlan plan = LoadContentPlan(kSource + "/tools/levelgen/content_plan.json");
    const std::string regenerated =
        RegenerateDatabase(*committed, file, plan, plan.seed, Threads());
    ASSERT_EQ(regenerated.size(), committed->size());
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both databases in full on a
    // mismatch.
    EXPECT_TRUE(regenerated == *committed) << "run levelgen and commit its output";
}

// Members already present keep their position even when their content is rewritten, as with
// LevelData and cashRules; members the input lacks go at the end.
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
    // LevelData and cashRules are left out of this list because the generator replaces their
    // content.
    for (const char* kept : {"Palette", "zeta", "Skins", "BackGrounds", "CameraSize"}) {
        EXPECT_EQ(output[kept], input[kept]) << kept;
    }
    // Six levels from two stages of three, four from the challenge count, and two from the
    // shortened list of normal challenges.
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

// One thread and seven must give the same bytes, so no result may depend on which thread finishes
// first or on a random generator shared between levels.
TEST(LevelgenTest, OutputDependsOnTheSeedAloneNotOnThreads) {
    const std::string input = SmallDatabase().dump();
    const auto plan = TinyPlan();
    const std::string one = RegenerateDatabase(input, "db.json", plan, 5, 1);
    EXPECT_EQ(one, RegenerateDatabase(input, "db.json", plan, 5, 7));
    // Guards the check above against passing merely because the seed is ignored.
    EXPECT_NE(one, RegenerateDatabase(input, "db.json", plan, 6, 1));
}

// Two kinds of refusal: AssetError for text that is not a JSON object, naming the file passed in,
// and BuildError for a readable database that has too little for the plan.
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
    // Leaves three colours, while TinyPlan's challenges go up to four.
    fewColours["Palette"].erase(fewColours["Palette"].begin() + 3, fewColours["Palette"].end());
    EXPECT_THROW(RegenerateDatabase(fewColours.dump(), "db.json", plan, 1, 1), BuildError);

    Json oneSkin = SmallDatabase();
    // Removes \"glass\" and leaves the default skin alone in the list.
    oneSkin["Skins"].erase(1);
    EXPECT_THROW(RegenerateDatabase(oneSkin.dump(), "db.json", plan, 1, 1), BuildError);
}

// With cosmetics in the plan, the two-item lists of the input are replaced rather than extended,
// and Caps, which the input lacks, is added.
TEST(LevelgenTest, WritesTheShopsCosmeticsFromThePlanInPlace) {
    ContentPlan plan = TinyPlan();
    const ContentPlan full = LoadContentPlan(kSource + "/tools/levelgen/content_plan.json");
    // Stops the test before full.cosmetics is dereferenced, should the committed plan have none.
    ASSERT_TRUE(full.cosmetics);
    plan.cosmetics = full.cosmetics;
    const Json input = SmallDatabase();
    const Json output =
        Json::parse(RegenerateDatabase(input.dump(), "db.json", plan, 5, Threads()));
    std::vector<std::string> keys;
    for (const auto& [key, value] : output.items())
        keys.push_back(key);
    // Index 3 follows Palette, LevelData and zeta, the same place as in SmallDatabase.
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
                // The index must point into the list just written, not the two skins of the input:
                // with six skins, 0 to 5 are in range.
                EXPECT_LT(item.RewardIndex, int(db.Skins.size()));
            }
        }
    }
}

TEST(ContentPlanTest, CosmeticsNeedSixNamedItemsPerList) {
    using PlanJson = nlohmann::json;
    // Erasing index 5 leaves five skins, and the error names the list as a whole. For a repeated
    // name it points at the later of the two items, 4 rather than 1.
    ExpectEachRefused(
        "cosmetics",
        {{"five skins", [](PlanJson& c) { c["Skins"].erase(5); }, "/cosmetics/Skins"},
         {"a repeated name", [](PlanJson& c) { c["Caps"][4]["Name"] = c["Caps"][1]["Name"]; },
          "/cosmetics/Caps/4/Name"},
         {"no picture", [](PlanJson& c) { c["BackGrounds"][2]["BgSprite"] = ""; },
          "/cosmetics/BackGrounds/2/BgSprite"}});
}

TEST(LevelgenTest, LevelJsonLeavesOutDefaultsAndReadsBack) {
    LevelData level;
    level.FullBottleCount = 2;
    level.EmptyBottleCount = 2;
    level.Solution = "0>2";
    level.restrictType = RestrictType::Steps;
    level.steps = 12;
    // The third bottle has no liquid and does not appear in the expected text, so two bottles are
    // read back.
    level.BottleData = {BottleData{{WaterLayer(3, 4), WaterLayer(1, 2)}, BottleType::Normal},
                        BottleData{{WaterLayer(4, 2)}, BottleType::Lock},
                        BottleData{{}, BottleType::Tap}};
    const Json json = LevelJson(level);
    // Compares the exact text, so member order counts too. The zero block counts are still
    // written, while the default playType and the Normal bottleType are left out; amounts appear
    // as 3, not 3.0.
    EXPECT_EQ(
        json.dump(),
        R"({"FullBottleCount":2,"EmptyBottleCount":2,"TwoColorBlockCount":0,"ThreeColorBlockCount":0,)"
        R"("Solution":"0>2","BottleData":[{"WaterLayers":[{"Amount":3,"ColorIndex":4},)"
        R"({"Amount":1,"ColorIndex":2}]},{"WaterLayers":[{"Amount":4,"ColorIndex":2}],"bottleType":1}],)"
        R"("restrictType":1,"steps":12})");
    // Members left out of the text must come back as their defaults, which is what the playType
    // check below relies on.
    const LevelData back = nlohmann::json::parse(json.dump()).get<LevelData>();
    EXPECT_EQ(back.restrictType, RestrictType::Steps);
    EXPECT_EQ(back.steps, 12);
    EXPECT_EQ(back.playType, PlayType::Default);
    ASSERT_EQ(back.BottleData.size(), 2u);
    EXPECT_EQ(back.BottleData[1].bottleType, BottleType::Lock);
    EXPECT_EQ(back.BottleData[0].WaterLayers[0], WaterLayer(3, 4));
}

// Checks the rules of a dealt board: four units of each colour, two to four units in a listed
// bottle, neighbouring layers of different colours, and no bottle already complete.
TEST(LevelDealTest, DealsEveryColourOnceAroundWithoutFinishedBottles) {
    // Open, tight, packed and harsh boards.
    std::vector<DealRecipe> recipes = {
        {3, 0, 2, 0.0}, {6, 1, 1, 0.3}, {10, 2, 0, 0.5}, {12, 1, 1, 0.6}, {7, 0, 1, 0.2}};
    for (const DealRecipe& recipe : recipes) {
        // Seeded by the colour count, so each recipe has its own repeatable sequence. The
        // generator carries on through the twenty rounds, which makes the boards vary.
        std::mt19937 rng = LevelRandom(3, 9, static_cast<uint64_t>(recipe.colors));
        for (int round = 0; round < 20; ++round) {
            SCOPED_TRACE(::testing::Message() << recipe.colors << " colours, round " << round);
            auto level = Deal(recipe, rng);
            // Deal returns an optional, and these recipes must succeed in each round; contrast
            // ScrambleWall below, which may miss some.
            ASSERT_TRUE(level);
            EXPECT_EQ(level->BottleCount(), recipe.BottleCount());
            EXPECT_EQ(level->EmptyBottleCount, recipe.emptyBottles);
            // Units per colour over the whole board. Three colours, for example, must add up to
            // twelve units.
            std::map<int, int> units;
            for (const auto& bottle : level->BottleData) {
                ASSERT_FALSE(bottle.WaterLayers.empty());
                for (size_t k = 0; k < bottle.WaterLayers.size(); ++k) {
                    units[bottle.WaterLayers[k].ColorIndex] += int(bottle.WaterLayers[k].Amount);
                    if (k > 0) {
                        // Touching layers of one colour have to be merged: two units of a colour
                        // are one layer of amount 2, never two layers of 1.
                        EXPECT_NE(bottle.WaterLayers[k].ColorIndex,
                                  bottle.WaterLayers[k - 1].ColorIndex);
                    }
                }
                EXPECT_LE(bottle.GetTotalAmount(), 4.0f);
                EXPECT_GE(bottle.GetTotalAmount(), 2.0f);
                // One layer of four units is a finished bottle, which would give a colour away at
                // the start.
                EXPECT_FALSE(bottle.WaterLayers.size() == 1 && bottle.GetTotalAmount() == 4.0f);
                EXPECT_EQ(bottle.bottleType, BottleType::Normal);
            }
            EXPECT_EQ(static_cast<int>(units.size()), recipe.colors);
            for (auto [color, count] : units)
                EXPECT_EQ(count, 4) << "colour " << color;
            EXPECT_EQ(level->TwoColorBlockCount, level->GetRealColorBlockCount(2));
        }
    }
}

// A half of 4 makes a board of eight bottles. Boards that do come out must be solvable, and the
// solution is replayed by Verify rather than taken on the solver's word.
TEST(WallScrambleTest, ScramblesIntoSolvableBoardsOfTheLevelFormat) {
    WallRecipe recipe;
    recipe.half = 4;
    recipe.colors = 5;
    recipe.taps = {2, 3};
    recipe.scrambleMoves = 30;
    std::mt19937 rng = LevelRandom(1, 2, 3);
    int made = 0;
    for (int round = 0; round < 6; ++round) {
        // An attempt may yield no board. Such rounds are skipped, and the count at the end
        // requires at least four boards out of six.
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

// The bottle below a tap has the tap's index plus half, so tap 0 feeds bottle 0 + 4 = 4.
TEST(WallScrambleTest, LocksBelowTapsStartPartFilledWithOneColour) {
    // Taps on 0, 1 and 3 of an eight-bottle board; bottle 4, below tap 0, is locked.
    WallRecipe recipe;
    recipe.half = 4;
    recipe.colors = 5;
    recipe.taps = {0, 1, 3};
    // Names the tap above the lock, not the locked bottle itself.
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
        // At least five filled bottles, so that index 4 below is within BottleData.
        ASSERT_GE(level->FullBottleCount, 5);
        const BottleData& lock = level->BottleData[4];
        EXPECT_EQ(lock.bottleType, BottleType::Lock);
        ASSERT_EQ(lock.WaterLayers.size(), 1u);
        // Less than four units leaves room for the tap to pour into; a full lock would have no
        // part in the puzzle.
        EXPECT_LT(lock.GetTotalAmount(), 4.0f);
        EXPECT_EQ(LockCount(*level), 1);
        const Solution solution = Solver(*level).Solve();
        ASSERT_TRUE(solution.solved());
        ASSERT_TRUE(Solver::Verify(*level, solution.moves));
        // The lock fills through its tap alone and is never poured from.
        for (const SolverMove& move : solution.moves) {
            EXPECT_NE(move.source, 4);
            // Either the move goes elsewhere, or it is a tap move from bottle 0.
            EXPECT_TRUE(move.target != 4 || (move.isTap && move.source == 0));
        }
    }
    EXPECT_GE(made, 5);
    // A lock must sit below one of the taps and hold liquid at the start.
    recipe.lockedBelow = {2};
    EXPECT_FALSE(ScrambleWall(recipe, rng));
    recipe.taps = {0, 3};
    // Tap 3 exists this time, so the other rule decides: its lock would be bottle 3 + 4 = 7, the
    // last of the eight.
    recipe.lockedBelow = {3};
    EXPECT_FALSE(ScrambleWall(recipe, rng));
}

// Checks the committed curve before the rhythm is considered: neither target difficulty nor colour
// count may fall from one level to the next.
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
    // Index 9 is level 10. The checks around it pin levels 2, 10, 30 and 150 and the last one, so
    // moving a stage in the plan may need them changed.
    EXPECT_GE(OrdinaryCurve(plan.ordinary, 9).colors, 5);
    EXPECT_GE(OrdinaryCurve(plan.ordinary, 29).colors, 7);
    EXPECT_EQ(OrdinaryCurve(plan.ordinary, 149).colors, 12);
    EXPECT_EQ(OrdinaryCurve(plan.ordinary, count - 1).colors, 12);
}

// Goes over the committed plan level by level, then works through a small rhythm by hand.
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
        const Beat before = i > 0 ? ordinary.BeatOf(i - 1) : Beat::Plain;
        // An equivalence, so it fails both for a missing rest after a Peak or Hard level and for a
        // rest that follows neither.
        EXPECT_EQ(beat == Beat::Rest, before == Beat::Peak || before == Beat::Hard) << i;
        if (i < ordinary.rhythm.hardFrom) {
            EXPECT_NE(beat, Beat::Hard) << i;
        }
        // Peaks must be allowed at least the opening's peak value; for other levels this only says
        // the cap is not negative.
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
    // Cycles of 3 and 4 from index 2 cover 2..4 and 5..8, then 3 again gives 9..11. The last index
    // of a cycle is its peak, and the first rests if a peak came before it.
    bare.rhythm = {2, {3, 4}, 1.3, 0.7};
    EXPECT_EQ(bare.BeatOf(1), Beat::Plain);
    EXPECT_EQ(bare.BeatOf(2), Beat::Plain);  // the first cycle has nothing to rest from
    EXPECT_EQ(bare.BeatOf(4), Beat::Peak);
    EXPECT_EQ(bare.BeatOf(5), Beat::Rest);
    EXPECT_EQ(bare.BeatOf(8), Beat::Peak);
    EXPECT_EQ(bare.BeatOf(9), Beat::Rest);
    EXPECT_EQ(bare.BeatOf(11), Beat::Peak);  // the cycles repeat
}

TEST(ContentPlanTest, MiddleLiftsAndTheClimbBeginWhereThePlanSays) {
    OrdinaryPlan plan;
    plan.stages = {{4, 40, 20}};
    // The fifth value is hardFrom, here 9, which is why the middle of the first cycle stays plain
    // while the one at 17 is lifted.
    plan.rhythm = {2, {7, 5}, 1.3, 0.7, 9, 1.1};
    plan.opening.reachAt = 1;  // the cap is 0.4 from the start
    plan.climb.from = 20;
    plan.climb.rise = 10;
    plan.climb.deadEndFloorStart = 0.1;
    plan.climb.deadEndFloorEnd = 0.3;
    // Cycles from index 2: 2..8 (its lift at 5 comes before hardFrom), 9..13 (too short to
    // lift), 14..20 (lift at 17, rest at 18), 21..25 (too short again).
    const std::pair<int, Beat> beats[] = {{5, Beat::Plain},  {8, Beat::Peak},  {9, Beat::Rest},
                                          {11, Beat::Plain}, {13, Beat::Peak}, {14, Beat::Rest},
                                          {17, Beat::Hard},  {18, Beat::Rest}, {19, Beat::Plain},
                                          {20, Beat::Peak},  {21, Beat::Rest}, {23, Beat::Plain}};
    for (auto [index, beat] : beats)
        EXPECT_EQ(plan.BeatOf(index), beat) << index;

    // The expected values lie on a straight line over the 20 levels from index 20 to 39, the share
    // being (index - 19) / 20. Index 29 has 10 / 20 of the rise of 10, which is 5.
    EXPECT_EQ(plan.ClimbRise(19), 0);
    EXPECT_DOUBLE_EQ(plan.ClimbRise(29), 5);
    EXPECT_DOUBLE_EQ(plan.ClimbRise(39), 10) << "the whole rise by the last level";
    EXPECT_EQ(plan.DeadEndFloor(19), 0) << "before the climb";
    // Index 22 is the third level of the climb, so its floor is 0.1 + 0.2 * 3 / 20 = 0.13.
    EXPECT_DOUBLE_EQ(plan.DeadEndFloor(22), 0.1 + 0.2 * 3 / 20);
    EXPECT_EQ(plan.DeadEndFloor(21), 0) << "rests keep a forgiving opening";
    EXPECT_DOUBLE_EQ(plan.DeadEndFloor(39), 0.3);
    // The line now ends at 0.9, above the 0.4 cap, so the cap decides the result at index 39.
    plan.climb.deadEndFloorEnd = 0.9;
    EXPECT_DOUBLE_EQ(plan.DeadEndFloor(39), 0.4) << "never above the cap";
}

TEST(ContentPlanTest, ClimbAndMarksOutsideTheirRangesAreRefused) {
    using PlanJson = nlohmann::json;
    // These values are wrong only in relation to the committed plan: 600 has to lie past its last
    // index, 0.01 below its starting floor and 1.05 below its hard mark. Changing those numbers in
    // the plan can make a case valid and fail this test.
    ExpectEachRefused("ordinary",
                      {{"a climb past the end", [](PlanJson& o) { o["climb"]["from"] = 600; },
                        "/ordinary/climb/from"},
                       {"falling floors", [](PlanJson& o) { o["climb"]["deadEndFloorEnd"] = 0.01; },
                        "/ordinary/climb/deadEndFloorEnd"},
                       {"negative refinement", [](PlanJson& o) { o["climb"]["refineSteps"] = -1; },
                        "/ordinary/climb/refineSteps"},
                       {"very hard below hard", [](PlanJson& o) { o["marks"]["veryHard"] = 1.05; },
                        "/ordinary/marks/veryHard"}});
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
    // The first and last levels are skipped because each peak is compared with both neighbours.
    for (int i = 1; i + 1 < static_cast<int>(db.LevelData.size()); ++i) {
        const bool walls = db.LevelData[i - 1].hasDividingWall || db.LevelData[i].hasDividingWall ||
                           db.LevelData[i + 1].hasDividingWall;
        if (plan.ordinary.BeatOf(i) == Beat::Peak && !walls)
            peaks.push_back(i);
    }
    ASSERT_GE(peaks.size(), 40u);
    // Sized before the threads start and never resized after. Each worker writes only the rows it
    // has claimed, so no lock is needed.
    std::vector<std::array<double, 3>> figures(peaks.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        // The atomic increment hands each peak to exactly one worker; a worker stops when it draws
        // an index past the end.
        for (size_t p = next++; p < peaks.size(); p = next++) {
            for (int k = 0; k < 3; ++k) {
                // k runs over the level before, the peak itself and the level after, in the order
                // they are unpacked below.
                auto graded = Grade(db.LevelData[peaks[p] - 1 + k], 1);
                // The figure then stays 0, which the assertion below reports when it is the peak
                // that has no grade.
                if (!graded)
                    continue;
                AnalyseOpening(*graded);
                figures[p][k] = graded->Difficulty();
            }
        }
    };
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread runs work() as well.
    for (int t = 1; t < Threads(); ++t)
        pool.emplace_back(work);
    work();
    // The workers hold references to locals, so they must finish before figures is read. It also
    // has to come before any ASSERT that can return, since destroying a joinable thread ends the
    // program.
    for (auto& thread : pool)
        thread.join();
    size_t harder = 0;
    for (size_t p = 0; p < peaks.size(); ++p) {
        const auto& [before, peak, after] = figures[p];
        ASSERT_GT(peak, 0) << "level " << peaks[p] + 1 << " does not solve";
        harder += peak > before && peak > after ? 1 : 0;
    }
    // Four fifths in whole numbers: of 40 peaks 32 must stand out, as 320 >= 320 passes and 31
    // would give 310.
    EXPECT_GE(harder * 10, peaks.size() * 8) << harder << " of " << peaks.size();
}

TEST(ContentPlanTest, AllowancesLeaveAFairMargin) {
    // Default-constructed, so the figures below test the defaults of ChallengePlan and not the
    // committed plan.
    ChallengePlan plan;
    // 30 % of 5 is only 1.5, so the minimum margin applies instead.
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
        // Looks only for the member's name, leaving the rest of the path free to change.
        EXPECT_NE(e.jsonPath().find("colors"), std::string::npos) << e.what();
    }
}

// A small board with a lock: four colours on five bottles, bottle 4 locked and finished.
LevelData RefineFixture() {
    LevelData level;
    level.FullBottleCount = 5;
    level.EmptyBottleCount = 2;
    // Each colour adds up to four units: colour 0, for instance, has 2 + 1 + 1 in bottles 0, 1 and
    // 2. The tests address bottles 2, 3 and 4 by index, so the order matters.
    level.BottleData = {
        BottleData{{WaterLayer(2, 0), WaterLayer(1, 1), WaterLayer(1, 2)}, BottleType::Normal},
        BottleData{{WaterLayer(1, 2), WaterLayer(2, 1), WaterLayer(1, 0)}, BottleType::Normal},
        BottleData{{WaterLayer(1, 0), WaterLayer(2, 2)}, BottleType::Normal},
        BottleData{{WaterLayer(1, 1)}, BottleType::Normal},
        BottleData{{WaterLayer(4, 3)}, BottleType::Lock}};
    return level;
}

TEST(LevelRefineTest, SwapsKeepAmountsColoursAndLocks) {
    const LevelData start = RefineFixture();
    std::mt19937 rng = LevelRandom(8, 1, 2);
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        // Swaps the original board each time instead of building on the last swap, so the
        // comparisons below see the effect of a single swap.
        auto swapped = SwapUnits(start, rng);
        ASSERT_TRUE(swapped);
        std::map<int, int> units;
        int changed = 0;
        for (int b = 0; b < start.FullBottleCount; ++b) {
            const BottleData& bottle = swapped->BottleData[b];
            EXPECT_EQ(bottle.GetTotalAmount(), start.BottleData[b].GetTotalAmount()) << b;
            EXPECT_EQ(bottle.bottleType, start.BottleData[b].bottleType) << b;
            // Counts the bottles that differ from the start. Exactly two must, which rules out a
            // swap within one bottle or of two units of the same colour.
            changed += bottle.WaterLayers == start.BottleData[b].WaterLayers ? 0 : 1;
            for (size_t k = 0; k < bottle.WaterLayers.size(); ++k) {
                units[bottle.WaterLayers[k].ColorIndex] += int(bottle.WaterLayers[k].Amount);
                if (k > 0) {
                    EXPECT_NE(bottle.WaterLayers[k].ColorIndex,
                              bottle.WaterLayers[k - 1].ColorIndex)
                        << "bottle " << b << " keeps two layers of one colour apart";
                }
            }
            // The lock is exempt because the fixture starts it complete.
            EXPECT_FALSE(bottle.WaterLayers.size() == 1 && bottle.GetTotalAmount() == 4.0f &&
                         bottle.bottleType != BottleType::Lock)
                << "bottle " << b << " starts complete";
        }
        EXPECT_EQ(changed, 2);
        EXPECT_EQ(swapped->BottleData[4].WaterLayers, start.BottleData[4].WaterLayers)
            << "the lock is left alone";
        // Colour 3 sits wholly in the lock, so its four units never take part in a swap.
        EXPECT_EQ(units, (std::map<int, int>{{0, 4}, {1, 4}, {2, 4}, {3, 4}}));
        EXPECT_EQ(swapped->TwoColorBlockCount, swapped->GetRealColorBlockCount(2));
    }
}

TEST(LevelRefineTest, KeepsASwapOnlyWhenTheJudgePrefersItAndStaysSolvable) {
    auto start = Grade(RefineFixture(), 1);
    ASSERT_TRUE(start);
    AnalyseOpening(*start);
    std::mt19937 rng = LevelRandom(8, 3, 4);
    // A judge that refuses everything must get the starting level back, however many swaps were
    // tried.
    const GradedLevel same = Refine(
        *start, 30, 1, [](const GradedLevel&, const GradedLevel&) { return false; }, rng);
    EXPECT_EQ(LevelJson(same.level), LevelJson(start->level));

    // The candidate comes first and the level kept so far second. The strict comparison below
    // needs at least one longer board within 40 tries, so a change to the random sequence can
    // affect it.
    const GradedLevel longer = Refine(
        *start, 40, 1,
        [](const GradedLevel& a, const GradedLevel& b) { return a.Length() > b.Length(); }, rng);
    EXPECT_GT(longer.Length(), start->Length());
    EXPECT_TRUE(Solver::Verify(longer.level, longer.solution.moves));
    // The solution text stored in the level has to be renewed with the board, or it would describe
    // the board before the swap.
    EXPECT_EQ(longer.level.Solution, SolutionText(longer.solution.moves));
}

// Likeness must hold in both directions, under one renaming of colours that serves the whole
// board.
TEST(BoardLikenessTest, SameUpToColourNamesAndBottleOrderOnly) {
    // Surface first. Colours 0..3; the lock is a full bottle of colour 3.
    const LevelData base = RefineFixture();
    struct Case {
        const char* what;
        std::function<void(LevelData&)> change;
        bool alike;
    };
    const Case cases[] = {
        {"itself", [](LevelData&) {}, true},
        {"colours renamed",
         [](LevelData& l) {
             for (auto& b : l.BottleData) {
                 // Sends colours 0, 1, 2 and 3 to 15, 18, 21 and 24: still distinct, and none
                 // equal to an old number.
                 for (auto& layer : b.WaterLayers)
                     layer.ColorIndex = (layer.ColorIndex + 5) * 3;
             }
         },
         true},
        {"bottles reordered",
         [](LevelData& l) { std::reverse(l.BottleData.begin(), l.BottleData.end()); }, true},
        {"played hidden", [](LevelData& l) { l.playType = PlayType::HideColor; }, true},
        {"two units swapped",
         [](LevelData& l) {
             // Trades a single unit of colour 1 for one of colour 0, so the colour totals and
             // bottle amounts stay the same and only the arrangement differs.
             l.BottleData[3].WaterLayers[0].ColorIndex = 0;
             l.BottleData[2].WaterLayers[0].ColorIndex = 1;
         },
         false},
        {"one more empty bottle", [](LevelData& l) { ++l.EmptyBottleCount; }, false},
        {"a wall", [](LevelData& l) { l.hasDividingWall = true; }, false},
        {"the lock unlocked", [](LevelData& l) { l.BottleData[4].bottleType = BottleType::Normal; },
         false},
    };
    for (const Case& c : cases) {
        LevelData other = base;
        c.change(other);
        EXPECT_EQ(BoardsAlike(base, other), c.alike) << c.what;
        EXPECT_EQ(BoardsAlike(other, base), c.alike) << c.what << ", the other way";
        // Alike boards must share a fingerprint. Nothing is asked of unlike ones, so equal
        // fingerprints alone do not prove likeness.
        if (c.alike) {
            EXPECT_EQ(BoardFingerprint(base), BoardFingerprint(other)) << c.what;
        }
    }
    // Each bottle alone matches one of the other board, but no one renaming serves both.
    LevelData crossed;
    // The first bottles match with colours 0 and 1 unchanged, the second only with them exchanged.
    crossed.FullBottleCount = 2;
    crossed.EmptyBottleCount = 1;
    crossed.BottleData = {BottleData{{WaterLayer(2, 0), WaterLayer(2, 1)}, BottleType::Normal},
                          BottleData{{WaterLayer(2, 1), WaterLayer(2, 0)}, BottleType::Normal}};
    LevelData parallel = crossed;
    parallel.BottleData[1] = parallel.BottleData[0];
    EXPECT_FALSE(BoardsAlike(crossed, parallel));
    EXPECT_FALSE(BoardsAlike(parallel, crossed));
    // Four colours of one board cannot all be renamed into two of the other.
    LevelData four = parallel;
    // Bottle by bottle this fits, but 0 and 2 would both have to become 0, and 1 and 3 both 1. The
    // other way round, 0 would need two new names at once.
    four.BottleData[1].WaterLayers = {WaterLayer(2, 2), WaterLayer(2, 3)};
    EXPECT_FALSE(BoardsAlike(four, parallel));
    EXPECT_FALSE(BoardsAlike(parallel, four));
}

TEST(LevelgenTest, NoTwoOrdinaryLevelsAlikeEvenWhereFewBoardsExist) {
    // Two colours on four bottles leave few deals; without the check the list repeats itself.
    ContentPlan plan = TinyPlan();
    plan.ordinary.stages = {{2, 14, 6}};
    // Takes out the special first level, taps, locks, hidden colours and the rhythm, leaving
    // fourteen plain two-colour deals to tell apart.
    plan.ordinary.firstLevel.reset();
    plan.ordinary.tap = {};
    plan.ordinary.lock = {};
    plan.ordinary.hideColor = {};
    plan.ordinary.rhythm.cycles.clear();
    // The same figures as SmallDatabase: twelve colours, two skins and two backgrounds.
    const DatabaseFacts facts{12, 2, 2};
    const BuiltContent built = BuildContent(plan, 3, facts, Threads());
    ASSERT_EQ(built.ordinary.size(), 14u);
    for (size_t i = 0; i < built.ordinary.size(); ++i) {
        // Compares each pair once, 14 * 13 / 2 = 91 in all; one direction is enough because
        // likeness is symmetric.
        for (size_t j = 0; j < i; ++j) {
            EXPECT_FALSE(BoardsAlike(built.ordinary[i].level, built.ordinary[j].level))
                << "levels " << j << " and " << i;
        }
    }
}

}  // namespace
}  // namespace decant::levelgen
