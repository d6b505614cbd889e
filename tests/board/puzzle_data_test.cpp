/*
 * Checks the puzzle records: the defaults they take when read from an empty JSON object, their
 * lookups and random picks, how enums are read, and how a whole database is written and read back.
 * Most tests fill in a record by hand, while the round trip loads the starter content first and
 * then takes the database from GameContent. Input that cannot be answered has a fixed result too:
 * null, -1, false or a thrown json::type_error, and in two cases a line in the fixture's log.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "board/game_content.h"
#include "puzzle/level_data.h"
#include "puzzle/puzzle_database.h"
#include "support/board_assets.h"
#include "support/engine_fixture.h"

namespace decant {
namespace {

using nlohmann::json;

class PuzzleDataTest : public testsupport::EngineTest {};

TEST_F(PuzzleDataTest, FreshRecordsHaveTheConstructorDefaults) {
    // The object has no keys, so a missing key must leave the record's own default in place and
    // must not throw.
    LevelData level = json::object().get<LevelData>();
    EXPECT_EQ(level.FullBottleCount, 2);
    EXPECT_EQ(level.EmptyBottleCount, 2);
    EXPECT_EQ(level.restrictType, RestrictType::None);
    EXPECT_EQ(level.playType, PlayType::Default);
    EXPECT_FALSE(level.hasDividingWall);
    EXPECT_EQ(level.hardMark, HardMark::None) << "older databases mark nothing";

    auto db = json::object().get<PuzzleDatabase>();
    EXPECT_EQ(db.CameraSize, (std::vector<float>{6, 6, 6, 6, 6.5f, 7, 7, 7.8f}));
    EXPECT_EQ(db.BottleSize.x, 90);
    EXPECT_EQ(db.PuzzleColor, engine::Color(0, 0, 0, 0));
    EXPECT_EQ(db.normalChallengeUnlockLevel.size(), 9u);

    auto define = json::object().get<GameDefine>();
    EXPECT_EQ(define.emptyBottleLimit, 5);
    EXPECT_FLOAT_EQ(define.bottlePosTowRow2, 0.38f);
    // These two are built directly, without JSON, so only their member defaults are seen.
    EXPECT_EQ(ChallengeItemReward().RewardIndex, 1);
    EXPECT_EQ(BgData().Name, "default");
}

TEST_F(PuzzleDataTest, BottleDataListsLayersFromTheSurfaceDown) {
    auto bottle = json::parse(R"({"WaterLayers":[{"Amount":1,"ColorIndex":3},
                                                 {"Amount":3,"ColorIndex":1}]})")
                      .get<BottleData>();
    // Index 0 is the surface layer. The total is 1 + 3 = 4, and colours 3 and 1 differ, so the
    // bottle is not of one colour.
    EXPECT_EQ(bottle.WaterLayers[0], WaterLayer(1, 3));
    EXPECT_EQ(bottle.GetTotalAmount(), 4);
    EXPECT_FALSE(bottle.IsUniqueColor());
    EXPECT_EQ(bottle.bottleType, BottleType::Normal);
    EXPECT_EQ(WaterLayer(2.5f, 7).ToString(), "Amount: 2.5 Color: 7");
    EXPECT_EQ(WaterLayer(3, 1).ToString(), "Amount: 3 Color: 1");
}

TEST_F(PuzzleDataTest, IsUniqueColorOnABottleWithoutLayersIsFalseAndLogged) {
    EXPECT_FALSE(BottleData().IsUniqueColor());
    EXPECT_TRUE(log.Contains("IsUniqueColor"));
}

TEST_F(PuzzleDataTest, RealColorBlockCountTruncates) {
    LevelData level;
    // Cut to whole units the four layers are 2, 1, 2 and 3, which gives two blocks of 2, one of 1
    // and one of 3. Rounding would turn 2.9 into 3 and 1.99 into 2 and change all three counts.
    level.BottleData = {BottleData{{WaterLayer(2.9f, 0), WaterLayer(1.99f, 1)}, BottleType::Normal},
                        BottleData{{WaterLayer(2, 2), WaterLayer(3, 3)}, BottleType::Normal}};
    EXPECT_EQ(level.GetRealColorBlockCount(2), 2);
    EXPECT_EQ(level.GetRealColorBlockCount(1), 1);
    EXPECT_EQ(level.GetRealColorBlockCount(3), 1);
}

TEST_F(PuzzleDataTest, LookUpsAreBoundedAndTakeTheFirstMatch) {
    PuzzleDatabase db;
    db.LevelData.resize(3);
    db.LevelData[0].steps = 11;
    EXPECT_EQ(db.GetLevel(-1), nullptr);
    EXPECT_EQ(db.GetLevel(3), nullptr);
    ASSERT_NE(db.GetLevel(0), nullptr);
    EXPECT_EQ(db.GetLevel(0)->steps, 11);
    EXPECT_EQ(db.GetChallengeLevel(0), nullptr);

    // Two skins share the name "a" and the earlier one must win. Names are matched with their
    // case, so "A" finds nothing.
    db.Skins = {{"a", "first", "", ""}, {"b", "", "", ""}, {"a", "second", "", ""}};
    ASSERT_NE(db.GetSkinDataByName("a"), nullptr);
    EXPECT_EQ(db.GetSkinDataByName("a")->BottleSprite, "first");
    EXPECT_EQ(db.GetSkinDataByName("A"), nullptr);
    EXPECT_EQ(db.GetCapDataByName("default"), nullptr);
}

TEST_F(PuzzleDataTest, RandomLockedIndexSkipsUnlockedNamesAndIsNeutralWhenNoneIsLocked) {
    PuzzleDatabase db;
    db.Skins = {{"a", "", "", ""}, {"b", "", "", ""}, {"c", "", "", ""}};
    // The pick is random, so one draw could hit the right index by luck. The result counts within
    // the full Skins list: "b" is 1 there, though it would be 0 among the locked ones alone.
    for (int i = 0; i < 20; ++i) {
        int index = db.RandomGetUnlockBottleIndex({"a", "c"});
        EXPECT_EQ(index, 1);
    }
    EXPECT_EQ(db.RandomGetUnlockBottleIndex({"a", "b", "c"}), -1);
    EXPECT_TRUE(log.Contains("nothing is locked"));
    EXPECT_EQ(db.RandomGetUnlockBgIndex({}), -1);  // no backgrounds at all
}

TEST_F(PuzzleDataTest, EnumsReadAsNumbersOrNamesAndRejectOthers) {
    EXPECT_EQ(json(2).get<BottleType>(), BottleType::Tap);
    EXPECT_EQ(json("HideColor").get<PlayType>(), PlayType::HideColor);
    EXPECT_EQ(json(2).get<HardMark>(), HardMark::VeryHard);
    EXPECT_EQ(json("Hard").get<HardMark>(), HardMark::Hard);
    // An unknown number or name must throw; a quiet fallback to a default would hide a broken
    // database.
    EXPECT_THROW(json(9).get<RestrictType>(), json::type_error);
    EXPECT_THROW(json("Locked").get<BottleType>(), json::type_error);
}

TEST_F(PuzzleDataTest, DatabaseRoundTripsThroughOrderedJsonInDeclarationOrder) {
    testsupport::LoadStarterContent();
    const PuzzleDatabase& db = GameContent::LevelDatabase();
    // ordered_json keeps keys in the order they were written. Plain json sorts them by name, so
    // the checks on the first key would say nothing about declaration order.
    nlohmann::ordered_json written = db;
    EXPECT_EQ(written.begin().key(), "LevelData");
    EXPECT_EQ(written.at("LevelData").at(0).begin().key(), "FullBottleCount");
    // Reading back what was written gives the same JSON again.
    auto reread = nlohmann::ordered_json::parse(written.dump()).get<PuzzleDatabase>();
    nlohmann::ordered_json rewritten = reread;
    EXPECT_EQ(written.dump(), rewritten.dump());
    EXPECT_NE(written.dump().find("\"r\":0.8313725"), std::string::npos) << "shortest floats";
}

TEST_F(PuzzleDataTest, AnUnsetSolutionIsWrittenAsNullAndReadBackEmpty) {
    for (const std::string solution : {"", "0 1"}) {
        LevelData level;
        level.Solution = solution;
        json written = level;
        EXPECT_EQ(written.at("Solution").is_null(), solution.empty()) << solution;
        // Reading a string straight from a JSON null throws in nlohmann, so the reader has to turn
        // null into an empty solution itself.
        EXPECT_EQ(written.get<LevelData>().Solution, solution);
    }
}

}  // namespace
}  // namespace decant
