// A process killed while it saves must leave a record file that loads: the old record or the new.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <set>
#include <thread>

#include "engine/settings.h"
#include "record/io_helper.h"
#include "record/record_fixture.h"

namespace decant::testing {
namespace {

class RecordCrashTest : public RecordTest {};

RecordData RecordWithCoins(int coins) {
    RecordData r = EveryMemberRecord();
    r.SetCoinCount(coins);
    return r;
}

// Forks a child that calls save(n) for n = 0, 1, 2, ... until it is killed, and returns once its
// first save has completed: on a loaded machine a child may not even run before a short sleep ends,
// and then no kill would land inside a save.
template <typename Save>
pid_t ForkSavingChild(Save save) {
    int ready[2];
    if (pipe(ready) != 0)
        return -1;
    pid_t child = fork();
    if (child == 0) {
        // Dies with the test rather than saving on as an orphan.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        close(ready[0]);
        for (unsigned n = 0;; ++n) {
            save(n);
            if (n == 0) {
                (void)!write(ready[1], "s", 1);
                close(ready[1]);
            }
        }
    }
    close(ready[1]);
    char byte;
    if (child > 0 && read(ready[0], &byte, 1) != 1)
        child = -1;
    close(ready[0]);
    return child;
}

// The temporaries a killed writer of `path` left behind; removed, so each kill counts afresh.
int RemoveTemporaries(const std::string& path) {
    namespace fs = std::filesystem;
    const std::string prefix = fs::path(path).filename().string() + ".tmp-";
    int found = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path())) {
        if (entry.path().filename().string().starts_with(prefix)) {
            ++found;
            fs::remove(entry.path());
        }
    }
    return found;
}

TEST_F(RecordCrashTest, AKillDuringSavesNeverLeavesABrokenFile) {
    const std::string path = SavePath().string();
    RecordData first = RecordWithCoins(111);
    ASSERT_TRUE(IOHelper::SaveDataToPath(path, first));
    std::mt19937 random(20240229);
    std::uniform_int_distribution<int> microseconds(200, 8000);
    std::set<int> coinsSeen;
    int fileCoins = 111;
    int killsMidWrite = 0;  // the temporary file was there: the kill landed inside a save
    for (int kill = 0; kill < 50; ++kill) {
        // Alternates two records, starting with the one the file does not hold, so that every
        // save that completes changes the file.
        RecordData records[] = {RecordWithCoins(fileCoins == 111 ? 222 : 111),
                                RecordWithCoins(fileCoins)};
        pid_t child =
            ForkSavingChild([&](unsigned n) { IOHelper::SaveDataToPath(path, records[n % 2]); });
        ASSERT_GT(child, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(microseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        if (RemoveTemporaries(path) > 0)
            ++killsMidWrite;
        auto loaded = IOHelper::GetData(path);
        ASSERT_TRUE(loaded.has_value()) << "after kill " << kill;
        EXPECT_TRUE(loaded->CoinCount() == 111 || loaded->CoinCount() == 222)
            << loaded->CoinCount();
        EXPECT_EQ(loaded->UnlockedBottleNames().size(), 3u);
        fileCoins = loaded->CoinCount();
        coinsSeen.insert(fileCoins);
    }
    EXPECT_EQ(coinsSeen.size(), 2u) << "both records were written";
    EXPECT_GT(killsMidWrite, 0);
}

// The settings file is written the same way: a kill while the sound is toggled leaves a file that
// loads with one of the two values, never the defaults of a broken file.
TEST_F(RecordCrashTest, AKillDuringSettingsWritesNeverLeavesABrokenFile) {
    const std::filesystem::path file = dataDir.path() / "settings.json";
    engine::Settings::SetString("LastTime", std::string(2000, '7'));  // a write of some length
    engine::Settings::SetInt("sound", 1);
    std::mt19937 random(20240301);
    std::uniform_int_distribution<int> microseconds(200, 8000);
    std::set<int> seen;
    int killsMidWrite = 0;
    for (int kill = 0; kill < 30; ++kill) {
        pid_t child =
            ForkSavingChild([](unsigned n) { engine::Settings::SetInt("sound", int(n % 2)); });
        ASSERT_GT(child, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(microseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (RemoveTemporaries(file.string()) > 0)
            ++killsMidWrite;
        engine::Settings::Reload();
        ASSERT_FALSE(std::filesystem::exists(file.string() + ".corrupt")) << "after kill " << kill;
        int sound = engine::Settings::GetInt("sound", -1);
        EXPECT_TRUE(sound == 0 || sound == 1) << sound;
        EXPECT_EQ(engine::Settings::GetString("LastTime").size(), 2000u);
        seen.insert(sound);
    }
    EXPECT_EQ(seen.size(), 2u) << "both values were written";
    EXPECT_GT(killsMidWrite, 0);
}

}  // namespace
}  // namespace decant::testing
