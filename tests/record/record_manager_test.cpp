/*
 * Runs the record manager against real files in the test's data folder: first start, load, save on
 * pause and quit, and the ways a save file can be bad. Most tests put bytes at SavePath(), call
 * Start() and then look at the record in memory, the log and what lies on disk. Three outcomes are
 * kept apart. A file that decodes is used, if need be with single members at their defaults; one
 * that reads but does not decode is moved aside and replaced; one that cannot be read is left
 * alone and saving stops.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/file_io.h"
#include "record/io_helper.h"
#include "record/record_fixture.h"
#include "record/record_manager.h"
#include "support/error_log_guard.h"

namespace decant::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class RecordManagerTest : public RecordTest {
protected:
    // Puts raw bytes at the save path without enciphering them, so a test can plant a broken file.
    // The ASSERT leaves only this helper on failure; the calling test goes on.
    void WriteSaveFile(const std::string& bytes) {
        ASSERT_TRUE(engine::WriteFileAtomically(SavePath(), bytes));
    }
    // The file's record, decoded by the game's own reader.
    RecordData SavedRecord() {
        auto record = IOHelper::GetData(SavePath().string());
        EXPECT_TRUE(record.has_value());
        // A failed load is already reported above. Returning a default record lets the test
        // continue without reading an empty optional.
        return record ? std::move(*record) : RecordData{};
    }
};

TEST_F(RecordManagerTest, ANewInstallWritesTheFirstCosmeticsAndDefaults) {
    // The test never calls Save(), so the file examined below was written by Start() itself.
    RecordManager::Instance().Start();
    EXPECT_EQ(RecordManager::Instance().filename, SavePath().string());

    std::string file = ReadFile(SavePath());
    EXPECT_FALSE(file.starts_with("\xEF\xBB\xBF"));
    // The set holds no line break, so finding no other character proves both the alphabet and the
    // single line.
    EXPECT_EQ(
        file.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
        std::string::npos)
        << "one line of Base64";

    RecordData saved = SavedRecord();
    EXPECT_EQ(saved.UndoTimes(), 5);
    EXPECT_EQ(saved.RedEnvelopeInterval, 2);
    EXPECT_EQ(saved.SpeedUpScale, 1);
    EXPECT_EQ(saved.loginDayNum, 1);
    EXPECT_THAT(saved.UnlockBgNames(), ElementsAre("bg_first"));
    EXPECT_EQ(saved.SelectedBgName(), "bg_first");
    EXPECT_THAT(saved.UnlockedBottleNames(), ElementsAre("skin_first"));
    EXPECT_EQ(saved.SelectedBottleName(), "skin_first");
    EXPECT_FALSE(saved.SelectCapName().has_value()) << "the first cap is the flow's to unlock";
}

TEST_F(RecordManagerTest, StartLoadsAnExistingRecordAndLeavesItsCosmetics) {
    RecordData existing = EveryMemberRecord();
    ASSERT_TRUE(IOHelper::SaveDataToPath(SavePath().string(), existing));
    // Taken before Start(), so the comparison at the end shows any rewrite of the file, even one
    // that stores the same progress in other bytes.
    std::string before = ReadFile(SavePath());

    RecordManager::Instance().Start();
    EXPECT_EQ(RecordManager::RecordData().CoinCount(), 12345);
    EXPECT_EQ(RecordManager::RecordData().SelectedBgName(), "bg_3");
    EXPECT_EQ(ReadFile(SavePath()), before) << "nothing to set up, so nothing saved";
}

TEST_F(RecordManagerTest, PauseAndQuitSave) {
    auto& manager = RecordManager::Instance();
    manager.Start();
    RecordManager::RecordData().SetCoinCount(40);
    // The argument tells whether the game is being paused. With false the 40 coins stay in memory
    // and the file keeps the 0 written by Start().
    manager.OnApplicationPause(false);
    EXPECT_EQ(SavedRecord().CoinCount(), 0) << "resuming does nothing";
    EXPECT_FALSE(log.Contains("RManager Pause"));

    manager.OnApplicationPause(true);
    EXPECT_TRUE(log.Contains("RManager Pause"));
    EXPECT_EQ(SavedRecord().CoinCount(), 40);

    // A new value is needed here, since 40 is already on disk from the pause and would not show
    // whether quitting saved anything.
    RecordManager::RecordData().SetCoinCount(41);
    manager.OnApplicationQuit();
    EXPECT_TRUE(log.Contains("RManager quit"));
    EXPECT_EQ(SavedRecord().CoinCount(), 41);
}

TEST_F(RecordManagerTest, SaveWithoutStartWritesNothing) {
    testsupport::ExpectErrorLog("Save before Start");
    // Nothing has called Start() in this test, so Save() returns false and logs one error.
    EXPECT_FALSE(RecordManager::Instance().Save());
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
}

TEST_F(RecordManagerTest, TheIndentedFormDoesNotLoad) {
    testsupport::ExpectErrorLog("IOHelper cannot load");
    RecordData r = EveryMemberRecord();
    // The last argument set to false writes plain indented JSON instead of the enciphered Base64
    // form. The loader takes only the latter, so GetData returns no record.
    ASSERT_TRUE(IOHelper::SaveDataToPath(SavePath().string(), r, false));
    EXPECT_THAT(ReadFile(SavePath()), HasSubstr("\"CoinCount\": 12345"));
    EXPECT_FALSE(IOHelper::GetData(SavePath().string()).has_value());
}

// Builds a record whose reward map has that many distinct keys. A count of 2 gives
// {"NormalChallengeRewardGet":{"0":true,"1":true}}; the comma goes before each entry but the
// first.
std::string ManyRewardFlags(int count) {
    std::string json = R"({"NormalChallengeRewardGet":{)";
    for (int i = 0; i < count; ++i)
        json += (i ? ",\"" : "\"") + std::to_string(i) + "\":true";
    return json + "}}";
}

TEST_F(RecordManagerTest, AFileFromALaterVersionKeepsItsProgress) {
    // A later version may write members of its own, objects and arrays among them.
    const std::string json =
        R"({"Later":{"a":[1],"b":{"c":[[2]]}},"CurLevelIndex":7,"MaxCurLevelIndex":7,)"
        R"("CoinCount":420,"UnlockBgNames":["bg_first"],"SelectedBgName":"bg_first"})";
    // Enciphered with the game's own key, so the file passes every decoding step and only its
    // members are unusual.
    WriteSaveFile(IOHelper::RijndaelEncrypt(json, IOHelper::KEY));
    RecordManager manager;
    manager.Start();
    EXPECT_EQ(manager.recordData.CurLevelIndex(), 7);
    EXPECT_EQ(manager.recordData.CoinCount(), 420);
    ASSERT_TRUE(manager.Save());
    EXPECT_EQ(SavedRecord().CoinCount(), 420);
    // A file with "corrupt" in its name would mean that the whole record had been rejected and
    // moved aside.
    for (const auto& entry : fs::directory_iterator(SavePath().parent_path()))
        EXPECT_THAT(entry.path().filename().string(), ::testing::Not(HasSubstr("corrupt")));
}

TEST_F(RecordManagerTest, OneBadMemberCostsThatMemberNotTheProgress) {
    const std::string json =
        R"({"CurLevelIndex":7,"MaxCurLevelIndex":7,"CoinCount":"420","PrivacyAgree":1,)"
        R"("UnlockBgNames":["bg_first"],"SelectedBgName":"bg_first"})";
    // Two members are of the wrong kind: a string for the coins and a number for a flag. Each
    // takes its default, and the level stored beside them is kept.
    WriteSaveFile(IOHelper::RijndaelEncrypt(json, IOHelper::KEY));
    RecordManager manager;
    manager.Start();
    EXPECT_EQ(manager.recordData.CurLevelIndex(), 7);
    EXPECT_EQ(manager.recordData.CoinCount(), 0);
    EXPECT_FALSE(manager.recordData.PrivacyAgree);
    // The warning quotes the value as it stood in the JSON, including the quotation marks of the
    // string.
    EXPECT_TRUE(log.Contains("loaded CoinCount \"420\""));
    EXPECT_TRUE(log.Contains("loaded PrivacyAgree 1"));
    ASSERT_TRUE(manager.Save());
    EXPECT_EQ(SavedRecord().CurLevelIndex(), 7);
    for (const auto& entry : fs::directory_iterator(SavePath().parent_path()))
        EXPECT_THAT(entry.path().filename().string(), ::testing::Not(HasSubstr("corrupt")));
}

TEST_F(RecordManagerTest, AnUndecodableFileIsKeptAsideBeforeTheNextSave) {
    testsupport::ExpectErrorLog("IOHelper cannot load");
    // Enciphers with the right key, so that these cases get past Base64 and padding and fail only
    // at the JSON they hold.
    auto encipher = [](const std::string& plain) {
        return IOHelper::RijndaelEncrypt(plain, IOHelper::KEY);
    };
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    // Each case fails at a different check, and the reason text tells which one. "abcde" has five
    // valid characters, so only its length is wrong. The file enciphered under another key has a
    // proper length but deciphers to bytes without valid padding. The size case is one byte over
    // the limit, and 5000 flags exceed the 4096 allowed.
    const Case cases[] = {
        {"not Base64", "abc!", "not Base64"},
        {"Base64 cut short", "abcde", "not a multiple of 4"},
        {"wrong padding", IOHelper::RijndaelEncrypt("{}", "0123456789abcdef0123456789abcdef"),
         "padding"},
        {"not JSON", encipher("hello"), "not JSON"},
        {"not an object", encipher("[1,2]"), "not an object"},
        {"too deep",
         encipher(R"({"GetRMB":)" + std::string(5000, '[') + std::string(5000, ']') + "}"),
         "deeper"},
        {"too large", std::string(IOHelper::kMaxRecordFileBytes + 1, 'A'), "more than a record"},
        // Read member by member this took seconds; it is refused before the parser.
        {"too many reward flags", encipher(ManyRewardFlags(5000)), "more than 4096 members"},
    };
    // The clock is set because the name of the kept file is built from it: 12:34:56 on 29 February
    // 2024 gives 20240229T123456Z.
    SetNow(Utc(2024, 2, 29, 12, 34, 56));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteSaveFile(c.bytes);
        log.Clear();
        {
            RecordManager manager;
            manager.Start();
            EXPECT_TRUE(log.Contains(c.reason));
            EXPECT_EQ(manager.recordData.CoinCount(), 0) << "the default record is in use";
        }
        fs::path kept = SavePath().string() + ".corrupt-20240229T123456Z";
        ASSERT_TRUE(fs::exists(kept));
        EXPECT_EQ(ReadFile(kept), c.bytes);
        EXPECT_TRUE(log.Contains("kept the undecodable record as \"" + kept.string() + "\""));
        // After the move, Start() has written a new record at the usual path, set up with the
        // first background as on a new install.
        EXPECT_THAT(SavedRecord().UnlockBgNames(), ElementsAre("bg_first"));
        // The clock does not move between cases. If this file stayed, the next one would be kept
        // under a name ending in "-1" and the check above would look at the wrong file.
        fs::remove(kept);
    }
}

TEST_F(RecordManagerTest, ASecondBrokenFileInTheSameSecondKeepsTheFirst) {
    testsupport::ExpectErrorLog("IOHelper cannot load");
    SetNow(Utc(2024, 2, 29, 12, 34, 56));
    // Both passes run at the same set time, so the second name is already taken and gets the
    // suffix "-1" instead of replacing the first file.
    for (const char* bytes : {"broken one", "broken two"}) {
        WriteSaveFile(bytes);
        RecordManager manager;
        manager.Start();
    }
    EXPECT_EQ(ReadFile(SavePath().string() + ".corrupt-20240229T123456Z"), "broken one");
    EXPECT_EQ(ReadFile(SavePath().string() + ".corrupt-20240229T123456Z-1"), "broken two");
}

// A full disk, injected through the file layer (this machine cannot mount a small tmpfs for a
// test): the write fails with its reason and the good record stays whole.
TEST_F(RecordManagerTest, AFullDiskLeavesTheOldFileWholeAndSaysWhy) {
    testsupport::ExpectErrorLog("IOHelper cannot write");
    auto& manager = RecordManager::Instance();
    manager.Start();
    std::string before = ReadFile(SavePath());
    // The hook returns an errno value that the file layer treats as the result of the write.
    // ENOSPC is the code behind "No space left on device".
    engine::SetWriteFaultForTesting([](const fs::path&) { return ENOSPC; });
    RecordManager::RecordData().SetCoinCount(500);
    EXPECT_FALSE(manager.Save());
    // The hook must be removed before the Save() below can succeed, and it would otherwise affect
    // later writes too.
    engine::SetWriteFaultForTesting(nullptr);
    EXPECT_TRUE(log.Contains("IOHelper cannot write"));
    EXPECT_TRUE(log.Contains("No space left on device"));
    EXPECT_EQ(ReadFile(SavePath()), before);
    EXPECT_EQ(SavedRecord().CoinCount(), 0);
    EXPECT_TRUE(manager.Save()) << "saving resumes once there is room";
    // The failed save left the 500 coins in memory, so the next one stores them without the value
    // being set again.
    EXPECT_EQ(SavedRecord().CoinCount(), 500);
}

// With a full disk the broken file is still moved aside (a rename needs no room); the write that
// follows fails, and the next start-up finds no file rather than the broken one gone for good.
TEST_F(RecordManagerTest, AFullDiskStillKeepsAnUndecodableFileAside) {
    testsupport::ExpectErrorLog("IOHelper cannot load");
    testsupport::ExpectErrorLog("IOHelper cannot write");
    SetNow(Utc(2024, 2, 29, 12, 34, 56));
    // Must come before the fault is set, because this helper writes through the same file layer
    // and would fail as well.
    WriteSaveFile("broken");
    engine::SetWriteFaultForTesting([](const fs::path&) { return ENOSPC; });
    RecordManager::Instance().Start();
    engine::SetWriteFaultForTesting(nullptr);
    EXPECT_EQ(ReadFile(SavePath().string() + ".corrupt-20240229T123456Z"), "broken");
    EXPECT_FALSE(fs::exists(SavePath()));
    EXPECT_TRUE(log.Contains("No space left on device"));
}

// A record the system cannot read may still hold the player's progress: it is left as it is, the
// game plays on the default record, says so once, and never writes over it.
TEST_F(RecordManagerTest, ARecordThatCannotBeReadIsLeftUntouchedAndNotSavedOver) {
    testsupport::ExpectErrorLog("IOHelper cannot read");
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* reason;
    };
    // The first case makes the save path itself a folder by creating one inside it. The second
    // makes it a named pipe, where a plain open for reading would wait for a writer, so a start
    // that does not check the file type first could hang here.
    const Case cases[] = {
        {"a folder", [this] { fs::create_directories(SavePath() / "inside"); }, "a folder"},
        {"a pipe", [this] { ASSERT_EQ(::mkfifo(SavePath().c_str(), 0644), 0); },
         "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the case before left behind; mkfifo fails if the path already exists.
        fs::remove_all(SavePath().parent_path());
        fs::create_directories(SavePath().parent_path());
        c.make();
        log.Clear();
        RecordManager manager;
        manager.Start();
        EXPECT_TRUE(log.Contains("cannot read the record file \"" + SavePath().string() + "\""));
        EXPECT_TRUE(log.Contains(c.reason));
        EXPECT_TRUE(log.Contains("progress is not saved"));
        EXPECT_TRUE(manager.savingSuspended());
        EXPECT_EQ(manager.recordData.CurLevelIndex(), 0);
        manager.recordData.SetCoinCount(77);
        // Saving is refused although the record has changed, because a write could replace
        // whatever stands at that path.
        EXPECT_FALSE(manager.Save());
        // The type must be unchanged; a save that renamed a new file into place would leave a
        // regular file. The std::string makes this a comparison of text and not of pointers.
        EXPECT_EQ(fs::status(SavePath()).type(), c.what == std::string("a folder")
                                                     ? fs::file_type::directory
                                                     : fs::file_type::fifo);
        for (const auto& entry : fs::directory_iterator(SavePath().parent_path()))
            EXPECT_EQ(entry.path(), SavePath()) << "nothing was kept aside or written beside it";
    }
}

}  // namespace
}  // namespace decant::testing
