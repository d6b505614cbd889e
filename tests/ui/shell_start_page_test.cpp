// The start page on the real game scene: consent saved once at the first press, the record's
// level started, the launch logo taken down on the second frame, the pulse and the two links.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>
#include <optional>

#include "engine/platform_services.h"
#include "engine/ui/button.h"
#include "platform/build_settings.h"
#include "platform/host_activity.h"
#include "platform/recording_host_activity.h"
#include "platform/vexmora_xiaomi_handler.h"
#include "record/io_helper.h"
#include "support/level_loop_session.h"
#include "ui/shell/start_page.h"

namespace {

using decant::GameController;
using decant::UIController;
using decant::UIPageId;

class StartPageTest : public levelloop::LevelLoopTest {
protected:
    // Dereferences the look-up at once, so call it only after Boot has built the pages.
    decant::StartPage& page() { return *UIController::GetPage<decant::StartPage>(UIPageId::Start); }
    const std::string& file() { return decant::RecordManager::Instance().filename; }

    // Uses the inode number as the file's identity. It is empty when stat fails, for instance when
    // there is no file, so the tests assert on their first reading: two empty results would
    // compare equal and prove nothing.
    std::optional<ino_t> FileIdentity() {
        struct stat info {};
        if (stat(file().c_str(), &info) != 0)
            return std::nullopt;
        return info.st_ino;
    }

    // Presses start and notes which file the record was when the level began to start ("the
    // start button's own writes are done, the level's have not begun"). Every save replaces the
    // file, so a new identity means the button wrote it.
    std::optional<ino_t> PressStartAndNoteFileAtLevelStart() {
        std::optional<ino_t> atLevelStart;
        // Kept apart from atLevelStart, which may stay empty even after the message was seen if
        // the file cannot be read. It also makes the first matching message the one that counts.
        bool noted = false;
        int listener = engine::Log::AddListener(
            [&](const std::string& message, const std::string&, engine::LogType) {
                // Searching backwards from position 0 can match only at the start of the message,
                // so this is a prefix test.
                if (!noted && message.rfind("MaxCurLevelIndex ", 0) == 0) {
                    noted = true;
                    atLevelStart = FileIdentity();
                }
            });
        // A failed EXPECT lets the function run on, so the listener is still removed below. It
        // holds references to this function's locals and must not outlive the call.
        EXPECT_TRUE(Click("Start/startBtn"));
        engine::Log::RemoveListener(listener);
        EXPECT_TRUE(noted) << "the level started";
        return atLevelStart;
    }
};

TEST_F(StartPageTest, ANewPlayersConsentIsSavedAtTheFirstPressAndTheRecordsLevelStarts) {
    Boot();
    ASSERT_TRUE(UIController::IsOpened(UIPageId::Start));
    ASSERT_FALSE(record().PrivacyAgree);
    record().SetCurLevelIndex(3);
    // Read after the level index is set, so a save made by that call belongs to the baseline and
    // is not taken for the button's.
    const auto before = FileIdentity();
    ASSERT_TRUE(before);

    EXPECT_NE(PressStartAndNoteFileAtLevelStart(), before) << "the consent was written at once";
    // Reads the file again instead of asking record(), because the flag in memory would be set
    // even if nothing had been saved.
    EXPECT_TRUE(decant::IOHelper::GetData(file()).value().PrivacyAgree);
    EXPECT_FALSE(UIController::IsOpened(UIPageId::Start));
    EXPECT_TRUE(UIController::IsOpened(UIPageId::Main));
    EXPECT_EQ(GameController::CurLevelIndex(), 3);
}

TEST_F(StartPageTest, AReturningPlayersRecordIsNotWrittenByTheStartButton) {
    decant::RecordData returning;
    returning.PrivacyAgree = true;
    const std::string saved = (dataDir.path() / "Save" / "GameData.sav").string();
    // The folder and the file have to exist before Boot, which reads the record that the rest of
    // the test relies on.
    decant::IOHelper::CreateDirectory((dataDir.path() / "Save").string());
    ASSERT_TRUE(decant::IOHelper::SaveDataToPath(saved, returning));
    Boot();
    ASSERT_EQ(file(), saved);
    ASSERT_TRUE(record().PrivacyAgree) << "read back from the file";
    const auto before = FileIdentity();
    ASSERT_TRUE(before);

    // The same inode before the press and at the level's start means no save replaced the file in
    // between.
    EXPECT_EQ(PressStartAndNoteFileAtLevelStart(), before);
    EXPECT_TRUE(UIController::IsOpened(UIPageId::Main));
}

TEST_F(StartPageTest, TheLaunchLogoIsTakenDownOnceOnTheSecondFrame) {
    auto host = std::make_shared<decant::RecordingHostActivity>();
    // Installed before Boot, so a HideLogo call made while booting would also be recorded and fail
    // the first check.
    platform().hostActivity().Install(host);
    Boot();

    Step();
    EXPECT_TRUE(host->CallsTo("HideLogo").empty());
    EXPECT_FALSE(page().isLogoHide);
    Step();
    EXPECT_EQ(host->CallsTo("HideLogo").size(), 1u);
    EXPECT_TRUE(page().isLogoHide);
    EXPECT_TRUE(log.Contains("frame 2"));
    // Thirty more frames leave the count at one, which shows the call is not repeated each frame.
    StepFrames(30);
    EXPECT_EQ(host->CallsTo("HideLogo").size(), 1u);
}

TEST_F(StartPageTest, TheStartButtonPulsesBetweenOneAndOnePointFour) {
    Boot();
    engine::Button* start = page().startBtn;
    StepSeconds(decant::StartPage::kPulseHalfCycle);
    EXPECT_NEAR(start->localScale().x, decant::StartPage::kPulseScale, 0.02f);
    StepSeconds(decant::StartPage::kPulseHalfCycle);
    EXPECT_NEAR(start->localScale().x, 1.0f, 0.02f);
    // Two half cycles have passed, so five more make seven. An odd count ends at the large scale,
    // while a pulse that had stopped after one cycle would still be at 1.
    StepSeconds(decant::StartPage::kPulseHalfCycle * 5);
    EXPECT_NEAR(start->localScale().x, decant::StartPage::kPulseScale, 0.02f) << "endlessly";
}

TEST_F(StartPageTest, TheLinksOpenTheAgreementAndThePrivacyPolicyAndLeaveTheRecordAlone) {
    Boot();
    // The cast is to a reference, so it throws if the current services are of another kind.
    auto& services =
        dynamic_cast<engine::NullPlatformServices&>(engine::PlatformServices::Current());
    ASSERT_TRUE(Click("Start/userBtn"));
    ASSERT_TRUE(Click("Start/privacyBtn"));
    // Comparing the whole list checks the order and also that each press opened just one address.
    EXPECT_EQ(services.openedUrls,
              (std::vector<std::string>{decant::BuildSettings::UserAgreementUrl(),
                                        decant::BuildSettings::PrivacyPolicyUrl()}));
    EXPECT_TRUE(UIController::IsOpened(UIPageId::Start));
    EXPECT_FALSE(record().PrivacyAgree) << "reading the terms is not accepting them";
}

}  // namespace
