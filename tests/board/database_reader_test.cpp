// The level database read straight from text against the JSON tree reader the tools use: the
// same records from the same text, the same message for the same fault.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/assets.h"
#include "engine/file_io.h"
#include "engine/json_stream.h"
#include "puzzle/puzzle_database.h"
#include "support/board_assets.h"

namespace decant {
namespace {

using nlohmann::json;

// Every kind of member the database holds, each at least once.
const char* const kSmallDatabase = R"({
  "LevelData": [
    {"FullBottleCount": 2, "EmptyBottleCount": 1, "Solution": null, "restrictType": "Steps",
     "steps": 20, "playType": 1, "isNormalChallenge": false, "hasDividingWall": true,
     "BottleData": [
       {"WaterLayers": [{"Amount": 2, "ColorIndex": 0}, {"Amount": 2.0, "ColorIndex": 1}]},
       {"WaterLayers": [{"Amount": 4, "ColorIndex": 1}], "bottleType": "Lock"},
       {"WaterLayers": []}]},
    {"FullBottleCount": 1, "EmptyBottleCount": 1, "Solution": "0>1",
     "BottleData": [{"WaterLayers": [{"Amount": 1, "ColorIndex": 2}]}]}],
  "ChallengeLevelData": [{"FullBottleCount": 1, "EmptyBottleCount": 1, "time": 60,
     "restrictType": 0, "BottleData": [{"WaterLayers": [{"Amount": 3, "ColorIndex": 0}]}]}],
  "NormalChallengeLevelData": [],
  "Palette": [{"r": 1, "g": 0.5, "b": 0.25}, "#FF8000", "#10203040", {"r": 0, "a": 0.5}],
  "PuzzleColor": {"r": 0.1, "g": 0.2, "b": 0.3, "a": 1},
  "CameraSize": [6, 6, 6, 6, 6.5, 7, 7, 7.8],
  "BottleSize": {"x": 90, "y": 320},
  "BottleThicknessEditor": 4,
  "Skins": [{"Name": "glass", "BottleSprite": "bottle_glass", "WaterSprite": null}],
  "BackGrounds": [{"Name": "night", "BgSprite": "bg_night", "DrawMode": 1}],
  "Caps": [{"Name": "cork", "CapSprite": "cap_cork"}],
  "cashRules": [{"degree": 1, "cash": 30, "videonumlimiit": 5}, {"degree": 2, "cash": 100}],
  "challengeRewardDatas": [{"CoinCount": 50, "Rewards": [{"RewardType": "BottleSkin",
     "RewardIndex": 2}, {"RewardType": 0, "RewardIndex": 1}]}],
  "challengeRedEnvelope": [1, 2],
  "normalChallengeUnlockLevel": [1, 5, 9],
  "previewImage": ["preview_0", "preview_1"],
  "previewDetailImage": []
})";

// Both readers must name the file the same way, since their messages are compared whole. The
// stream reader is handed this string; the tree reader arrives at its own from the name
// "PuzzleDatabase", and a difference would break each comparison of errors.
const std::string kFile = "data/PuzzleDatabase.json";

// The records as canonical text, or the error message.
std::string Outcome(const std::optional<PuzzleDatabase>& database, const std::string& error) {
    // An empty optional stands for a refused text. Canonical records open with a brace, so the
    // "error: " prefix cannot be mistaken for a record, and tests tell the two apart by how the
    // string starts.
    if (!database)
        return "error: " + error;
    // Comparing the written-out record covers its serialised members in one string comparison.
    // Spelling in the source text drops out: an Amount given as 2 and one given as 2.0 pass
    // through the same field and are written alike.
    return nlohmann::ordered_json(*database).dump();
}

std::string TreeRead(const std::string& text) {
    // The lambda holds the text by reference, so it must not stay installed after this function
    // returns: the caller's string may be a temporary.
    engine::Resources::SetReader([&](const std::string&) { return std::optional(text); });
    try {
        auto database = engine::Resources::Load<PuzzleDatabase>("PuzzleDatabase");
        engine::Resources::SetReader({});
        return Outcome(database, "");
    } catch (const engine::AssetError& e) {
        engine::Resources::SetReader({});
        return Outcome(std::nullopt, e.what());
    }
}

