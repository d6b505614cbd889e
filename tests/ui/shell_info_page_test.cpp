// The settings page on the real game scene: the speed switch and its marker, the sound button's
// two pictures, the banner hidden while open and back only from level index 2, the interstitial,
// real-time animations, the policy links and the version from the build.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "engine/platform_services.h"
#include "engine/settings.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/version.h"
#include "platform/build_settings.h"
#include "record/io_helper.h"
#include "record/time_controller.h"
#include "support/level_loop_session.h"
#include "ui/loc_text.h"
#include "ui/shell/info_page.h"
#include "ui/shell/shell_style.h"

namespace {

using decant::InfoPage;
using decant::UIController;
using decant::UIPageId;

// Click finds a control by its node path. The speed switch lives under the node name shopBtn, so
// kSpeed and page().shopBtn lead to the same button.
constexpr const char* kClose = "Info/trans/closeBtn";
constexpr const char* kSpeed = "Info/trans/shopBtn";
constexpr const char* kSound = "Info/trans/soundBtn";

class InfoPageTest : public levelloop::LevelLoopTest {
protected:
    // The page object exists whether or not the page is open: tests take it before the first
    // opening and read its alpha after the closing. The result of GetPage is dereferenced
    // unchecked, so a scene must be up first.
    InfoPage& page() { return *UIController::GetPage<InfoPage>(UIPageId::Info); }
    // The marker is found by position, as the second child of the button, so a new child placed
    // before it would make this read the wrong node.
    bool MarkerShown() { return page().shopBtn->child(1)->activeSelf(); }

    // The 0.6 s let the opening animations run before a caller clicks or reads. A test that needs
    // the very first state calls UIController::Open itself.
    void Open() {
        UIController::Open(UIPageId::Info);
        StepSeconds(0.6);
    }
    // The close button, then the shrinking.
    void CloseByButton() {
        // A failed ASSERT leaves only this helper. The calling test goes on and is still reported
        // as failed.
        ASSERT_TRUE(Click(kClose));
        StepSeconds(0.4);
        ASSERT_FALSE(UIController::IsOpened(UIPageId::Info));
    }
};

// One run of the speed switch: the factor in the record before the opening, how often the switch
// is pressed, and the factor that must result.
struct SpeedCase {
    int stored;
    int presses;
    int expected;

    // GoogleTest prints the parameter through this operator, so a failure names the case in words
    // instead of raw bytes.
    friend std::ostream& operator<<(std::ostream& out, const SpeedCase& c) {
        return out << "stored " << c.stored << ", " << c.presses << " presses";
    }
};

class InfoPageSpeedTest : public InfoPageTest, public ::testing::WithParamInterface<SpeedCase> {};

// A press looks only at whether the factor is odd. From 1 or 3 it goes to 2, from 2 or 0 to 1, so
// two presses from 1 give 2 and then 1 again.
TEST_P(InfoPageSpeedTest, OddFactorsGoToDoubleSpeedAndEvenOnesToNormal) {
    const SpeedCase c = GetParam();
    Boot();
    PlayLevel(0);
    // Set before the opening, because the opening reads the factor to place the marker.
    record().SpeedUpScale = c.stored;
    Open();
    // At the opening, anything but 1 shows the marker, so stored 3 and stored 0 both show it.
    // After a press the factor is 1 or 2, and the check below compares with 2.
    EXPECT_EQ(MarkerShown(), c.stored != 1) << "the opening shows the stored factor";

    for (int i = 0; i < c.presses; ++i)
        ASSERT_TRUE(Click(kSpeed));
    EXPECT_EQ(record().SpeedUpScale, c.expected);
    // Reads the save file back. The check above sees only the record in memory and would pass
    // without a save.
    EXPECT_EQ(decant::IOHelper::GetData(decant::RecordManager::Instance().filename)->SpeedUpScale,
              c.expected)
        << "saved";
    // The factor must act at once, while the page is still open, and not only after the closing.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), float(c.expected));
    EXPECT_EQ(MarkerShown(), c.expected == 2);
    EXPECT_EQ(page().textSpeedUp->term(), c.expected == 2 ? "Speed2" : "Speed1");
    EXPECT_TRUE(log.Contains("Time.timeScale " + std::to_string(c.expected)));
}

// Factors 3 and 0 are not ones a press leads to. They check that an unusual stored value comes
// back to 1 or 2 with a single press.
INSTANTIATE_TEST_SUITE_P(Presses, InfoPageSpeedTest,
                         ::testing::Values(SpeedCase{1, 1, 2}, SpeedCase{1, 2, 1},
                                           SpeedCase{3, 1, 2}, SpeedCase{2, 1, 1},
                                           SpeedCase{0, 1, 1}),
                         [](const ::testing::TestParamInfo<SpeedCase>& info) {
                             // Test names may hold only letters, digits and underscores and must
                             // differ within the suite, hence a form such as Stored1Pressed2
                             // instead of the text printed above.
                             return "Stored" + std::to_string(info.param.stored) + "Pressed" +
                                    std::to_string(info.param.presses);
                         });

struct BannerCase {
    int levelIndex;
    bool shownAgain;

