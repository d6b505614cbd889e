// What the engine does when a pipe, a folder, a device or a link stands where it reads or writes
// a file: it names what is there and carries on, never blocking, reading without end or replacing
// it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "engine/assets.h"
#include "engine/file_io.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "support/engine_fixture.h"
#include "support/special_files.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using testsupport::kSpecialFiles;
using testsupport::SpecialFile;

class SpecialFilesTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Paths::SetAssetFolder(dataDir.path());
    }
};

// The words each kind's refusal uses.
const char* KindWords(SpecialFile kind) {
    switch (kind) {
        case SpecialFile::Fifo:
            return "FIFO";
        case SpecialFile::Folder:
            return "folder";
        case SpecialFile::CharacterDevice:
        case SpecialFile::EndlessDevice:
            return "device";
        case SpecialFile::DanglingLink:
            return "link";
    }
    return "";
}

TEST_F(SpecialFilesTest, AnAtomicWriteNeverReplacesWhatIsNoRegularFile) {
    for (const auto& c : kSpecialFiles) {
        SCOPED_TRACE(c.name);
        const fs::path target = dataDir.path() / "out" / "state.json";
        testsupport::MakeSpecialFile(c.kind, target);
        std::string error;
        EXPECT_FALSE(engine::WriteFileAtomically(target, "{}", &error));
        EXPECT_THAT(error, HasSubstr("not replaced"));
        EXPECT_TRUE(testsupport::IsStillSpecial(c.kind, target));
        for (const auto& entry : fs::directory_iterator(target.parent_path()))
            EXPECT_THAT(entry.path().filename().string(), ::testing::Not(HasSubstr(".tmp-")));
    }
    // A regular file and a new name are what it replaces.
    const fs::path file = dataDir.path() / "out" / "plain.json";
    EXPECT_TRUE(engine::WriteFileAtomically(file, "1"));
    EXPECT_TRUE(engine::WriteFileAtomically(file, "2"));
    EXPECT_EQ(engine::ReadWholeFile(file).value_or(""), "2");
}

// The two ways an asset is read, the bytes read and the bytes mapped (fonts): the size read, or
// nullopt when nothing is there.
struct AssetReader {
    const char* name;
    std::optional<size_t> (*read)(const std::string& file);
};
const AssetReader kAssetReaders[] = {
    {"read",
     [](const std::string& file) -> std::optional<size_t> {
         auto text = engine::Resources::ReadText(file);
         return text ? std::optional(text->size()) : std::nullopt;
     }},
    {"mapped",
     [](const std::string& file) -> std::optional<size_t> {
         auto bytes = engine::Resources::MapBytes(file);
         return bytes ? std::optional(bytes->size()) : std::nullopt;
     }},
};

TEST_F(SpecialFilesTest, AssetReadsRefuseWhatIsNoRegularFileNamingFileAndKind) {
    // Each once hung in open(), grew to gigabytes, aborted with bad_alloc or read as a parse
    // error at line 1.
    for (const AssetReader& reader : kAssetReaders) {
        for (const auto& c : kSpecialFiles) {
            for (const std::string file : {"data/Tuning.json", "i18n/en.json", "fonts/text.ttc"}) {
                SCOPED_TRACE(std::string(reader.name) + ": " + c.name + " at " + file);
                testsupport::MakeSpecialFile(c.kind, dataDir.path() / file);
                try {
                    reader.read(file);
                    ADD_FAILURE() << "read";
                } catch (const engine::AssetError& e) {
                    EXPECT_EQ(e.file(), file);
                    EXPECT_THAT(e.what(), HasSubstr(KindWords(c.kind)));
                }
                fs::remove_all(dataDir.path() / file);
            }
        }
        EXPECT_FALSE(reader.read("data/Nothing.json")) << "missing stays missing";
    }
}

TEST_F(SpecialFilesTest, AMappedAssetHoldsTheFilesBytes) {
    const fs::path path = dataDir.path() / "fonts" / "text.ttc";
    fs::create_directories(path.parent_path());
    std::string bytes;
    for (int i = 0; i < 20000; ++i)
        bytes += char(i * 7);
    { std::ofstream(path, std::ios::binary) << bytes; }
    auto mapped = engine::Resources::MapBytes("fonts/text.ttc");
    ASSERT_TRUE(mapped);
    EXPECT_TRUE(mapped->mapped());
    // Moved, it still names the same pages; the one moved from holds nothing.
    engine::FileBytes moved = std::move(*mapped);
    EXPECT_EQ(mapped->size(), 0u);
    ASSERT_EQ(moved.size(), bytes.size());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(moved.data()), moved.size()), bytes);
    // An empty file holds nothing, mapped or not.
    { std::ofstream(path, std::ios::trunc); }
    EXPECT_EQ(engine::Resources::MapBytes("fonts/text.ttc").value().size(), 0u);
    // A platform's reader (the Android package) is asked instead, its bytes held in memory.
    engine::Resources::SetReader([](const std::string& file) -> std::optional<std::string> {
        return file == "fonts/text.ttc" ? std::optional<std::string>("packaged") : std::nullopt;
    });
    auto packaged = engine::Resources::MapBytes("fonts/text.ttc");
    engine::Resources::SetReader(nullptr);
    ASSERT_TRUE(packaged);
    EXPECT_FALSE(packaged->mapped());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(packaged->data()), packaged->size()),
              "packaged");
}