// Reads the text directly, with no global reader to install or remove. The result has the same
// form as TreeRead's, so a test can compare the two strings.
std::string StreamRead(const std::string& text) {
    try {
        return Outcome(engine::json_stream::ReadRecord<PuzzleDatabase>(text, kFile), "");
    } catch (const engine::AssetError& e) {
        // Checks the error's own file field as well as its message. A mismatch fails whichever
        // test called this, even if the message texts agree.
        EXPECT_EQ(e.file(), kFile);
        return Outcome(std::nullopt, e.what());
    }
}

// Keeps the leading share of the small database, rounded down: 0.2 of 1000 characters would keep
// 200. Rounding down means that even 0.999 loses at least the closing brace. The cuts move when
// kSmallDatabase grows or shrinks, so the cases named after a place in the text depend on its
// length.
std::string Truncated(double fraction) {
    const std::string text = kSmallDatabase;
    return text.substr(0, size_t(double(text.size()) * fraction));
}

// Replaces the first occurrence only, so "\"BottleData\": [" means the one in the first level. The
// searched text has to be present: otherwise find gives npos and replace throws std::out_of_range.
std::string WithText(const std::string& find, const std::string& replace) {
    std::string text = kSmallDatabase;
    text.replace(text.find(find), find.size(), replace);
    return text;
}

// Agreement alone would also hold if both readers made the same mistake, so the second half checks
// single values against the text.
TEST(DatabaseReaderTest, ReadsTheRecordsTheTreeReaderReads) {
    const std::string expected = TreeRead(kSmallDatabase);
    // With position 0, rfind matches only at the very start, which makes this a "does not start
    // with" test. Without it, two readers refusing the sample with one message would count as
    // agreeing.
    ASSERT_EQ(expected.rfind("error", 0), std::string::npos) << expected;
    EXPECT_EQ(StreamRead(kSmallDatabase), expected);

    // Enumerations appear in both spellings here: bottleType and the first RewardType by name,
    // playType by number, where 1 is HideColor.
    auto db = engine::json_stream::ReadRecord<PuzzleDatabase>(kSmallDatabase, kFile);
    ASSERT_EQ(db.LevelData.size(), 2u);
    EXPECT_EQ(db.LevelData[0].BottleData[1].bottleType, BottleType::Lock);
    EXPECT_EQ(db.LevelData[0].playType, PlayType::HideColor);
    EXPECT_EQ(db.LevelData[1].Solution, "0>1");
    EXPECT_EQ(db.LevelData[1].restrictType, RestrictType::None) << "absent: the default";
    EXPECT_EQ(db.Palette[3].a, 0.5f);
    EXPECT_EQ(db.Palette[3].g, engine::Color().g)
        << "a colour's absent member: the colour's default";
    EXPECT_EQ(db.challengeRewardDatas[0].Rewards[0].RewardType, RewardType::BottleSkin);
    // The text has BottleSize but no BottleSizeEditor, so the latter must keep the value a fresh
    // record has. The similar name must not be filled by mistake.
    EXPECT_EQ(db.BottleSizeEditor.x, PuzzleDatabase().BottleSizeEditor.x);
}

// Runs the comparison over the shipped data rather than the sample. Using EXPECT_TRUE on the
// equality keeps a failure from printing the whole database twice, and the error shown above it is
// cut to 300 characters for the same effect.
TEST(DatabaseReaderTest, ReadsTheCommittedDatabaseAsTheTreeReaderDoes) {
    auto text =
        engine::ReadWholeFile(testsupport::BoardAssetsFolder() / "data" / "PuzzleDatabase.json");
    ASSERT_TRUE(text);
    const std::string expected = TreeRead(*text);
    ASSERT_EQ(expected.rfind("error", 0), std::string::npos) << expected.substr(0, 300);
    EXPECT_TRUE(StreamRead(*text) == expected);
}

// One change to the small database: the value is stored at the JSON pointer, whether or not a
// member is there already. The name becomes part of the test's name, so it must be unique and hold
// only letters, digits or underscores.
struct Replacement {
    const char* name;
    const char* pointer;
    json value;
};

