// Files made by openssl alone (vectors/make_vectors.sh) against the game's reader and writer.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "record/io_helper.h"
#include "record/record_fixture.h"

namespace decant::testing {
namespace {

using ::testing::ElementsAre;

// The key the committed vectors were made with.
constexpr std::string_view kVectorKey = "qwmbtrlvhkzgncpdfsjyeauoiqwmbtrl";

class RecordVectorsTest : public RecordTest {
protected:
    void SetUp() override {
        RecordTest::SetUp();
        // The vectors are enciphered under kVectorKey, so with another key none of them could be
        // read or reproduced. Skipping in SetUp keeps the test body from running.
        if (IOHelper::KEY != kVectorKey)
            GTEST_SKIP() << "this build has its own record key";
    }
};

bool HaveOpenssl() {
    // The shell's exit status is 0 only if it finds the command; its output is thrown away.
    return std::system("command -v openssl >/dev/null 2>&1") == 0;
}

void ExpectEveryMember(RecordData& r) {
    // Comparing the whole text covers each member that is written. The direct checks below then
    // read a few values through the record itself, so that a reader and writer sharing the same
    // mistake would not pass unnoticed.
    EXPECT_EQ(IOHelper::SerializeObject(r), VectorJson("every_member"));
    EXPECT_EQ(r.LeftTime, 12.5f);
    EXPECT_EQ(r.CashPool(), 0.35);
    // Far outside the range of a 32-bit int, so this member needs 64 bits all the way through.
    EXPECT_EQ(r.offLineTime, -8584975396854775808);
    // The name holds escaped quotes and a two-byte UTF-8 letter, C3 BC, and both must come through
    // unchanged.
    EXPECT_EQ(r.UnlockedBottleNames().at(2), "Flasche \"Gr\xC3\xBCn\"");
}

TEST_F(RecordVectorsTest, ReadsFilesMadeByOpenssl) {
    struct Case {
        const char* file;
        std::function<void(RecordData&)> check;
    };
    // Pairs each file with its check. The files with a byte order mark or wrapped lines must load
    // to the same record as their plain counterparts, so they share the expected text.
    const Case cases[] = {
        {"default.sav",
         [](RecordData& r) { EXPECT_EQ(IOHelper::SerializeObject(r), VectorJson("default")); }},
        {"bom.sav",
         [](RecordData& r) { EXPECT_EQ(IOHelper::SerializeObject(r), VectorJson("default")); }},
        {"every_member.sav", ExpectEveryMember},
        {"wrapped.sav", ExpectEveryMember},
        {"reordered.sav",
         [](RecordData& r) {
             EXPECT_EQ(r.MaxCurLevelIndex, 10);
             EXPECT_EQ(r.CurLevelIndex(), 9);
             EXPECT_EQ(r.CoinCount(), 250);
             EXPECT_EQ(r.CashPool(), 2.0);
             EXPECT_EQ(r.LeftTime, 3.0f);
             EXPECT_EQ(r.SelectedBgName(), "bg_1");
             EXPECT_THAT(r.UnlockBgNames(), ElementsAre("bg_1"));
             EXPECT_TRUE(r.IsRewardGot(1));
             // Missing members keep their defaults.
             EXPECT_EQ(r.UndoTimes(), 5);
             EXPECT_EQ(r.RedEnvelopeInterval, 2);
             EXPECT_EQ(r.loginDayNum, 1);
             EXPECT_FALSE(r.SelectedBottleName().has_value());
         }},
        {"unknown_members.sav",
         [](RecordData& r) {
             EXPECT_EQ(r.MaxCurLevelIndex, 3);
             EXPECT_EQ(r.CoinCount(), 77);
             EXPECT_EQ(r.SpeedUpScale, 1);
         }},
        {"coins_100000.sav",
         [](RecordData& r) {
             // The coins stop at 99999, one below the number in the file's name.
             EXPECT_EQ(r.CoinCount(), 99999);
             EXPECT_EQ(r.CashPool(), 0.0);
             EXPECT_EQ(r.BottleAmount(), 5);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        auto record = IOHelper::GetData(VectorPath(c.file).string());
        // ASSERT and not EXPECT, because the next line dereferences the record.
        ASSERT_TRUE(record.has_value());
        c.check(*record);
    }
}

TEST_F(RecordVectorsTest, LoadingAnnouncesThroughTheSetters) {
    // Must exist before the load, since it can only note events broadcast while it is listening.
    EventLog events;
    auto record = IOHelper::GetData(VectorPath("coins_100000.sav").string());
    ASSERT_TRUE(record.has_value());
    // ElementsAre demands exactly these three in this order. Both coin events carry the capped
    // 99999, and the cash event comes although its value is 0.0.
    EXPECT_THAT(events.events,
                ElementsAre("OnCoinUpdate=99999", "OnFirstGuideUpdate=99999", "OnCashUpdate=0.0"));
}

TEST_F(RecordVectorsTest, WritesTheSameBytesAsOpenssl) {
    // ECB under one key is deterministic, so the game's file must equal openssl's byte for byte.
    RecordData fresh;
    // The whole file is compared, so the JSON text, the padding and the layout of the Base64 must
    // all agree with openssl.
    EXPECT_EQ(IOHelper::RijndaelEncrypt(IOHelper::SerializeObject(fresh), IOHelper::KEY),
              ReadFile(VectorPath("default.sav")));
    RecordData every = EveryMemberRecord();
    EXPECT_EQ(IOHelper::RijndaelEncrypt(IOHelper::SerializeObject(every), IOHelper::KEY),
              ReadFile(VectorPath("every_member.sav")));
}

TEST_F(RecordVectorsTest, OpensslDeciphersTheGamesFile) {
    if (!HaveOpenssl())
        GTEST_SKIP() << "openssl is not on PATH";
    struct Case {
        const char* vector;
        RecordData record;
    };
    Case cases[] = {{"default", RecordData{}}, {"every_member", EveryMemberRecord()}};
    for (auto& c : cases) {
        auto path = dataDir.path() / (std::string(c.vector) + ".sav");
        ASSERT_TRUE(IOHelper::SaveDataToPath(path.string(), c.record));
        // The -K option takes the key in hexadecimal, and -A tells openssl that the Base64 is one
        // unbroken line. ECB uses no initialisation vector, so none is passed.
        std::string plain = RunCommand("openssl enc -d -aes-256-ecb -K " + HexOf(IOHelper::KEY) +
                                       " -base64 -A -in '" + path.string() + "'");
        // Here openssl does the reading, which shows that the file format does not depend on the
        // game's own decoder.
        EXPECT_EQ(plain, VectorJson(c.vector));
    }
}

}  // namespace
}  // namespace decant::testing
