// Settings, atomic files and data assets: what the engine keeps on disk and reads back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>

#include "engine/assets.h"
#include "engine/clock.h"
#include "engine/file_io.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/settings.h"
#include "support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Exercises what the engine keeps on disk, in a data folder that the fixture supplies: settings,
// the log, atomic and bounded file access, and JSON assets. The tests put a file in place, good or
// broken, call the engine, then look both at the value returned and at what is left in the folder.
// Settings have to be reloaded before a file written behind the engine's back is seen. The clock
// override, the write fault and the log file are shared by the whole process, so a test that sets
// one clears it again.
class StorageTest : public testsupport::EngineTest {
protected:
    // The settings files kept aside so far.
    int KeptAside() const {
        // Counts by prefix, so names with a number after the time stamp are included.
        int kept = 0;
        for (const auto& entry : fs::directory_iterator(dataDir.path()))
            kept += entry.path().filename().string().starts_with("settings.json.corrupt-");
        return kept;
    }
};

TEST_F(StorageTest, SettingsPersistAcrossReloads) {
    // Stores 0 and reads with a default of 1, so a lost value cannot pass for a stored one. The
    // long number is kept as a string because it fits no 32-bit int.
    engine::Settings::SetInt("sound", 0);
    engine::Settings::SetString("LastTime", "-8585000000000000000");
    engine::Settings::Reload();
    EXPECT_EQ(engine::Settings::GetInt("sound", 1), 0);
    EXPECT_EQ(engine::Settings::GetString("LastTime"), "-8585000000000000000");
    EXPECT_EQ(engine::Settings::GetInt("missing", 7), 7);
    EXPECT_FALSE(fs::exists(dataDir.path() / "settings.json.tmp"));
}

TEST_F(StorageTest, UnreadableSettingsAreKeptAsideAndDefaultsTakeOver) {
    // A second broken file in the same second once replaced the first one kept.
    engine::Clock::SetOverride([] { return engine::Clock::TimePoint{}; });
    // The clock stands still at the epoch, so both rounds ask for the same stamped name, and the
    // second file must get the suffix -1 instead of replacing the first.
    for (int broken = 1; broken <= 2; ++broken) {
        { std::ofstream(dataDir.path() / "settings.json") << "{not json"; }
        // The braces above have closed the stream, so the whole text is on disk before it is read.
        engine::Settings::Reload();
        EXPECT_EQ(engine::Settings::GetInt("sound", 1), 1);
        EXPECT_EQ(KeptAside(), broken);
    }
    engine::Clock::SetOverride(nullptr);
    EXPECT_TRUE(fs::exists(dataDir.path() / "settings.json.corrupt-19700101T000000Z"));
    EXPECT_TRUE(fs::exists(dataDir.path() / "settings.json.corrupt-19700101T000000Z-1"));
}

// A settings file nested 200,000 deep used to load and then overflow the stack when the next
// change was written; one too large was read whole.
TEST_F(StorageTest, SettingsTooDeepOrTooLargeAreKeptAsideAndDefaultsTakeOver) {
    // Both texts are well-formed JSON, so it is the limits that refuse them and not a syntax
    // error.
    const std::string deep =
        "{\"sound\":" + std::string(200000, '[') + std::string(200000, ']') + "}";
    const std::string large = "{\"sound\":0,\"pad\":\"" + std::string(100000, 'x') + "\"}";
    for (const std::string& text : {deep, large}) {
        { std::ofstream(dataDir.path() / "settings.json") << text; }
        // Counted before the reload because the second round starts with the first round's file
        // already kept.
        const int kept = KeptAside();
        engine::Settings::Reload();
        EXPECT_EQ(engine::Settings::GetInt("sound", 1), 1);
        EXPECT_EQ(KeptAside(), kept + 1);
        engine::Settings::SetInt("sound", 0);  // the write that used to crash
        engine::Settings::Reload();
        EXPECT_EQ(engine::Settings::GetInt("sound", 1), 0);
    }
}

// 4294967296 is 2 to the power 32, which cut down to 32 bits would read as 0. The defaults of 1
// and 3 show that neither number was converted that way.
TEST_F(StorageTest, SettingsNumbersThatFitNoIntReadAsTheDefault) {
    { std::ofstream(dataDir.path() / "settings.json") << R"({"sound":1e300,"big":4294967296})"; }
    engine::Settings::Reload();
    EXPECT_EQ(engine::Settings::GetInt("sound", 1), 1);
    EXPECT_EQ(engine::Settings::GetInt("big", 3), 3);
}

