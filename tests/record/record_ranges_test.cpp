/*
 * Checks that Start() brings a loaded record within the limits set by the game content and by
 * RecordLimits. The fixture fixes the sizes of the content lists, StartWith enciphers a few
 * members into a save file and starts the manager on it, and the tests read the adjusted record
 * and count the warnings. Values out of range move to the nearest bound with one warning naming
 * the member, and values in range stay as they are without one. The limits come from the database,
 * so SetUp must have run before Start().
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "board/game_content.h"
#include "record/io_helper.h"
#include "record/record_fixture.h"
#include "record/record_manager.h"
#include "record/record_ranges.h"
#include "support/log_capture.h"

namespace decant::testing {
namespace {

using ::testing::HasSubstr;

// A database of 10 levels, 7 sign-in challenges, 9 normal challenges and 4 cash tiers.
class RecordRangesTest : public RecordTest {
protected:
    // The base SetUp comes first, as it provides the content database that is copied, resized and
    // put back here. Only the lengths of the lists matter; entries added by resize are default
    // ones.
    void SetUp() override {
        RecordTest::SetUp();
        PuzzleDatabase database = GameContent::LevelDatabase();
        database.LevelData.resize(10);
        database.ChallengeLevelData.resize(7);
        database.NormalChallengeLevelData.resize(9);
        database.cashRules.resize(4);
        GameContent::SetLevelDatabase(std::move(database));
    }

    // Starts the record manager on a file holding these members.
    void StartWith(const std::string& members) {
        // Callers pass the members without the outer braces, for example "CoinCount":7 becomes
        // {"CoinCount":7}. Members left out keep their defaults.
        std::string json = "{" + members + "}";
        ASSERT_TRUE(IOHelper::CreateFile(SavePath().string(),
                                         IOHelper::RijndaelEncrypt(json, IOHelper::KEY)));
        RecordManager::Instance().Start();
    }
};

struct Case {
    const char* member;
    const char* loaded;  // the JSON value in the file
    // Returns double so that one table can hold int, float and double members; a double represents
    // each 32-bit int exactly.
    std::function<double(RecordData&)> read;
    double expected;
};

// The hand-edited and broken-host records that hung or overflowed the game, and their neighbours.
const Case kCases[] = {
    {"SpeedUpScale", "-3", [](RecordData& r) { return r.SpeedUpScale; }, 1},
    {"SpeedUpScale", "0", [](RecordData& r) { return r.SpeedUpScale; }, 1},
    {"SpeedUpScale", "7", [](RecordData& r) { return r.SpeedUpScale; }, 2},
    {"CurLevelIndex", "-2147483647", [](RecordData& r) { return r.CurLevelIndex(); }, 0},
    {"CurLevelIndex", "2147483647", [](RecordData& r) { return r.CurLevelIndex(); }, 9},
    {"CurLevelIndex", "10", [](RecordData& r) { return r.CurLevelIndex(); }, 9},
    {"MaxCurLevelIndex", "2147483647", [](RecordData& r) { return r.MaxCurLevelIndex; },
     RecordLimits::kMaxCounter},
    {"MaxCurLevelIndex", "-1", [](RecordData& r) { return r.MaxCurLevelIndex; }, 0},
    {"loginDayNum", "2147483647", [](RecordData& r) { return r.loginDayNum; },
     RecordLimits::kMaxCounter},
    {"loginDayNum", "0", [](RecordData& r) { return r.loginDayNum; }, 1},
    {"nowWalletContentIndex", "2147483647", [](RecordData& r) { return r.nowWalletContentIndex; },
     3},
    {"nowWalletContentIndex", "-2147483648", [](RecordData& r) { return r.nowWalletContentIndex; },
     0},
    {"CoinCount", "-2147483648", [](RecordData& r) { return r.CoinCount(); }, 0},
    {"UndoTimes", "-5", [](RecordData& r) { return r.UndoTimes(); }, 0},
    {"UndoTimes", "2147483647", [](RecordData& r) { return r.UndoTimes(); },
     RecordLimits::kMaxUndoTimes},
    {"BottleAmount", "-1", [](RecordData& r) { return r.BottleAmount(); }, 0},
    {"totalADNum", "2147483647", [](RecordData& r) { return r.totalADNum; },
     RecordLimits::kMaxCounter},
    {"GETRewardTimes", "-4", [](RecordData& r) { return r.GETRewardTimes; }, 0},
    {"GETRewardTimes", "2147483647", [](RecordData& r) { return r.GETRewardTimes; },
     RecordLimits::kMaxCounter},
    {"NormalChallengeIndex", "2147483647", [](RecordData& r) { return r.NormalChallengeIndex; }, 9},
    {"RedEnvelopeInterval", "0", [](RecordData& r) { return r.RedEnvelopeInterval; }, 1},
    {"SkipRedEnvelopeCount", "-2147483648",
     [](RecordData& r) { return r.StoredSkipRedEnvelopeCount(); }, 0},
    {"day", "-2147483648", [](RecordData& r) { return r.day; }, 0},
    {"year", "2147483647", [](RecordData& r) { return r.year; }, 9999},
    {"bottleFull", "2147483647", [](RecordData& r) { return r.bottleFull; },
     RecordLimits::kMaxCounter},
    {"LeftTime", "-1.5", [](RecordData& r) { return r.LeftTime; }, 0},
    {"LeftTime", "\"NaN\"", [](RecordData& r) { return r.LeftTime; }, 0},
    {"CashPool", "\"Infinity\"", [](RecordData& r) { return r.CashPool(); },
     RecordLimits::kMaxCashPool},
};

// The bounds follow from the sizes in the fixture. With 10 levels the last CurLevelIndex is 9, and
// with 4 cash tiers the last nowWalletContentIndex is 3. NormalChallengeIndex may equal the count,
// 9, which is one past the last challenge. NaN has no nearest bound, and LeftTime then becomes 0.
TEST_F(RecordRangesTest, EveryMemberOutsideItsRangeIsBroughtInWithOneWarningNamingIt) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.member) + " = " + c.loaded);
        // The manager is a singleton that lives on through the loop, so each case begins from a
        // default record and not from the values of the last one.
        RecordManager::Instance().recordData = RecordData{};
        // Hides the fixture's log on purpose of scope: a new capture in each pass counts only this
        // case's warnings.
        testsupport::LogCapture log;
        StartWith("\"" + std::string(c.member) + "\":" + c.loaded);
        EXPECT_EQ(c.read(RecordManager::RecordData()), c.expected);
        int warnings = 0;
        for (const auto& line : log.lines()) {
            // "loaded " before the name and the space after it make the match exact; without them
            // a line about MaxCurLevelIndex would count for CurLevelIndex too.
            if (line.type == engine::LogType::Warning &&
                line.message.find("loaded " + std::string(c.member) + " ") != std::string::npos)
                ++warnings;
        }
        EXPECT_EQ(warnings, 1);
        EXPECT_EQ(log.Count(engine::LogType::Error), 0);
    }
}

TEST_F(RecordRangesTest, ValuesWithinTheirRangesLoadUnchangedAndQuietly) {
    testsupport::LogCapture log;
    const std::string json = VectorJson("every_member");
    // Cuts off the first and last character, the outer braces, because StartWith adds its own.
    StartWith(json.substr(1, json.size() - 2));
    RecordData& r = RecordManager::RecordData();
    // The one index here that this small database moves: 41 becomes 9, the last of 10 levels.
    // MaxCurLevelIndex is a counter and not an index into the list, so 42 stays.
    EXPECT_EQ(r.CurLevelIndex(), 9) << "41 is past the 10 levels of this database";
    EXPECT_EQ(r.MaxCurLevelIndex, 42);
    EXPECT_EQ(r.nowWalletContentIndex, 3);
    EXPECT_EQ(r.SpeedUpScale, 2);
    EXPECT_EQ(r.CoinCount(), 12345);
    EXPECT_EQ(r.NormalChallengeIndex, 5);
    EXPECT_EQ(r.GETRewardTimes, 6);
    EXPECT_FALSE(log.Contains("loaded MaxCurLevelIndex"));
    EXPECT_FALSE(log.Contains("loaded SpeedUpScale"));
}

TEST_F(RecordRangesTest, SignInChallengesWonPastTheLastLevelAreKept) {
    // The challenges come round again, so the count of wins may pass the 7 levels.
    testsupport::LogCapture log;
    StartWith(R"("GETRewardTimes":100)");
    EXPECT_EQ(RecordManager::RecordData().GETRewardTimes, 100);
    EXPECT_FALSE(log.Contains("loaded GETRewardTimes"));
}

TEST_F(RecordRangesTest, RewardFlagsOfNoNormalChallengeAreDropped) {
    testsupport::LogCapture log;
    // Of the four keys, 3 and 14 are kept, while -1 and 2147483647 fall outside 0 to 14. Both
    // dropped keys share one warning that gives their number, and the stored true or false plays
    // no part.
    StartWith(R"("NormalChallengeRewardGet":{"3":true,"-1":true,"2147483647":false,"14":true})");
    const auto& flags = RecordManager::RecordData().NormalChallengeRewardGet();
    EXPECT_EQ(flags.size(), 2u);
    EXPECT_TRUE(flags.ContainsKey(3));
    EXPECT_TRUE(flags.ContainsKey(14)) << "the record keeps 15 flags even for 9 challenges";
    EXPECT_TRUE(log.Contains("loaded NormalChallengeRewardGet 2 keys"));
}

TEST_F(RecordRangesTest, AFreshRecordIsAlreadyInRange) {
    RecordData fresh;
    testsupport::LogCapture log;
    // A new record must satisfy its own limits, or each new install would start with warnings.
    EXPECT_EQ(BringRecordIntoRange(fresh, RecordLimits::FromGameContent()), 0);
    EXPECT_EQ(log.lines().size(), 0u);
}

}  // namespace
}  // namespace decant::testing
