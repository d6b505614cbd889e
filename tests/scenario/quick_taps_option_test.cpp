// The "Quick taps" option: on for a new player, off for one who has won levels with exact taps,
// switched on the settings page, saved in settings.json, and fixed for a run by its options.
#include <gtest/gtest.h>

#include <string>

#include "board/bottles_manager.h"
#include "engine/file_io.h"
#include "engine/settings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "flow/quick_taps_setting.h"
#include "game_harness.h"
#include "record/io_helper.h"
#include "ui/ui_style.h"

namespace {

using decant::BottlesManager;
using decant::UIPageId;

// Checks the default that the quick-taps option takes at boot and the way the settings page flips
// it. One test boots with no record of its own and clicks through to the switch; the other first
// writes an encrypted record at a given level. The option is read from BottlesManager and from the
// stored setting, so that the two cannot drift apart.
constexpr const char* kSwitchRow = "Info/trans/quickTapsBtn";

class QuickTapsOptionTest : public scenario::ScenarioTest {
protected:
    // Has to run before Boot(), since the default is settled while the game starts.
    void WriteRecordAtLevel(int levelIndex) {
        const std::string json =
            "{\"PrivacyAgree\":true,\"MaxCurLevelIndex\":" + std::to_string(levelIndex) +
            ",\"CurLevelIndex\":" + std::to_string(levelIndex) + "}";
        ASSERT_TRUE(engine::WriteFileAtomically(
            dataDir.path() / "Save" / "GameData.sav",
            decant::IOHelper::RijndaelEncrypt(json, decant::IOHelper::KEY)));
    }
    // The fallback of -1 tells a setting that was never stored from a stored 0 (off) or 1 (on).
    int Saved() { return engine::Settings::GetInt(decant::quick_taps::kSettingKey, -1); }
    engine::Color SwitchColour() {
        auto* track = game().canvas().FindAs<engine::Image>(std::string(kSwitchRow) + "/switch");
        EXPECT_NE(track, nullptr);
        // A missing switch has already failed the test above; the clear colour avoids a null
        // dereference.
        return track ? track->color() : engine::Color::Clear();
    }
};

TEST_F(QuickTapsOptionTest, OnForANewPlayerAndSwitchedOnTheSettingsPage) {
    Boot();
    EXPECT_TRUE(BottlesManager::Instance().QuickTaps());
    EXPECT_EQ(Saved(), 1) << "decided once and kept";

    ASSERT_TRUE(game().Click("Start/startBtn"));
    game().StepSeconds(1.5);
    ASSERT_TRUE(game().Click("Main/btnSetting"));
    game().StepSeconds(0.6);
    ASSERT_TRUE(game().IsOpen(UIPageId::Info));
    EXPECT_EQ(SwitchColour(), decant::ui_style::kPrimary);
    // Clicked twice in this test, so both directions are checked and the option ends as it began.
    ASSERT_TRUE(game().Click(kSwitchRow));
    EXPECT_FALSE(BottlesManager::Instance().QuickTaps());
    EXPECT_EQ(Saved(), 0);
    EXPECT_NE(SwitchColour(), decant::ui_style::kPrimary);
    ASSERT_TRUE(game().Click(kSwitchRow));
    EXPECT_TRUE(BottlesManager::Instance().QuickTaps());
    EXPECT_EQ(Saved(), 1);
}

TEST_F(QuickTapsOptionTest, OffForAPlayerWhoLearntTheExactTaps) {
    WriteRecordAtLevel(6);
    Boot();
    EXPECT_FALSE(BottlesManager::Instance().QuickTaps());
    EXPECT_EQ(Saved(), 0);
}

}  // namespace
