// Settings, atomic files and data assets: what the engine keeps on disk and reads back.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets.h"
#include "engine/file_io.h"
#include "engine/paths.h"
#include "engine/settings.h"
#include "support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;

class StorageTest : public testsupport::EngineTest {};

TEST_F(StorageTest, SettingsPersistAcrossReloads) {
    engine::Settings::SetInt("sound", 0);
    engine::Settings::SetString("LastTime", "-8585000000000000000");
    engine::Settings::Reload();
    EXPECT_EQ(engine::Settings::GetInt("sound", 1), 0);
    EXPECT_EQ(engine::Settings::GetString("LastTime"), "-8585000000000000000");
    EXPECT_EQ(engine::Settings::GetInt("missing", 7), 7);
    EXPECT_FALSE(fs::exists(dataDir.path() / "settings.json.tmp"));
}

TEST_F(StorageTest, UnreadableSettingsAreKeptAsideAndDefaultsTakeOver) {
    { std::ofstream(dataDir.path() / "settings.json") << "{not json"; }
    engine::Settings::Reload();
    EXPECT_EQ(engine::Settings::GetInt("sound", 1), 1);
    EXPECT_TRUE(fs::exists(dataDir.path() / "settings.json.corrupt"));
}

TEST_F(StorageTest, AtomicWriteReplacesWholeFileAndLeavesNoTemporary) {
    fs::path file = dataDir.path() / "deep" / "folder" / "file.txt";
    ASSERT_TRUE(engine::WriteFileAtomically(file, "first version, longer"));
    ASSERT_TRUE(engine::WriteFileAtomically(file, "second"));
    EXPECT_EQ(engine::ReadWholeFile(file).value_or(""), "second");
    EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
}

TEST_F(StorageTest, AtomicWriteFailureKeepsTheOldFile) {
    fs::path file = dataDir.path() / "keep.txt";
    ASSERT_TRUE(engine::WriteFileAtomically(file, "old"));
    // A folder where the temporary file would go makes the write fail.
    fs::create_directory(file.string() + ".tmp");
    EXPECT_FALSE(engine::WriteFileAtomically(file, "new"));
    EXPECT_EQ(engine::ReadWholeFile(file).value_or(""), "old");
}

struct Tuning {
    int coins = 0;
    std::vector<float> sizes;
};
void from_json(const nlohmann::json& j, Tuning& t) {
    t.coins = j.at("coins").get<int>();
    t.sizes = j.at("sizes").get<std::vector<float>>();
}

class AssetTest : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        engine::Paths::SetAssetFolder(dataDir.path());
        fs::create_directories(dataDir.path() / "data");
    }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(dataDir.path() / "data" / (name + ".json")) << text;
    }
};

TEST_F(AssetTest, LoadsAWellFormedAssetAndYieldsNothingForAMissingOne) {
    Write("Tuning", R"({"coins": 5, "sizes": [6, 6.5]})");
    auto tuning = engine::Resources::Load<Tuning>("Tuning");
    ASSERT_TRUE(tuning);
    EXPECT_EQ(tuning->coins, 5);
    EXPECT_EQ(tuning->sizes.size(), 2u);
    EXPECT_FALSE(engine::Resources::Load<Tuning>("Missing"));
}

TEST_F(AssetTest, MalformedAssetsNameFileAndJsonPath) {
    struct Case {
        const char* text;
        const char* path;
    } cases[] = {
        {R"({"coins": 5, "sizes": [6, "big"]})", "/sizes/1"},
        {R"({"coins": "five", "sizes": []})", "/coins"},
        {R"({"coins": 5, "sizes": [6,)", "/"},
    };
    for (const auto& c : cases) {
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
