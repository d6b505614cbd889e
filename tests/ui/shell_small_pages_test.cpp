// The rate, protocol and splash pages: registered (or, the splash, not) and doing what their
// buttons and clocks say, though no flow of the game opens them.
#include <gtest/gtest.h>

#include "engine/platform_services.h"
#include "engine/scene.h"
#include "platform/build_settings.h"
#include "record/io_helper.h"
#include "support/level_loop_session.h"
#include "ui/shell/protocol_page.h"
#include "ui/shell/splash_page.h"

namespace {

using decant::UIController;
using decant::UIPageId;

// Booting leaves the start page open. Closing it here lets each test work with only the page it
// opens itself.
class ShellPagesTest : public levelloop::LevelLoopTest {
protected:
    void SetUp() override {
        LevelLoopTest::SetUp();
        Boot();
        UIController::Close(UIPageId::Start);
    }
    decant::RecordData SavedRecord() {
        // Comes from the save file, so it shows what was written to disk, whereas record() shows
        // the state in memory.
        return decant::IOHelper::GetData(decant::RecordManager::Instance().filename).value();
    }
    engine::NullPlatformServices& services() {
        return dynamic_cast<engine::NullPlatformServices&>(engine::PlatformServices::Current());
    }
};

TEST_F(ShellPagesTest, RatingGoesToTheStoreNotesItAndCloses) {
    UIController::Open(UIPageId::Rate);
    // Gives the page time to finish opening before its button is pressed.
    StepSeconds(0.6);
    ASSERT_TRUE(Click("Rate/panel/clickBtn"));
    EXPECT_TRUE(log.Contains("GotoMarket"));
    EXPECT_TRUE(SavedRecord().RatePageClicked);
    EXPECT_FALSE(UIController::IsOpened(UIPageId::Rate));
}

TEST_F(ShellPagesTest, LaterOnlyCloses) {
    UIController::Open(UIPageId::Rate);
    StepSeconds(0.6);
    ASSERT_TRUE(Click("Rate/panel/returnBtn"));
    EXPECT_FALSE(UIController::IsOpened(UIPageId::Rate));
    // Leaving the page must not count as having rated, so the mark in the record stays unset.
    EXPECT_FALSE(record().RatePageClicked);
    EXPECT_FALSE(log.Contains("GotoMarket"));
}

// The first refusal at 0 s would end the notice at 2 s, but the second at 1 s moves the end to 3
// s. The check at 2.5 s therefore still sees it, and the one at 3.1 s does not.
TEST_F(ShellPagesTest, ARefusalShowsTheNoticeForTwoSeconds) {
    UIController::Open(UIPageId::Protocal);
    auto* page = UIController::GetPage<decant::ProtocolPage>(UIPageId::Protocal);
    ASSERT_TRUE(Click("Protocal/panel/btnRefuse"));
    EXPECT_TRUE(page->info->activeSelf());
    StepSeconds(1.0);
    ASSERT_TRUE(Click("Protocal/panel/btnRefuse")) << "again: the notice's time starts over";
    StepSeconds(1.5);
    EXPECT_TRUE(page->info->activeSelf());
    EXPECT_FALSE(log.Contains("info invoke"));
    StepSeconds(0.6);
    EXPECT_FALSE(page->info->activeSelf());
    // One message for two presses: the second press replaces the first one's timer instead of
    // adding another.
    EXPECT_EQ(LogCount("info invoke"), 1);
    EXPECT_TRUE(UIController::IsOpened(UIPageId::Protocal)) << "refusing keeps the page";
}

TEST_F(ShellPagesTest, AgreeingRemovesThePageForGood) {
    UIController::Open(UIPageId::Protocal);
    ASSERT_TRUE(Click("Protocal/panel/btnProtocal"));
    ASSERT_TRUE(Click("Protocal/panel/btnPrivacy"));
    EXPECT_EQ(services().openedUrls,
              (std::vector<std::string>{decant::BuildSettings::UserAgreementUrl(),
                                        decant::BuildSettings::PrivacyPolicyUrl()}));

    ASSERT_TRUE(Click("Protocal/panel/btnAgree"));
    EXPECT_FALSE(UIController::IsOpened(UIPageId::Protocal));
    // Opened again at once, before the release delay has passed, so the refusal does not depend on
    // the object being gone already.
    UIController::Open(UIPageId::Protocal);
    EXPECT_FALSE(UIController::IsOpened(UIPageId::Protocal)) << "not opened again";
    // The extra 0.1 s carries the clock clearly past the delay instead of ending on its edge.
    StepSeconds(decant::ProtocolPage::kReleaseDelay + 0.1);
    EXPECT_EQ(UIController::GetPage(UIPageId::Protocal), nullptr) << "its object is released";
    // With the object released, opening must answer null and not build the page anew.
    EXPECT_EQ(UIController::Open(UIPageId::Protocal), nullptr);
}

TEST_F(ShellPagesTest, ASplashPlacedInTheSceneStartsTheRecordsLevelOnceItsTimeIsUp) {
    EXPECT_EQ(UIController::GetPage(UIPageId::Splash), nullptr) << "the controller has none";
    // Set before the splash runs out, since the level it starts is taken from the record.
    record().SetCurLevelIndex(4);
    // Added to the canvas by hand, because the controller has no splash page to open.
    auto* splash = canvas().AddChild<decant::SplashPage>();
    // The steps of 1.9 s and 0.2 s lie on either side of the splash's two seconds: nothing has
    // happened at 1.9 s, and the level is running at 2.1 s.
    StepSeconds(1.9);
    EXPECT_TRUE(splash->activeSelf());
    EXPECT_FALSE(UIController::IsOpened(UIPageId::Main));
    StepSeconds(0.2);
    EXPECT_FALSE(splash->activeSelf());
    EXPECT_TRUE(UIController::IsOpened(UIPageId::Main));
    EXPECT_EQ(decant::GameController::CurLevelIndex(), 4);

    // Shown again for longer than its full time. The count stays at 1, so a finished splash does
    // not restart a level in play.
    splash->SetActive(true);
    StepSeconds(3);
    EXPECT_EQ(LogCount("MaxCurLevelIndex "), 1) << "the level is started once";
}

}  // namespace