// The log once grew for ever (about 2 KB a level plus the whole record at each load).
TEST_F(StorageTest, TheLogFileIsRotatedAtItsBound) {
    const fs::path file = dataDir.path() / "decant.log";
    engine::Log::SetFile(file);
    const std::string line(1000, 'x');
    const auto limit = engine::Log::kMaxFileBytes;
    // Counts the text alone, without the prefix and line end the log adds, so at least three times
    // the bound is written and the log has to rotate more than once.
    for (std::uintmax_t written = 0; written < 3 * limit; written += line.size())
        engine::Log::Info(line);
    engine::Log::Info("the newest line");
    // Ends logging to the file before its size and contents are checked.
    engine::Log::SetFile({});
    EXPECT_LT(fs::file_size(file), limit);
    // The older file may pass the bound by the line that filled it; the 16 leaves room for the
    // "Log: " prefix and the line end, 6 bytes together.
    EXPECT_LT(fs::file_size(file.string() + ".1"), limit + line.size() + 16);
    EXPECT_FALSE(fs::exists(file.string() + ".2")) << "one older file is kept, not every one";
    EXPECT_THAT(engine::ReadWholeFile(file).value_or(""), HasSubstr("Log: the newest line"));
    // A file already past the bound when the game starts is rotated before it grows.
    { std::ofstream(file, std::ios::app) << std::string(limit, 'y'); }
    engine::Log::SetFile(file);
    engine::Log::Info("after the start");
    engine::Log::SetFile({});
    // Equality with the whole file shows that none of the old text stayed in front of the new
    // line.
    EXPECT_EQ(engine::ReadWholeFile(file).value_or(""), "Log: after the start\n");
}

TEST_F(StorageTest, AtomicWriteReplacesWholeFileAndLeavesNoTemporary) {
    // Neither parent folder exists yet, so the write has to create both.
    fs::path file = dataDir.path() / "deep" / "folder" / "file.txt";
    // Longer than its replacement, so writing over it in place without cutting it short would
    // leave a tail behind "second".
    ASSERT_TRUE(engine::WriteFileAtomically(file, "first version, longer"));
    ASSERT_TRUE(engine::WriteFileAtomically(file, "second"));
    EXPECT_EQ(engine::ReadWholeFile(file).value_or(""), "second");
    for (const auto& entry : fs::directory_iterator(file.parent_path()))
        EXPECT_EQ(entry.path().filename(), "file.txt") << "a temporary was left behind";
}

TEST_F(StorageTest, AtomicWriteFailureKeepsTheOldFileAndSaysWhy) {
    fs::path file = dataDir.path() / "keep.txt";
    ASSERT_TRUE(engine::WriteFileAtomically(file, "old"));
    // The hook returns the errno the write is to fail with, here a full disk. It is cleared before
    // the checks so that later writes work again.
    engine::SetWriteFaultForTesting([](const fs::path&) { return ENOSPC; });
    std::string error;
    EXPECT_FALSE(engine::WriteFileAtomically(file, "new", &error));
    engine::SetWriteFaultForTesting(nullptr);
    EXPECT_EQ(engine::ReadWholeFile(file).value_or(""), "old");
    EXPECT_THAT(error, HasSubstr("No space left on device"));
}

TEST_F(StorageTest, AFolderInTheWayOfAWriteIsNamedAsTheReason) {
    fs::path file = dataDir.path() / "record";
    fs::create_directory(file);
    std::string error;
    EXPECT_FALSE(engine::WriteFileAtomically(file, "text", &error));
    EXPECT_THAT(error, HasSubstr("folder"));
    EXPECT_TRUE(fs::is_directory(file));
}

