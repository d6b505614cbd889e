// Records edited by hand or written by a broken host: each once hung the start-up or overflowed in
// the level flow. Each now starts a playable level with a warning naming the member, and the
// level can be won and left for the next.
#include <gtest/gtest.h>

#include <string>

#include "board/bottles_manager.h"
#include "engine/file_io.h"
#include "engine/paths.h"
#include "flow/game_controller.h"
#include "game_harness.h"
#include "record/io_helper.h"

namespace {

using decant::GameController;
using decant::UIPageId;

// One case of the suite. `member` and `value` are pasted into the JSON as they stand, so `value`
// must be raw JSON: -3 arrives as a number, while "\"5\"" brings its own quotes and arrives as
// text. `name` becomes part of the test's name, so it must be unique and hold only letters, digits
// or underscores.
struct HostileRecord {
    const char* name;
    const char* member;
    const char* value;
};

class HostileRecordTest : public scenario::ScenarioTest,
                          public ::testing::WithParamInterface<HostileRecord> {
protected:
    // Has to run before Boot, which reads the record. `members` is spliced in after a comma, so it
    // needs at least one complete "key":value pair and no comma at either end.
    void WriteRecord(const std::string& members) {
        const std::string json = "{\"PrivacyAgree\":true," + members + "}";
        ASSERT_TRUE(engine::WriteFileAtomically(
            dataDir.path() / "Save" / "GameData.sav",
            decant::IOHelper::RijndaelEncrypt(json, decant::IOHelper::KEY)));
    }
};

TEST_P(HostileRecordTest, StartsAPlayableLevelWithAWarningAndMovesOn) {
    const HostileRecord& c = GetParam();
    WriteRecord("\"" + std::string(c.member) + "\":" + c.value);
    Boot();
    // The space after the member's name keeps a longer name with the same beginning from matching.
    EXPECT_TRUE(log.Contains("loaded " + std::string(c.member) + " ")) << "one line names it";
    ASSERT_TRUE(game().Click("Start/startBtn"));
    ASSERT_TRUE(game().StepUntil([&] { return game().IsOpen(UIPageId::Main); }, 1));
    game().StepSeconds(1);
    ASSERT_NE(GameController::LevelData(), nullptr);
    ASSERT_EQ(int(decant::BottlesManager::bottleControllers().size()),
              GameController::LevelData()->BottleCount());
    // Taken once the level has loaded, so the check at the end compares with what the game made of
    // the record, not with the raw value of the case.
    const int levelNumber = game().Record().MaxCurLevelIndex;

    ASSERT_TRUE(game().PlaySolution());
    ASSERT_TRUE(game().StepUntil([&] { return game().IsOpen(UIPageId::Settle); }, 5));
    // Later levels, where some of these land, show a test interstitial over the settle page: it
    // is closed as a player would.
    ASSERT_TRUE(game().StepUntil(
        [&] {
            // Only a successful click on the next button ends the wait. Otherwise the comma
            // expression tries to close the interstitial, drops that result and yields false, so
            // the next round tries the next button again.
            return game().Click("Settle/content/nextLevelBtn").ok ||
                   (game().Click("AdsDummyCanvas/InterstitialPanel/panel/btnClose"), false);
        },
        10))
        << game().Click("Settle/content/nextLevelBtn").error;
    EXPECT_TRUE(game().StepUntil([&] { return game().IsOpen(UIPageId::Main); }, 5));
    EXPECT_EQ(game().Record().MaxCurLevelIndex, levelNumber + 1);
    auto saved = game().RecordFile();
    ASSERT_TRUE(saved) << "the record saved after the level loads again";
    // This bites for the coin cases: -2147483648, the text "5" and 1e400, which no double can
    // hold, must all end as a balance from 0 to 99999.
    EXPECT_GE(saved->CoinCount(), 0);
    EXPECT_LE(saved->CoinCount(), 99999);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileRecordTest,
    ::testing::Values(HostileRecord{"SpeedBelowOne", "SpeedUpScale", "-3"},
                      HostileRecord{"LevelFarBelowZero", "CurLevelIndex", "-2147483647"},
                      HostileRecord{"LevelAtTheIntLimit", "CurLevelIndex", "2147483647"},
                      HostileRecord{"LevelCountAtTheIntLimit", "MaxCurLevelIndex", "2147483647"},
                      HostileRecord{"LoginDaysAtTheIntLimit", "loginDayNum", "2147483647"},
                      HostileRecord{"WalletIndexAtTheTop", "nowWalletContentIndex", "2147483647"},
                      HostileRecord{"WalletIndexAtTheBottom", "nowWalletContentIndex",
                                    "-2147483648"},
                      HostileRecord{"CoinsAtTheBottom", "CoinCount", "-2147483648"},
                      HostileRecord{"CoinsAsText", "CoinCount", "\"5\""},
                      HostileRecord{"CoinsBeyondADouble", "CoinCount", "1e400"},
                      HostileRecord{"LevelAsText", "CurLevelIndex", "\"12\""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