// GoogleTest finds this overload by the argument's namespace and prints the name in place of the
// raw struct.
void PrintTo(const Replacement& c, std::ostream* os) {
    *os << c.name;
}

class ReplacedMember : public ::testing::TestWithParam<Replacement> {};

// Both readers over the same text: the same records or the same message, path included.
TEST_P(ReplacedMember, GivesWhatTheTreeReaderGives) {
    // Patching the parsed tree and dumping it once gives both readers identical text. The dump
    // sorts members by name, so their order differs from that in kSmallDatabase.
    json db = json::parse(kSmallDatabase);
    // On a non-const tree, indexing by pointer creates a missing last member. That is how cases
    // add "time" to the first level or the unknown "q" to a colour.
    db[json::json_pointer(GetParam().pointer)] = GetParam().value;
    const std::string text = db.dump();
    EXPECT_EQ(StreamRead(text), TreeRead(text));
}

// Starts from an empty list and wraps it depth times, so the result has depth + 1 brackets:
// Nested(3) is [[[[]]]].
json Nested(int depth) {
    json value = json::array();
    for (int i = 0; i < depth; ++i)
        value = json::array({std::move(value)});
    return value;
}

// The cases demand agreement only and don't say which values are accepted. The large numbers sit
// where a careless conversion would hide the fault: 4294967296 is 2^32 and would wrap to 0 in 32
// bits, and 18446744073709551615 would turn into -1 as a signed number.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplacedMember,
    ::testing::Values(
        // Numbers where whole numbers belong, at several depths.
        Replacement{"HugeInt", "/LevelData/0/steps", 9e95},
        Replacement{"WholeFloatInt", "/LevelData/0/steps", 21.0},
        Replacement{"FractionalInt", "/LevelData/0/steps", 2.5},
        Replacement{"PastIntLimit", "/cashRules/1/cash", 4294967296},
        Replacement{"HugeUnsigned", "/cashRules/1/cash", 18446744073709551615u},
        Replacement{"IntAsText", "/LevelData/0/time", "3"},
        Replacement{"IntAsBoolean", "/LevelData/0/time", true},
        Replacement{"IntAsObject", "/LevelData/0/time", json::object()},
        Replacement{"HugeListInt", "/normalChallengeUnlockLevel/2", -1e20},
        Replacement{"NullListInt", "/normalChallengeUnlockLevel/0", nullptr},
        Replacement{"LayerColourAsText", "/LevelData/0/BottleData/1/WaterLayers/0/ColorIndex",
                    "red"},
        // Floats: booleans count, texts and nulls do not.
        Replacement{"AmountAsText", "/LevelData/0/BottleData/0/WaterLayers/1/Amount", "three"},
        Replacement{"AmountAsBoolean", "/LevelData/0/BottleData/0/WaterLayers/1/Amount", true},
        Replacement{"AmountAsNull", "/LevelData/0/BottleData/0/WaterLayers/1/Amount", nullptr},
        Replacement{"AmountAsList", "/LevelData/0/BottleData/0/WaterLayers/1/Amount", {1}},
        Replacement{"HugeFloat", "/BottleThicknessEditor", 1e300},
        Replacement{"CameraSizeText", "/CameraSize/3", "six"},
        Replacement{"CameraSizeObject", "/CameraSize", json::object()},
        // Booleans, texts, enumerations.
        Replacement{"FlagAsNumber", "/LevelData/0/isNormalChallenge", 1},
        Replacement{"SolutionAsNumber", "/LevelData/1/Solution", 5},
        Replacement{"SpriteNull", "/Skins/0/BottleSprite", nullptr},
        Replacement{"PreviewNull", "/previewImage/1", nullptr},
        Replacement{"PreviewNumber", "/previewImage/0", 3},
        Replacement{"EnumOutOfRange", "/LevelData/0/playType", 7},
        Replacement{"EnumHuge", "/LevelData/0/playType", 18446744073709551615u},
        Replacement{"EnumUnknownName", "/LevelData/0/BottleData/1/bottleType", "Locked"},
        Replacement{"EnumAsFloat", "/challengeRewardDatas/0/Rewards/1/RewardType", 1.0},
        Replacement{"EnumAsList", "/LevelData/0/restrictType", json::array()},
        // Colours and points.
        Replacement{"ShortHexColour", "/Palette/1", "#FFF"},
        Replacement{"ColourAsList", "/Palette/0", {1, 0, 0}},
        Replacement{"ColourAsNumber", "/PuzzleColor", 3},
        Replacement{"ColourMemberText", "/Palette/0/g", "half"},
        Replacement{"ColourMemberObject", "/Palette/3/r", json{{"x", 1}}},
        Replacement{"ColourUnknownMember", "/Palette/0/q", json{{"deep", Nested(3)}}},
        Replacement{"ColoursAsObject", "/Palette", json{{"r", 1}}},
        Replacement{"PointAsList", "/BottleSize", {1, 2}},
        Replacement{"PointMemberBoolean", "/BottleSize/y", false},
        Replacement{"EmptyPoint", "/ReferenceResolution", json::object()},
        // Records and lists of the wrong shape.
        Replacement{"LevelsAsObject", "/LevelData", json{{"0", 1}}},
        Replacement{"LevelsAsNumber", "/LevelData", 3},
        Replacement{"LevelAsList", "/LevelData/1", json::array()},
        Replacement{"LevelAsNull", "/ChallengeLevelData/0", nullptr},
        Replacement{"BottlesAsText", "/LevelData/0/BottleData", "none"},
        Replacement{"LayerAsList", "/LevelData/0/BottleData/0/WaterLayers/0", {2, 0}},
        Replacement{"RewardsAsObject", "/challengeRewardDatas/0/Rewards", json::object()},
        Replacement{"SkinsNull", "/Skins", nullptr},
        // Unknown members are skipped whatever they hold, however deep.
        Replacement{"UnknownTopMember", "/Comment", json{{"levels", {1, 2, {{"a", nullptr}}}}}},
        Replacement{"UnknownLevelMember", "/LevelData/0/Extra", Nested(50)}),
    [](const auto& info) { return std::string(info.param.name); });

