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

// Alternates two records, starting with the one the file does not hold, so that every save
// that completes changes the file.
[[noreturn]] void SaveForever(const std::string& path, int fileCoins) {
    // Dies with the test rather than saving on as an orphan.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    RecordData records[] = {RecordWithCoins(fileCoins == 111 ? 222 : 111),
                            RecordWithCoins(fileCoins)};
    for (unsigned n = 0;; ++n)
        IOHelper::SaveDataToPath(path, records[n % 2]);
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
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            SaveForever(path, fileCoins);
        std::this_thread::sleep_for(std::chrono::microseconds(microseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        if (std::filesystem::exists(path + ".tmp"))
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

}  // namespace
}  // namespace decant::testing
