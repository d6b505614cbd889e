/*
 * Checks the text layer of the record: what the writer emits for a given record, and what the
 * reader makes of good, odd and broken JSON. Round-trip tests write a record, parse the text back
 * and compare, while the reading tests feed handwritten text straight to RecordFromJson. The cases
 * separate two outcomes. Text that is no record at all throws RecordFormatError, whereas a single
 * member of the wrong kind falls back to its default with one warning and its neighbours survive.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>

#include "record/io_helper.h"
#include "record/json_writer.h"
#include "record/record_fixture.h"
#include "record/record_format_error.h"
#include "record/record_json.h"

namespace decant::testing {
namespace {

using ::testing::HasSubstr;

class RecordJsonTest : public RecordTest {};

TEST_F(RecordJsonTest, WritesTheExactCompactText) {
    RecordData fresh;
    EXPECT_EQ(IOHelper::SerializeObject(fresh), VectorJson("default"));
    RecordData every = EveryMemberRecord();
    EXPECT_EQ(IOHelper::SerializeObject(every), VectorJson("every_member"));
}

TEST_F(RecordJsonTest, NumbersTakeTheirShortestRoundTripForm) {
    struct Case {
        double value;
        const char* text;
    };
    // 1.0 / 3 needs sixteen digits to read back as the same double, while 0.35 needs two, so a
    // fixed precision would fail one or the other. Whole numbers keep a ".0", and 5e-324 is the
    // smallest positive double.
    for (auto [value, text] :
         {Case{0.0, "0.0"}, Case{2.0, "2.0"}, Case{0.35, "0.35"}, Case{-0.3, "-0.3"},
          Case{123456789.0, "123456789.0"}, Case{1.0 / 3, "0.3333333333333333"},
          Case{1e20, "1e+20"}, Case{5e-324, "5e-324"}}) {
        EXPECT_EQ(JsonNumberText(value), text);
        double back = 0;
        // Reading the expected text back proves that the short form loses nothing: from_chars must
        // give the very same double.
        std::from_chars(text, text + std::strlen(text), back);
        EXPECT_EQ(back, value) << text;
    }
    // Floats need their own shortest form. Widened to double first, 0.1f would come out as
    // 0.10000000149011612.
    EXPECT_EQ(JsonNumberText(0.1f), "0.1");
    EXPECT_EQ(JsonNumberText(12.5f), "12.5");
    EXPECT_EQ(JsonNumberText(3.0f), "3.0");
}

TEST_F(RecordJsonTest, ValuesWithoutAJsonNumberComeBack) {
    RecordData r;
    // JSON has no literal for NaN or infinity, so the writer puts them in quotes and the reader
    // must accept those strings for number members.
    r.LeftTime = std::numeric_limits<float>::quiet_NaN();
    r.SetCashPool(std::numeric_limits<double>::infinity());
    std::string text = IOHelper::SerializeObject(r);
    EXPECT_THAT(text, HasSubstr("\"LeftTime\":\"NaN\""));
    EXPECT_THAT(text, HasSubstr("\"CashPool\":\"Infinity\""));
    RecordData back = IOHelper::DeserializeObject(text);
    // NaN is unequal even to itself, so EXPECT_EQ could not check this one.
    EXPECT_TRUE(std::isnan(back.LeftTime));
    EXPECT_EQ(back.CashPool(), std::numeric_limits<double>::infinity());
}

// A save writes the refusal count as stored: it must not stretch the interval, or the record in
// memory would hold 4 while the file written a moment before holds 2.
TEST_F(RecordJsonTest, ASaveWritesTheSkipCountAsStoredAndLeavesTheInterval) {
    RecordData r;
    r.SetSkipRedEnvelopeCount(2);
    std::string first = IOHelper::SerializeObject(r);
    // Writing twice shows up a side effect: if the first pass changed the interval, the second
    // text would carry the new value.
    std::string second = IOHelper::SerializeObject(r);
    EXPECT_THAT(first, HasSubstr("\"RedEnvelopeInterval\":2,"));
    EXPECT_THAT(second, HasSubstr("\"RedEnvelopeInterval\":2,"));
    EXPECT_THAT(second, HasSubstr("\"SkipRedEnvelopeCount\":2,"));
    EXPECT_EQ(r.RedEnvelopeInterval, 2);
}

TEST_F(RecordJsonTest, IndentedFormHoldsTheSameMembersInOrder) {
    RecordData r = EveryMemberRecord();
    std::string indented = IOHelper::SerializeObject(r, true);
    EXPECT_THAT(indented, HasSubstr("\n  \"CoinCount\": 12345,\n"));
    EXPECT_THAT(indented, HasSubstr("\"GetRMB\": [\n    true,\n    false,\n    true\n  ],"));
    RecordData fresh;
    // An empty list stays on one line as [], with no line break between the brackets.
    EXPECT_THAT(IOHelper::SerializeObject(fresh, true), HasSubstr("\"GetRMB\": [],"));
    // ordered_json keeps members in file order and compares them in that order, so this also
    // catches a reordering that plain json, which sorts its keys, would hide.
    auto a = nlohmann::ordered_json::parse(indented);
    auto b = nlohmann::ordered_json::parse(IOHelper::SerializeObject(r));
    EXPECT_EQ(a, b);
}

TEST_F(RecordJsonTest, NamesThatAreNotUtf8AreRepairedRatherThanBreakingTheFile) {
    RecordData r;
    // The byte FF cannot occur in UTF-8. It is replaced by U+FFFD, whose UTF-8 bytes are EF BF BD,
    // and the rest of the name stays.
    r.UnlockBg("bad\xFFname");
    RecordData back = IOHelper::DeserializeObject(IOHelper::SerializeObject(r));
    EXPECT_EQ(back.UnlockBgNames().at(0), "bad\xEF\xBF\xBDname");
}

TEST_F(RecordJsonTest, BracketsInsideStringsDoNotCountAsNesting) {
    // The escaped quote matters: a depth counter that took \" for the end of the string would go
    // on to count the ]] after it.
    RecordData r = IOHelper::DeserializeObject(R"({"UnlockBgNames":["[[{{\"]]"],"x":"{{{"})");
    EXPECT_EQ(r.UnlockBgNames().at(0), "[[{{\"]]");
}

TEST_F(RecordJsonTest, RefusesTextThatIsNotARecord) {
    // "1e400" is a bare number too large for a double, and it must still end as a format error.
    // The last two nest a container inside a known list or map, which refuses the whole text,
    // unlike the plain wrong element in [true,1] in the next test.
    const char* cases[] = {
        "",
        "{",
        "[]",
        "5",
        "\"text\"",
        "1e400",
        "{\"CoinCount\":}",
        R"({"GetRMB":[[true]]})",
        R"({"NormalChallengeRewardGet":{"1":{"a":true}}})",
    };
    for (const char* text : cases) {
        EXPECT_THROW(RecordFromJson(text), RecordFormatError) << text;
    }
}

TEST_F(RecordJsonTest, AMemberOfTheWrongKindTakesItsDefaultAndTheRestIsKept) {
    // Each of these once refused the whole file, and the player started again at level 1.
    struct Case {
        const char* member;
        const char* value;
        std::function<bool(RecordData&)> isDefault;
    };
    // The numbers sit just past an edge: 2147483648 is one more than a 32-bit int holds, and
    // 9223372036854775808 one more than a signed 64-bit integer holds. For the map, the key "1 "
    // with its trailing space is no integer, so the whole map goes.
    const Case cases[] = {
        {"CoinCount", R"("5")", [](RecordData& r) { return r.CoinCount() == 0; }},
        {"CoinCount", "1.5", [](RecordData& r) { return r.CoinCount() == 0; }},
        {"CoinCount", "2147483648", [](RecordData& r) { return r.CoinCount() == 0; }},
        {"CoinCount", "null", [](RecordData& r) { return r.CoinCount() == 0; }},
        {"CoinCount", "1e400", [](RecordData& r) { return r.CoinCount() == 0; }},
        {"offLineTime", "9223372036854775808", [](RecordData& r) { return r.offLineTime == 0; }},
        {"PrivacyAgree", "1", [](RecordData& r) { return !r.PrivacyAgree; }},
        {"CashPool", R"("lots")", [](RecordData& r) { return r.CashPool() == 0; }},
        // A list is read element by element: the ones before the fault go too.
        {"GetRMB", "[true,1]", [](RecordData& r) { return r.GetRMB.empty(); }},
        {"GetRMB", "{}", [](RecordData& r) { return r.GetRMB.empty(); }},
        {"SelectedBgName", "5", [](RecordData& r) { return !r.SelectedBgName(); }},
        {"UnlockBgNames", R"(["bg",null])",
         [](RecordData& r) { return r.UnlockBgNames().empty(); }},
        {"NormalChallengeRewardGet", R"({"1":true,"x":true})",
         [](RecordData& r) { return r.NormalChallengeRewardGet().empty(); }},
        {"NormalChallengeRewardGet", R"({"1 ":true})",
         [](RecordData& r) { return r.NormalChallengeRewardGet().empty(); }},
        {"NormalChallengeRewardGet", R"({"1":1})",
         [](RecordData& r) { return r.NormalChallengeRewardGet().empty(); }},
    };
    for (const Case& c : cases) {
        // The faulty member stands between two good ones, as in
        // {"CurLevelIndex":41,"CoinCount":1.5,"UndoTimes":3}. UndoTimes defaults to 5, so reading
        // 3 proves that parsing went on past the fault.
        const std::string text = R"({"CurLevelIndex":41,")" + std::string(c.member) +
                                 "\":" + c.value + R"(,"UndoTimes":3})";
        SCOPED_TRACE(text);
        log.Clear();
        RecordData r = RecordFromJson(text);
        EXPECT_TRUE(c.isDefault(r));
        EXPECT_EQ(r.CurLevelIndex(), 41) << "members before it are kept";
        EXPECT_EQ(r.UndoTimes(), 3) << "members after it are kept";
        int warnings = 0;
        for (const auto& line : log.lines()) {
            // The space after the name keeps a longer member name with the same beginning from
            // matching.
            if (line.type == engine::LogType::Warning &&
                line.message.find("loaded " + std::string(c.member) + " ") != std::string::npos)
                ++warnings;
        }
        EXPECT_EQ(warnings, 1);
    }
}

TEST_F(RecordJsonTest, NumbersBeyondADoubleReadAsInfinities) {
    // The largest double is about 1.8e308, so all three numbers overflow. The second also covers a
    // capital E with a plus sign, and the third lies in a member the record does not know.
    RecordData r = RecordFromJson(R"({"CashPool":1e400,"LeftTime":-1E+999,"x":[2e308]})");
    EXPECT_EQ(r.CashPool(), std::numeric_limits<double>::infinity());
    EXPECT_EQ(r.LeftTime, -std::numeric_limits<float>::infinity());
    // Inside a string the same digits are text.
    EXPECT_EQ(RecordFromJson(R"({"SelectedBgName":"1e400"})").SelectedBgName(), "1e400");
}

TEST_F(RecordJsonTest, MembersOfALaterVersionAreSkippedWhateverTheyHold) {
    // However deep an unknown member nests, the members the record knows still load.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::string cases[] = {
        R"({"Later":{"a":[1]},"CoinCount":321})",
        R"({"CoinCount":321,"Later":[{"b":{"c":[[null]]}}],"x":{}})",
        R"({"Later":)" + deep + R"(,"CoinCount":321})",
        R"({"Later":"[[[{{{","CoinCount":321})",
    };
    for (const auto& text : cases) {
        // The deep case is over 200000 characters long, so the trace shows only its beginning.
        SCOPED_TRACE(text.substr(0, 60));
        RecordData r = RecordFromJson(text);
        EXPECT_EQ(r.CoinCount(), 321);
    }
}

TEST_F(RecordJsonTest, DeepTextOutsideUnknownMembersIsRefused) {
    const std::string deep(100000, '[');
    // Skipping at any depth is for unknown members only. Here the depth is at the top level or
    // inside a known list, and the last text is refused with only four brackets although it is
    // well formed.
    for (const std::string& text :
         {deep, R"({"GetRMB":)" + deep, std::string(R"({"UnlockBgNames":[[[["a"]]]]})")}) {
        EXPECT_THROW(RecordFromJson(text), RecordFormatError) << text.substr(0, 40);
    }
}

TEST_F(RecordJsonTest, ReadingLogsTheText) {
    IOHelper::DeserializeObject(R"({"CoinCount":7})");
    EXPECT_TRUE(log.Contains(" ===LoadGame=== \n {\"CoinCount\":7}"));
}

}  // namespace
}  // namespace decant::testing