// Nesting as deep as a file may hold: an unknown member is skipped, a known one refused by its
// type. Neither reader recurses per level of the text.
TEST(DatabaseReaderTest, DeepNesting) {
    // The tree reader refuses deep text before parsing it; the stream reader builds nothing of
    // an unknown member and refuses a deep known one by its path.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The expected stream outcome is written out per case, because on these texts the tree reader
    // gives a different answer.
    struct Case {
        const char* find;
        std::string replace;
        std::string stream;  // what the stream reader gives
    };
    // Each replacement leaves the text well formed. In the third, the deep list takes over
    // BottleData and the real bottles move to an unknown member "x". The reported paths follow
    // from where the deep list sits: as an element of Palette its outermost bracket is already
    // wrong, while as BottleData itself the outermost bracket is a valid list and the next one,
    // element 0, is refused.
    const Case cases[] = {
        {"\"Skins\": [", "\"Notes\": " + deep + ", \"Skins\": [", TreeRead(kSmallDatabase)},
        {"\"Palette\": [", "\"Palette\": [" + deep + ", ",
         "error: data/PuzzleDatabase.json: /Palette/0: type must be object, but is array"},
        {"\"BottleData\": [", "\"BottleData\": " + deep + ", \"x\": [",
         "error: data/PuzzleDatabase.json: /LevelData/0/BottleData/0: type must be object, but is "
         "array"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.find);
        const std::string text = WithText(c.find, c.replace);
        EXPECT_THAT(TreeRead(text), ::testing::HasSubstr("nests deeper than"));
        EXPECT_EQ(StreamRead(text), c.stream);
    }
}

// Holds a complete file text, since malformed input cannot be expressed as a value put into a
// parsed tree.
struct RawCase {
    const char* name;
    std::string text;
};

void PrintTo(const RawCase& c, std::ostream* os) {
    *os << c.name;
}

class RawText : public ::testing::TestWithParam<RawCase> {};