TEST_F(SpecialFilesTest, AnAssetPastItsKindsLimitIsRefusedUnread) {
    for (const std::string file : {"data/Tuning.json", "fonts/text.ttc", "art/picture.png"}) {
        SCOPED_TRACE(file);
        const fs::path path = dataDir.path() / file;
        fs::create_directories(path.parent_path());
        { std::ofstream(path) << ""; }
        // Sparse: nothing is written, nothing is read.
        for (const AssetReader& reader : kAssetReaders) {
            SCOPED_TRACE(reader.name);
            fs::resize_file(path, engine::Resources::MaxAssetBytes(file) + 1);
            EXPECT_THROW(reader.read(file), engine::AssetError);
            fs::resize_file(path, 16);
            EXPECT_EQ(reader.read(file).value_or(0), 16u);
        }
    }
}

TEST_F(SpecialFilesTest, DeepAssetsAreRefusedBeforeAnythingRecursesOverThem) {
    // An audio clip nested 100,000 deep overflowed the stack while its error was written.
    fs::create_directories(dataDir.path() / "data");
    const int limit = engine::Resources::kMaxJsonDepth;
    struct Case {
        int depth;
        bool refused;
    };
    for (const Case c : {Case{100000, true}, Case{limit + 1, true}, Case{limit, false}}) {
        SCOPED_TRACE(c.depth);
        std::ofstream(dataDir.path() / "data" / "Deep.json")
            << "{\"clip\":" << std::string(size_t(c.depth - 1), '[')
            << std::string(size_t(c.depth - 1), ']') << "}";
        if (c.refused) {
            try {
                engine::Resources::LoadJson("Deep");
                ADD_FAILURE() << "accepted";
            } catch (const engine::AssetError& e) {
                EXPECT_THAT(e.what(), HasSubstr("data/Deep.json"));
                EXPECT_THAT(e.what(), HasSubstr("deeper than"));
            }
        } else {
            EXPECT_TRUE(engine::Resources::LoadJson("Deep"));
        }
    }
}

TEST_F(SpecialFilesTest, TheLogFileWillNotOpenAPipeOrADevice) {
    for (const auto& c : kSpecialFiles) {
        SCOPED_TRACE(c.name);
        const fs::path log = dataDir.path() / "decant.log";
        testsupport::MakeSpecialFile(c.kind, log);
        engine::Log::SetFile(log);  // would block on the FIFO, or write to the device
        engine::Log::Info("a line");
        engine::Log::SetFile({});
        EXPECT_TRUE(testsupport::IsStillSpecial(c.kind, log));
    }
}

TEST_F(SpecialFilesTest, AFolderInPlaceOfTheOlderLogStillBoundsTheLog) {
    const fs::path file = dataDir.path() / "decant.log";
    fs::create_directories(file.string() + ".1");
    engine::Log::SetFile(file);
    const std::string line(1000, 'x');
    for (std::uintmax_t written = 0; written < 3 * engine::Log::kMaxFileBytes;
         written += line.size())
        engine::Log::Info(line);
    engine::Log::SetFile({});
    EXPECT_LT(fs::file_size(file), engine::Log::kMaxFileBytes);
    EXPECT_THAT(engine::ReadWholeFile(file).value_or(""), HasSubstr("cannot be replaced"));
    EXPECT_TRUE(fs::is_directory(file.string() + ".1")) << "the folder is left alone";
}

TEST_F(SpecialFilesTest, TemporariesOfDeadProcessesAreRemovedAndOthersKept) {
    // A process that has ended: its id names no running process (until it is reused).
    pid_t dead = ::fork();
    ASSERT_GE(dead, 0);
    if (dead == 0)
        ::_exit(0);
    ASSERT_EQ(::waitpid(dead, nullptr, 0), dead);
    const std::string deadId = std::to_string(dead);
    const std::string ownId = std::to_string(::getpid());
    const fs::path save = dataDir.path() / "Save";
    fs::create_directories(save);
    struct Case {
        fs::path path;
        bool removed;
    };
    const Case cases[] = {
        {save / ("GameData.sav.tmp-" + deadId + "-3"), true},
        {dataDir.path() / ("settings.json.tmp-" + deadId + "-0"), true},
        {save / ("GameData.sav.tmp-" + ownId + "-1"), false},
        {save / "GameData.sav.tmp-1-0", false},  // process 1 always runs
        {save / ("notes.tmp-" + deadId), false},
        {save / ("notes.tmp-" + deadId + "-x"), false},
        {save / "GameData.sav", false},
    };
    for (const Case& c : cases)
        std::ofstream(c.path) << "x";
    EXPECT_EQ(engine::RemoveStaleTemporaries(dataDir.path()), 2);
    for (const Case& c : cases)
        EXPECT_EQ(fs::exists(c.path), !c.removed) << c.path;
}

}  // namespace