    friend std::ostream& operator<<(std::ostream& out, const BannerCase& c) {
        return out << "level index " << c.levelIndex;
    }
};

class InfoPageBannerTest : public InfoPageTest, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(InfoPageBannerTest, TheBannerHidesWhileOpenAndReturnsOnlyFromLevelIndexTwo) {
    Boot();
    PlayLevel(GetParam().levelIndex);
    // Drops what booting and starting the level logged, so the counts below cover only one opening
    // and one closing.
    log.Clear();
    Open();
    EXPECT_EQ(LogCount("HideBanner"), 1);
    CloseByButton();
    // The two spaces matter: the empty scene id stands between them, and a pattern with one space
    // would not match.
    EXPECT_EQ(LogCount("ShowBanner  Bottom"), GetParam().shownAgain ? 1 : 0)
        << "shown again with an empty scene id at the bottom";
}

// Indices 1 and 2 lie on either side of the limit, while 0 and 7 show that the answer holds
// further away from it.
INSTANTIATE_TEST_SUITE_P(Levels, InfoPageBannerTest,
                         ::testing::Values(BannerCase{0, false}, BannerCase{1, false},
                                           BannerCase{2, true}, BannerCase{7, true}),
                         [](const ::testing::TestParamInfo<BannerCase>& info) {
                             return "LevelIndex" + std::to_string(info.param.levelIndex);
                         });

TEST_F(InfoPageTest, AReadyInterstitialIsShownAtTheOpeningAndNoneWhenNotReady) {
    Boot();
    PlayLevel(0);
    // Waited out first, so that the zero below comes from readiness and not from adverts following
    // too closely.
    WaitOutAdvertSpacing();
    Open();
    EXPECT_EQ(LogCount("ShowInterstitial"), 0) << "the test adverts answer not ready";
    CloseByButton();

    // Readiness is what changes between the two openings. The log is not cleared, so a count of 1
    // covers both and also shows that the first added nothing.
    decant::AdsDummyHandler::SetReadiness(decant::AdsReadiness::Always);
    Open();
    EXPECT_EQ(LogCount("ShowInterstitial In_Level"), 1);
}

TEST_F(InfoPageTest, ItOpensAndClosesInRealTimeWhileTheGameIsFrozen) {
    Boot();
    PlayLevel(0);
    // Game time stands still from here on. Animations driven by it would stay at scale 0 and alpha
    // 0, and the checks after the steps would fail.
    decant::TimeController::PauseGame();
    // The Open helper is not used because its 0.6 s would skip the starting state checked next.
    UIController::Open(UIPageId::Info);
    EXPECT_FLOAT_EQ(page().trans->localScale().x, 0);
    EXPECT_FLOAT_EQ(page().canvasGroup->alpha(), 0);
    StepSeconds(InfoPage::kScaleSeconds);
    EXPECT_NEAR(page().trans->localScale().x, 1, 1e-4);
    EXPECT_LT(page().canvasGroup->alpha(), 1) << "the fade takes longer than the scale";
    // Steps only the rest of the fade: together with the step before, exactly kFadeInSeconds have
    // passed.
    StepSeconds(InfoPage::kFadeInSeconds - InfoPage::kScaleSeconds);
    EXPECT_NEAR(page().canvasGroup->alpha(), 1, 1e-4);

    ASSERT_TRUE(Click(kClose));
    // The button still takes the press during the shrinking, but the page must close on the first
    // press's schedule, one kScaleSeconds later.
    ASSERT_TRUE(Click(kClose)) << "a second press while it shrinks";
    StepSeconds(InfoPage::kScaleSeconds);
    EXPECT_FALSE(UIController::IsOpened(UIPageId::Info));
    EXPECT_NEAR(page().canvasGroup->alpha(), 0, 1e-4);
    EXPECT_EQ(LogCount("HideBanner"), 1);
}

TEST_F(InfoPageTest, WithoutTheAtlasPicturesTheSoundButtonShowsItsStateInGlyphs) {
    Boot();
    PlayLevel(0);
    Open();
    // Both nodes are looked up once and read again after each press, so a press has to change them
    // in place and not rebuild them.
    auto* icon = page().soundImage->FindAs<engine::Text>("icon");
    auto* mute = page().soundImage->Find("muteMark");
    EXPECT_EQ(icon->text(), engine::Text::Icon(decant::shell_style::icon::kVolumeUp));
    EXPECT_FALSE(mute->activeSelf());

    ASSERT_TRUE(Click(kSound));
    // The fallback of 1 makes this strict: a missing key would read as 1, so 0 proves that the
    // press stored the setting.
    EXPECT_EQ(engine::Settings::GetInt("sound", 1), 0);
    EXPECT_EQ(icon->text(), engine::Text::Icon(decant::shell_style::icon::kVolumeOff));
    EXPECT_TRUE(mute->activeSelf());
    ASSERT_TRUE(Click(kSound));
    EXPECT_EQ(engine::Settings::GetInt("sound", 1), 1);
    EXPECT_FALSE(mute->activeSelf());
}

// A picture the atlas hands out.
class FakeTexture : public engine::Texture {
public:
    // The size is arbitrary. The test compares which texture object is shown, never its content.
    int width() const override { return 64; }
    int height() const override { return 64; }
};

TEST_F(InfoPageTest, TheSoundButtonShowsTheSoundOnAndSoundOffPictures) {
    auto on = std::make_shared<FakeTexture>();
    auto off = std::make_shared<FakeTexture>();
    decant::GameContextOptions options;
    // The loader holds shared copies of both textures, so they live as long as it does. Other
    // names give null, and those images have no picture.
    options.spriteLoader = [on, off](const std::string& name) -> engine::TextureRef {
        return name == "ui_sound_on" ? on : name == "ui_sound_off" ? off : nullptr;
    };
    // Takes the place of Boot here, because the sprite loader has to be handed over when the
    // context is made.
    context = std::make_unique<decant::GameContext>(options);
    // Works on a copy of the definitions and hands the whole back, so the entries other than the
    // two sound names keep their values.
    decant::UIDefine define = UIController::UIDefine();
    define.soundOn = "ui_sound_on";
    define.soundOff = "ui_sound_off";
    UIController::SetUIDefine(define);

    engine::Settings::SetInt("sound", 0);
    Open();
    EXPECT_EQ(page().soundImage->sprite(), off) << "the opening shows the stored state";
    // With a picture to show, the glyph child is hidden, or both would be drawn on the same
    // button.
    EXPECT_FALSE(page().soundImage->Find("icon")->activeSelf());
    ASSERT_TRUE(Click(kSound));
    EXPECT_EQ(page().soundImage->sprite(), on);
    ASSERT_TRUE(Click(kSound));
    EXPECT_EQ(page().soundImage->sprite(), off);
}

TEST_F(InfoPageTest, WithoutImageFilesTheSoundPicturesAreTheGlyphsUIDefineNames) {
    Boot();
    PlayLevel(0);
    decant::UIDefine define = UIController::UIDefine();
    EXPECT_EQ(define.soundOn, "glyph_volume_up") << "the shipped asset";
    // Names with the glyph_ prefix lead to font glyphs: glyph_music is expected as 0xF001 and
    // glyph_volume_down as 0xF027. Both differ from the shipped pair, so a page that ignored the
    // definitions would fail.
    define.soundOn = "glyph_music";
    define.soundOff = "glyph_volume_down";
    UIController::SetUIDefine(define);
    auto* icon = page().soundImage->FindAs<engine::Text>("icon");

    engine::Settings::SetInt("sound", 1);
    Open();
    EXPECT_EQ(icon->text(), engine::Text::Icon(0xF001));
    ASSERT_TRUE(Click(kSound));
    EXPECT_EQ(icon->text(), engine::Text::Icon(0xF027));
    // The mute mark follows the sound state, not the glyph, so it appears with a replaced glyph
    // too.
    EXPECT_TRUE(page().soundImage->Find("muteMark")->activeSelf());
}

TEST_F(InfoPageTest, TheLinksOpenThePolicyPagesAndTheVersionComesFromTheBuild) {
    Boot();
    PlayLevel(0);
    // Switched on by hand first. Otherwise the node might be hidden already, and the check after
    // the opening would prove nothing.
    page().kefuInfo->SetActive(true);
    Open();
    EXPECT_FALSE(page().kefuInfo->activeSelf()) << "hidden at every opening";
    EXPECT_EQ(page().versionCode->text(), engine::kAppVersion);

    ASSERT_TRUE(Click("Info/trans/userProtocol"));
    ASSERT_TRUE(Click("Info/trans/privacyPolicy"));
    // A cast to a reference throws std::bad_cast if other services are installed, so the test
    // fails here instead of reading a wrong object.
    auto& services =
        dynamic_cast<engine::NullPlatformServices&>(engine::PlatformServices::Current());
    // Comparing whole vectors checks the order and the number as well: the agreement first, then
    // the policy, and no third address.
    EXPECT_EQ(services.openedUrls,
              (std::vector<std::string>{decant::BuildSettings::UserAgreementUrl(),
                                        decant::BuildSettings::PrivacyPolicyUrl()}));
    EXPECT_TRUE(UIController::IsOpened(UIPageId::Info));
}

}  // namespace
