/*
 * Loads the game's content from a temporary asset folder and checks what GameContent::Load accepts
 * and how it refuses bad data. The fixture copies the committed database and tuning file there and
 * points the engine's paths at the copy; a test then rewrites one of the files and calls Load.
 * Refusals are judged by the AssetError's file, and mostly also by its JSON path and a piece of
 * its message. What was loaded is held behind GameContent's static accessors, so the files must be
 * changed before Load and the results read after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "board/game_content.h"
#include "engine/assets.h"
#include "engine/paths.h"
#include "support/board_assets.h"
#include "support/engine_fixture.h"

namespace decant {
namespace {

using nlohmann::json;

// Starter content copied to a temporary asset folder, so a test can break one member.
class GameContentTest : public testsupport::EngineTest {
protected:
    // The order matters: copy_file does not create folders, so "data" has to exist first, and the
    // asset folder must point at the copies before a test calls Load. The tests write only to
    // these copies, never to the committed files.
    void SetUp() override {
        EngineTest::SetUp();
        std::filesystem::create_directories(assets.path() / "data");
        for (const char* name : {"PuzzleDatabase.json", "GameDefine.json"}) {
            std::filesystem::copy_file(testsupport::BoardAssetsFolder() / "data" / name,
                                       assets.path() / "data" / name);
        }
        engine::Paths::SetAssetFolder(assets.path());
        testsupport::Place<GameContent>();
    }

    // A parse error here throws before Load is reached, so a damaged starting file shows up as a
    // failure of the test itself.
    json ReadDatabase() {
        std::ifstream in(assets.path() / "data/PuzzleDatabase.json");
        return json::parse(in);
    }
    // The stream is a temporary that is flushed and closed at the end of the statement, so a Load
    // that follows sees the complete file.
    void WriteDatabase(const json& j) {
        std::ofstream(assets.path() / "data/PuzzleDatabase.json") << j.dump(1);
    }

    // GoogleTest builds a new fixture object for each test, so every test gets its own folder and
    // a broken file does not reach the next one.
    testsupport::TempDir assets;
};

// The exact sizes are those of the starter content. Adding a colour, skin, cap, background or
// challenge reward means changing the number here as well.
TEST_F(GameContentTest, StarterContentLoadsWithEveryPlayType) {
    GameContent::Load();
    const auto& db = GameContent::LevelDatabase();
    EXPECT_TRUE(GameContent::IsLoaded());
    EXPECT_EQ(db.Palette.size(), 14u);
    EXPECT_EQ(db.Skins.size(), 6u);
    EXPECT_EQ(db.Caps.size(), 6u);
    EXPECT_EQ(db.BackGrounds.size(), 6u);
    EXPECT_EQ(db.challengeRewardDatas.size(), 14u);
    EXPECT_FALSE(db.cashRules.empty());
    EXPECT_FALSE(db.ChallengeLevelData.empty());
    EXPECT_FALSE(db.NormalChallengeLevelData.empty());
    // Every play type is there, in one list or another, and tap levels have their wall.
    for (PlayType type : {PlayType::Default, PlayType::HideColor, PlayType::Lock, PlayType::Tap}) {
        // Counted afresh for each play type, across the three level lists together, so one
        // matching level in any list is enough.
        int count = 0;
        for (const auto* list :
             {&db.LevelData, &db.ChallengeLevelData, &db.NormalChallengeLevelData}) {
            for (const auto& level : *list) {
                // Locks matter only below a tap, so lock levels play as Tap levels.
                const bool locks = std::any_of(
                    level.BottleData.begin(), level.BottleData.end(),
                    [](const BottleData& b) { return b.bottleType == BottleType::Lock; });
                // The conditional yields true or false, which adds 1 or 0. A Tap level with a
                // locked bottle therefore counts once in the Lock round and once more in the Tap
                // round.
                count += type == PlayType::Lock ? locks : level.playType == type;
                if (level.playType == PlayType::Tap) {
                    EXPECT_TRUE(level.hasDividingWall);
                }
            }
        }
        EXPECT_GE(count, 1) << ToString(type);
    }
    EXPECT_EQ(GameContent::GameDefine().emptyBottleLimit, 5);
}

// The place broken and the place reported can differ. Raising EmptyBottleCount is reported at the
// level itself, /LevelData/1, because the fault is the total of two members. The expected text
// need only occur somewhere in the message.
struct BrokenCase {
    const char* name;
    const char* pointer;  // the member replaced
    json value;
    const char* expectedPath;
    const char* expectedText;
};

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second
// ::testing::Test base beside the one GameContentTest already has.
class BrokenDatabaseTest : public GameContentTest,
                           public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenDatabaseTest, IsRejectedNamingFilePathAndPlace) {
    const BrokenCase& c = GetParam();
    // Starts from a database that loads, so that the one replaced member is the only reason for
    // Load to refuse it.
    json db = ReadDatabase();
    // Known levels at the places the cases break, whatever the content holds today.
    json bottle = json::parse(R"({"WaterLayers":[{"Amount":1,"ColorIndex":0},
                                                 {"Amount":3,"ColorIndex":1}]})");
    // A valid level to break: four full bottles of 1 + 3 = 4 units each, and one empty, five
    // bottles in all. The counts in the expected messages are worked out from these numbers.
    json level = {{"FullBottleCount", 4},
                  {"EmptyBottleCount", 1},
                  {"BottleData", {bottle, bottle, bottle, bottle}}};
    db["LevelData"][1] = level;
    db["ChallengeLevelData"][0] = level;
    db["NormalChallengeLevelData"][0] = level;
    // Must come after the known levels are put in place, or they would overwrite the fault. A
    // pointer to a member the level lacks, such as hardMark or steps, adds it.
    db[json::json_pointer(c.pointer)] = c.value;
    WriteDatabase(db);
    GameContent::SetGameDefine({});
    try {
        GameContent::Load();
        FAIL() << "loaded a broken database";
    } catch (const engine::AssetError& e) {
        EXPECT_EQ(e.file(), "data/PuzzleDatabase.json");
        EXPECT_EQ(e.jsonPath(), c.expectedPath);
        EXPECT_NE(std::string(e.what()).find(c.expectedText), std::string::npos) << e.what();
    }
    // Checked after the catch, so it covers the state Load leaves behind when it throws.
    EXPECT_FALSE(GameContent::IsLoaded()) << "a failed load keeps nothing";
}

// The numbers follow from the known level. 4 full + 11 empty = 15 bottles, one past the limit of
// 14; colour index 14 is one past the last of 14 colours, 0 to 13; layers of 3 + 2 make 5 units.
// With a count of 2147483647 the totals are 2147483648 and 2147483651, which don't fit an int, so
// the sum has to be formed in a wider type for the message to be right. Advert thresholds must
// rise strictly: in 5, 15, 15 the repeat at index 2 is the one named.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenDatabaseTest,
    ::testing::Values(
        BrokenCase{"NoSkins", "/Skins", json::array(), "/Skins", "skin"},
        BrokenCase{"NoBackgrounds", "/BackGrounds", json::array(), "/BackGrounds", "background"},
        BrokenCase{"NoCaps", "/Caps", json::array(), "/Caps", "cap"},
        BrokenCase{"ShortCameraTable", "/CameraSize", json{6, 6, 6, 6, 6.5, 7, 7}, "/CameraSize",
                   "8 entries"},
        BrokenCase{"TooManyBottles", "/LevelData/1/EmptyBottleCount", 11, "/LevelData/1",
                   "level 1: 15 bottles"},
        BrokenCase{"MoreFullBottlesThanEntries", "/LevelData/1/FullBottleCount", 5,
                   "/LevelData/1/BottleData", "level 1: 5 full bottles"},
        BrokenCase{"FractionalLayer", "/LevelData/1/BottleData/3/WaterLayers/0/Amount", 2.5,
                   "/LevelData/1/BottleData/3/WaterLayers/0/Amount", "level 1, bottle 3, layer 0"},
        BrokenCase{"EmptyLayer", "/LevelData/1/BottleData/3/WaterLayers/0/Amount", 0,
                   "/LevelData/1/BottleData/3/WaterLayers/0/Amount", "amount 0"},
        BrokenCase{"ColourOutsidePalette",
                   "/ChallengeLevelData/0/BottleData/1/WaterLayers/0/ColorIndex", 14,
                   "/ChallengeLevelData/0/BottleData/1/WaterLayers/0/ColorIndex",
                   "challenge level 0, bottle 1, layer 0: colour index 14"},
        BrokenCase{"OverfullBottle", "/LevelData/1/BottleData/3/WaterLayers",
                   json::parse(R"([{"Amount":3,"ColorIndex":0},{"Amount":2,"ColorIndex":1}])"),
                   "/LevelData/1/BottleData/3/WaterLayers", "level 1, bottle 3: holds 5 units"},
        BrokenCase{"WrongType", "/LevelData/0/BottleData/0/WaterLayers/0/Amount", "three",
                   "/LevelData/0/BottleData/0/WaterLayers/0/Amount", "number"},
        BrokenCase{"BadEnum", "/NormalChallengeLevelData/0/playType", 7,
                   "/NormalChallengeLevelData/0/playType", "enumeration"},
        BrokenCase{"UnknownHardMark", "/LevelData/1/hardMark", 3, "/LevelData/1/hardMark",
                   "enumeration"},
        // The level title that shows a mark is hidden in challenges.
        BrokenCase{"MarkedChallenge", "/ChallengeLevelData/0/hardMark", 1,
                   "/ChallengeLevelData/0/hardMark", "challenge level 0: only ordinary levels"},
        BrokenCase{"MarkedNormalChallenge", "/NormalChallengeLevelData/0/hardMark", "VeryHard",
                   "/NormalChallengeLevelData/0/hardMark",
                   "normal challenge level 0: only ordinary levels"},
        // Files that cannot make a playable game, which once hung or overflowed at start.
        BrokenCase{"NoOrdinaryLevel", "/LevelData", json::array(), "/LevelData",
                   "at least one ordinary level"},
        BrokenCase{"FullCountAtTheIntLimit", "/LevelData/1/FullBottleCount", 2147483647,
                   "/LevelData/1",
                   "level 1: 2147483648 bottles, more than the board's limit of 14"},
        BrokenCase{"EmptyCountAtTheIntLimit", "/LevelData/1/EmptyBottleCount", 2147483647,
                   "/LevelData/1", "2147483651 bottles, more than the board's limit of 14"},
        BrokenCase{"NoBottle", "/LevelData/1",
                   json{{"FullBottleCount", 0}, {"EmptyBottleCount", 0}},
                   "/LevelData/1/FullBottleCount", "nothing to sort (at least 1 full bottle)"},
        BrokenCase{"OnlyEmptyBottles", "/ChallengeLevelData/0/FullBottleCount", 0,
                   "/ChallengeLevelData/0/FullBottleCount", "challenge level 0: no bottle holds"},
        BrokenCase{"FullBottlesWithoutLayers", "/LevelData/1",
                   json::parse(R"({"FullBottleCount":2,"EmptyBottleCount":1,
                                   "BottleData":[{"WaterLayers":[]},{"WaterLayers":[]}]})"),
                   "/LevelData/1/BottleData", "no colour to sort (at least 1 layer)"},
        BrokenCase{"NumberTooLargeForAnInt", "/LevelData/1/steps", 9e95, "/LevelData/1/steps",
                   "is not a whole number from -2147483648 to 2147483647"},
        BrokenCase{"IntPastTheIntLimit", "/cashRules/0/cash", 4294967296, "/cashRules/0/cash",
                   "is not a whole number"},
        BrokenCase{"ListIntTooLarge", "/normalChallengeUnlockLevel/2", -1e20,
                   "/normalChallengeUnlockLevel/2", "is not a whole number"},
        BrokenCase{"NegativeSteps", "/NormalChallengeLevelData/0/steps", -1,
                   "/NormalChallengeLevelData/0/steps", "negative"},
        BrokenCase{"NoCashTiers", "/cashRules", json::array(), "/cashRules", "cash tier"},
        BrokenCase{"ZeroAdvertThreshold", "/cashRules/0/videonumlimiit", 0,
                   "/cashRules/0/videonumlimiit", "cash tier 0: advert threshold 0 is not above 0"},
        BrokenCase{"NegativeAdvertThreshold", "/cashRules/0/videonumlimiit", -5,
                   "/cashRules/0/videonumlimiit", "advert threshold -5 is not above 0"},
        BrokenCase{"RepeatedAdvertThreshold", "/cashRules",
                   json::parse(R"([{"videonumlimiit":5},{"videonumlimiit":15},
                                   {"videonumlimiit":15}])"),
                   "/cashRules/2/videonumlimiit",
                   "cash tier 2: advert threshold 15 is not above the tier before's 15"},
        BrokenCase{"FallingAdvertThreshold", "/cashRules",
                   json::parse(R"([{"videonumlimiit":5},{"videonumlimiit":3}])"),
                   "/cashRules/1/videonumlimiit",
                   "advert threshold 3 is not above the tier before's 5"}),
    [](const auto& info) { return std::string(info.param.name); });

// Breaks one tuning member at a time while the database stays valid, so the error has to name
// GameDefine.json and the member itself.
TEST_F(GameContentTest, TuningValuesTheRulesCannotCountWithAreRefused) {
    struct Case {
        const char* member;
        json value;
        const char* text;
    };
    // The first three values fit an int, so reading them succeeds and a range rule must refuse
    // them. 1e40 fits no int and is refused as a number, with a different message.
    const Case cases[] = {
        {"bgCoinCost", -2147483648LL, "outside 0 to 99999"},
        {"watchCoinGainInShop", 2147483647, "outside 0 to 99999"},
        {"emptyBottleLimit", 2147483647, "outside 0 to the board's limit of 14"},
        {"bottlePosOneRow", 7.5, "fraction of the screen"},
        {"insertJumpLevel", 1e40, "is not a whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        // Read again from the committed file in each round, so that the previous case's bad value
        // is gone and only one member is wrong.
        std::ifstream in(testsupport::BoardAssetsFolder() / "data/GameDefine.json");
        json define = json::parse(in);
        define[c.member] = c.value;
        std::ofstream(assets.path() / "data/GameDefine.json") << define.dump(1);
        try {
            GameContent::Load();
            // Unlike FAIL, this records the failure without leaving the test, so the remaining
            // cases still run.
            ADD_FAILURE() << "loaded";
        } catch (const engine::AssetError& e) {
            EXPECT_EQ(e.file(), "data/GameDefine.json");
            EXPECT_EQ(e.jsonPath(), std::string("/") + c.member);
            EXPECT_NE(std::string(e.what()).find(c.text), std::string::npos) << e.what();
        }
    }
}

// What the database fuzz target found, kept as files: each is refused with an AssetError naming
// the file, never an exception of another kind (which ended the game without its clear line).
TEST_F(GameContentTest, FuzzFindingsAreRefusedAsAssetErrors) {
    // The folder is found through the project path set by the build. If it does not exist,
    // directory_iterator throws and the test fails.
    const std::filesystem::path findings =
        std::filesystem::path(DECANT_PROJECT_DIR) / "fuzz" / "regressions" / "fuzz_level_database";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(findings)) {
        SCOPED_TRACE(entry.path().filename().string());
        // SetUp has already placed a database at this path, and without overwrite_existing
        // copy_file would report an error.
        std::filesystem::copy_file(entry.path(), assets.path() / "data/PuzzleDatabase.json",
                                   std::filesystem::copy_options::overwrite_existing);
        // An exception of another type is not caught here; it leaves the loop and fails the test,
        // with the trace naming the file that caused it.
        try {
            GameContent::Load();
        } catch (const engine::AssetError& e) {
            EXPECT_EQ(e.file(), "data/PuzzleDatabase.json");
        }
        ++files;
    }
    // An empty folder would run the loop zero times and check nothing, so at least one file is
    // required.
    EXPECT_GT(files, 0);
    // This text is valid JSON in form, but the number is too large for a double. The JSON library
    // reports that with a different exception class from a syntax error, and it too must arrive as
    // an AssetError.
    std::ofstream(assets.path() / "data/PuzzleDatabase.json") << R"({"LevelData": 1e400})";
    EXPECT_THROW(GameContent::Load(), engine::AssetError);
}

TEST_F(GameContentTest, MissingOrUnparsableAssetsAreErrors) {
    // The text stops inside the word true, so it cannot be parsed, while the database beside it is
    // still intact.
    std::ofstream(assets.path() / "data/GameDefine.json") << "{ \"Debug\": tru";
    EXPECT_THROW(GameContent::Load(), engine::AssetError);
    // GameDefine.json is still broken at this point, yet the error must name the database. The
    // expectation therefore also fixes the order: Load has to notice the missing database before
    // it reports the tuning file.
    std::filesystem::remove(assets.path() / "data/PuzzleDatabase.json");
    try {
        GameContent::Load();
        FAIL();
    } catch (const engine::AssetError& e) {
        EXPECT_EQ(e.file(), "data/PuzzleDatabase.json");
        EXPECT_NE(std::string(e.what()).find("missing"), std::string::npos);
    }
}

}  // namespace
}  // namespace decant