// Two instances on one data folder: with a shared temporary name one's rename would carry the
// other's half-written file, or find it gone. Each must succeed every time.
TEST_F(StorageTest, TwoProcessesWritingOneFileNeverFail) {
    fs::path file = dataDir.path() / "shared.txt";
    constexpr int kWrites = 200;
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child has its own copy of the test's memory, so its failures reach the parent through
    // the exit status. Leaving with _exit skips the fixture's clean-up and the test runner's own
    // exit work, which belong to the parent.
    if (child == 0) {
        int failures = 0;
        for (int i = 0; i < kWrites; ++i)
            failures += !engine::WriteFileAtomically(file, std::string(4096, 'c'));
        ::_exit(failures == 0 ? 0 : 1);
    }
    int failures = 0;
    for (int i = 0; i < kWrites; ++i)
        failures += !engine::WriteFileAtomically(file, std::string(4096, 'p'));
    int status = 0;
    // Waits before checking anything, so the child is reaped and the file has its final contents.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(failures, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other process failed";
    std::string text = engine::ReadWholeFile(file).value_or("");
    // Whichever rename came last wins, but the text must be 4096 bytes from one writer, never a
    // mixture or a part.
    EXPECT_TRUE(text == std::string(4096, 'c') || text == std::string(4096, 'p'));
}

TEST_F(StorageTest, BoundedReadsRefuseFoldersEndlessFilesAndLargeFiles) {
    std::string error;
    EXPECT_FALSE(engine::ReadBoundedFile(dataDir.path(), 100, &error));
    EXPECT_THAT(error, HasSubstr("folder"));
    // This device never reaches an end, so it has to be refused for its kind and not by reading up
    // to the limit.
    EXPECT_FALSE(engine::ReadBoundedFile("/dev/zero", 100, &error));
    EXPECT_THAT(error, HasSubstr("not a regular file"));
    fs::path big = dataDir.path() / "big.txt";
    // One byte over the limit of 100 is refused; the same file with a limit of 101 is read, so the
    // limit itself is allowed.
    ASSERT_TRUE(engine::WriteFileAtomically(big, std::string(101, 'x')));
    EXPECT_FALSE(engine::ReadBoundedFile(big, 100, &error));
    EXPECT_THAT(error, HasSubstr("more than the limit of 100"));
    EXPECT_EQ(engine::ReadBoundedFile(big, 101, &error).value_or(""), std::string(101, 'x'));
}

struct Tuning {
    int coins = 0;
    std::vector<float> sizes;
};
// The JSON library finds this by argument type, so it must stay in the same namespace as the
// struct. A missing key or wrong type throws here, which is how a bad asset is noticed.
void from_json(const nlohmann::json& j, Tuning& t) {
    t.coins = j.at("coins").get<int>();
    t.sizes = j.at("sizes").get<std::vector<float>>();
}

class AssetTest : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        engine::Paths::SetAssetFolder(dataDir.path());
        // An output stream creates no folders, so without this the files written below would
        // silently not exist.
        fs::create_directories(dataDir.path() / "data");
    }
    void Write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of the statement, so a load straight after sees
        // the full text.
        std::ofstream(dataDir.path() / "data" / (name + ".json")) << text;
    }
};

TEST_F(AssetTest, LoadsAWellFormedAssetAndYieldsNothingForAMissingOne) {
    Write("Tuning", R"({"coins": 5, "sizes": [6, 6.5]})");
    auto tuning = engine::Resources::Load<Tuning>("Tuning");
    ASSERT_TRUE(tuning);
    EXPECT_EQ(tuning->coins, 5);
    EXPECT_EQ(tuning->sizes.size(), 2u);
    // A missing asset gives an empty result, whereas a malformed one throws, as the next test
    // shows.
    EXPECT_FALSE(engine::Resources::Load<Tuning>("Missing"));
}

TEST_F(AssetTest, MalformedAssetsNameFileAndJsonPath) {
    // Paths count array elements from 0, so "big", the second size, is /sizes/1. Text that breaks
    // off in the middle never becomes a document, and its error is reported at the root.
    struct Case {
        const char* text;
        const char* path;
    } cases[] = {
        {R"({"coins": 5, "sizes": [6, "big"]})", "/sizes/1"},
        {R"({"coins": "five", "sizes": []})", "/coins"},
        {R"({"coins": 5, "sizes": [6,)", "/"},
    };
    for (const auto& c : cases) {
        // Each round overwrites the same asset, so the load has to read the file afresh.
        Write("Tuning", c.text);
        try {
            engine::Resources::Load<Tuning>("Tuning");
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const engine::AssetError& e) {
            EXPECT_EQ(e.file(), "data/Tuning.json");
            EXPECT_EQ(e.jsonPath(), c.path) << e.what();
            EXPECT_NE(std::string(e.what()).find("data/Tuning.json"), std::string::npos);
        }
    }
}

}  // namespace
