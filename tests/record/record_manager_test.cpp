#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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
    void WriteSaveFile(const std::string& bytes) {
        ASSERT_TRUE(engine::WriteFileAtomically(SavePath(), bytes));
    }
    // The file's record, decoded by the game's own reader.
    RecordData SavedRecord() {
        auto record = IOHelper::GetData(SavePath().string());
        EXPECT_TRUE(record.has_value());
        return record ? std::move(*record) : RecordData{};
    }
};

TEST_F(RecordManagerTest, ANewInstallWritesTheFirstCosmeticsAndDefaults) {
    RecordManager::Instance().Start();
    EXPECT_EQ(RecordManager::Instance().filename, SavePath().string());

    std::string file = ReadFile(SavePath());
    EXPECT_FALSE(file.starts_with("\xEF\xBB\xBF"));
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
    manager.OnApplicationPause(false);
    EXPECT_EQ(SavedRecord().CoinCount(), 0) << "resuming does nothing";
    EXPECT_FALSE(log.Contains("RManager Pause"));

    manager.OnApplicationPause(true);
    EXPECT_TRUE(log.Contains("RManager Pause"));
    EXPECT_EQ(SavedRecord().CoinCount(), 40);

    RecordManager::RecordData().SetCoinCount(41);
    manager.OnApplicationQuit();
    EXPECT_TRUE(log.Contains("RManager quit"));
    EXPECT_EQ(SavedRecord().CoinCount(), 41);
}

TEST_F(RecordManagerTest, SaveWithoutStartWritesNothing) {
    testsupport::ExpectErrorLog("Save before Start");
    EXPECT_FALSE(RecordManager::Instance().Save());
    EXPECT_EQ(log.Count(engine::LogType::Error), 1);
}

TEST_F(RecordManagerTest, TheIndentedFormDoesNotLoad) {
    testsupport::ExpectErrorLog("IOHelper cannot load");
    RecordData r = EveryMemberRecord();
    ASSERT_TRUE(IOHelper::SaveDataToPath(SavePath().string(), r, false));
    EXPECT_THAT(ReadFile(SavePath()), HasSubstr("\"CoinCount\": 12345"));
    EXPECT_FALSE(IOHelper::GetData(SavePath().string()).has_value());
}

TEST_F(RecordManagerTest, AFileFromALaterVersionKeepsItsProgress) {
    // A later version may write members of its own, objects and arrays among them.
    const std::string json =
        R"({"Later":{"a":[1],"b":{"c":[[2]]}},"CurLevelIndex":7,"MaxCurLevelIndex":7,)"
        R"("CoinCount":420,"UnlockBgNames":["bg_first"],"SelectedBgName":"bg_first"})";
    WriteSaveFile(IOHelper::RijndaelEncrypt(json, IOHelper::KEY));
    RecordManager manager;
    manager.Start();
    EXPECT_EQ(manager.recordData.CurLevelIndex(), 7);
    EXPECT_EQ(manager.recordData.CoinCount(), 420);
    ASSERT_TRUE(manager.Save());
    EXPECT_EQ(SavedRecord().CoinCount(), 420);
    for (const auto& entry : fs::directory_iterator(SavePath().parent_path()))
        EXPECT_THAT(entry.path().filename().string(), ::testing::Not(HasSubstr("corrupt")));
}

TEST_F(RecordManagerTest, AnUndecodableFileIsKeptAsideBeforeTheNextSave) {
    testsupport::ExpectErrorLog("IOHelper cannot load");
    auto encipher = [](const std::string& plain) {
        return IOHelper::RijndaelEncrypt(plain, IOHelper::KEY);
    };
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"not Base64", "abc!", "not Base64"},
        {"Base64 cut short", "abcde", "not a multiple of 4"},
        {"wrong padding", IOHelper::RijndaelEncrypt("{}", "0123456789abcdef0123456789abcdef"),
         "padding"},
        {"not JSON", encipher("hello"), "not JSON"},
        {"not an object", encipher("[1,2]"), "not an object"},
        {"wrong kind", encipher(R"({"CoinCount":"many"})"), "CoinCount"},
        {"too deep",
         encipher(R"({"GetRMB":)" + std::string(5000, '[') + std::string(5000, ']') + "}"),
         "deeper"},
        {"too large", std::string(IOHelper::kMaxRecordFileBytes + 1, 'A'), "more than a record"},
    };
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
        EXPECT_THAT(SavedRecord().UnlockBgNames(), ElementsAre("bg_first"));
        fs::remove(kept);
    }
}

TEST_F(RecordManagerTest, ASecondBrokenFileInTheSameSecondKeepsTheFirst) {
    testsupport::ExpectErrorLog("IOHelper cannot load");
    SetNow(Utc(2024, 2, 29, 12, 34, 56));
    for (const char* bytes : {"broken one", "broken two"}) {
        WriteSaveFile(bytes);
        RecordManager manager;
        manager.Start();
    }
    EXPECT_EQ(ReadFile(SavePath().string() + ".corrupt-20240229T123456Z"), "broken one");
    EXPECT_EQ(ReadFile(SavePath().string() + ".corrupt-20240229T123456Z-1"), "broken two");
}

TEST_F(RecordManagerTest, AFailedWriteLeavesTheOldFileWhole) {
    testsupport::ExpectErrorLog("IOHelper cannot write");
    auto& manager = RecordManager::Instance();
    manager.Start();
    std::string before = ReadFile(SavePath());
    // The temporary file cannot be created, so the write fails before touching the record.
    fs::create_directory(SavePath().string() + ".tmp");
    RecordManager::RecordData().SetCoinCount(500);
    EXPECT_FALSE(manager.Save());
    EXPECT_TRUE(log.Contains("IOHelper cannot write"));
    EXPECT_EQ(ReadFile(SavePath()), before);
    EXPECT_EQ(SavedRecord().CoinCount(), 0);
}

}  // namespace
}  // namespace decant::testing