// Requires more than agreement: the outcome must be an error placed at the root path "/". A case
// whose text turned out to be readable would fail here, even with both readers giving equal
// records.
TEST_P(RawText, GivesWhatTheTreeReaderGives) {
    const std::string& text = GetParam().text;
    const std::string tree = TreeRead(text);
    EXPECT_EQ(StreamRead(text), tree);
    EXPECT_EQ(tree.rfind("error: " + kFile + ": /: ", 0), 0u) << tree;
}

// Some cases rest on small details. The bytes 0xff and 0xfe can't occur in UTF-8, and 0xe2 0x82
// opens a three-byte character whose last byte is missing because the quote follows. 1e400 is
// beyond the largest double, about 1.8e308. The last case adds a comma after the closing brace, so
// the syntax error comes long after the wrong type and must still be the one named.
INSTANTIATE_TEST_SUITE_P(
    Cases, RawText,
    ::testing::Values(RawCase{"Empty", std::string()}, RawCase{"OnlySpace", std::string(" \n")},
                      RawCase{"TopList", std::string("[]")}, RawCase{"TopNumber", std::string("3")},
                      RawCase{"TopNull", std::string("null")},
                      RawCase{"TruncatedAtTheStart", Truncated(0.01)},
                      RawCase{"TruncatedInALevel", Truncated(0.2)},
                      RawCase{"TruncatedInThePalette", Truncated(0.45)},
                      RawCase{"TruncatedInTheRewards", Truncated(0.8)},
                      RawCase{"TruncatedBeforeTheLastBrace", Truncated(0.999)},
                      RawCase{"TrailingText", std::string(kSmallDatabase) + " x"},
                      RawCase{"SecondValue", std::string(kSmallDatabase) + "{}"},
                      RawCase{"BadUtf8", WithText("bottle_glass", "bottle_\xff\xfeglass")},
                      RawCase{"CutUtf8", WithText("cap_cork", "cap_\xe2\x82")},
                      RawCase{"BadEscape", WithText("bg_night", "bg_\\qnight")},
                      RawCase{"Comment", WithText("\"Caps\"", "/* caps */ \"Caps\"")},
                      RawCase{"NumberTooLargeForADouble", WithText("320", "1e400")},
                      RawCase{"MissingComma", WithText("\"cash\": 100", "\"cash\" 100")},
                      RawCase{"BareWord", WithText("false", "nope")},
                      // A syntax error after a wrong type: the syntax error is named, as when
                      // the whole text is parsed first.
                      RawCase{"SyntaxAfterWrongType",
                              WithText("\"steps\": 20", "\"steps\": \"x\"") + ","}),
    [](const auto& info) { return std::string(info.param.name); });

// Where the readers part: a repeated member is read each time, so a fault in a copy the tree
// reader overwrites is still refused; with several faults the first in the file is named, where
// the tree reader names the first the record declares.
TEST(DatabaseReaderTest, RepeatedMembersAndSeveralFaults) {
    // The last copy wins in both readers: 3 is read first and then replaced by 20.
    const std::string repeated = WithText("\"steps\": 20", "\"steps\": 3, \"steps\": 20");
    EXPECT_EQ(StreamRead(repeated), TreeRead(repeated));
    EXPECT_EQ(engine::json_stream::ReadRecord<PuzzleDatabase>(repeated, kFile).LevelData[0].steps,
              20);

    // Here the faulty copy comes first. The tree reader would keep only the 20, so the expected
    // message is written out rather than taken from TreeRead.
    const std::string overwritten = WithText("\"steps\": 20", "\"steps\": \"x\", \"steps\": 20");
    EXPECT_EQ(StreamRead(overwritten),
              "error: " + kFile + ": /LevelData/0/steps: type must be number, but is string");

    // In the text "time" stands before "steps", and the two expectations name different members,
    // which pins the order each reader checks in.
    const std::string twoFaults = WithText("\"steps\": 20", "\"time\": \"late\", \"steps\": \"x\"");
    EXPECT_EQ(StreamRead(twoFaults),
              "error: " + kFile + ": /LevelData/0/time: type must be number, but is string");
    EXPECT_EQ(TreeRead(twoFaults),
              "error: " + kFile + ": /LevelData/0/steps: type must be number, but is string");
}

}  // namespace
}  // namespace decant
