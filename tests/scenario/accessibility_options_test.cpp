// The accessibility options: switched on the settings page's accessibility sheet, applied at
// once, kept in settings.json and read again at start-up; without a saved choice, the system's
// reduced-motion preference decides.
#include <gtest/gtest.h>

#include <string>

#include "board/bottles_manager.h"
#include "engine/accessibility.h"
#include "engine/file_io.h"
#include "engine/platform_services.h"
#include "engine/settings.h"
#include "engine/ui/canvas.h"
#include "flow/accessibility_settings.h"
#include "game_harness.h"

namespace {

using decant::BottlesManager;
using decant::UIPageId;
namespace accessibility = decant::accessibility;

// Root path of the sheet's widgets: SheetOpen looks it up as it stands, and the clicks below
// append a button's name to it.
constexpr const char* kSheet = "Info/trans/accessibilitySheet";

class AccessibilityOptionsTest : public scenario::ScenarioTest {
protected:
    // The fallback of -1 keeps "never saved" apart from a saved 0, which means the player turned
    // the option off. The last test depends on that difference.
    int Saved(const char* key) { return engine::Settings::GetInt(key, -1); }
    engine::ClickResult Click(const std::string& path) { return game().Click(path); }
    // A sheet that cannot be found counts as closed. Asking activeInHierarchy rather than the
    // sheet's own flag also makes it closed when a parent is hidden.
    bool SheetOpen() {
        auto* sheet = game().canvas().Find(kSheet);
        return sheet && sheet->activeInHierarchy();
    }
};

TEST_F(AccessibilityOptionsTest, SwitchedOnTheSheetAppliedAtOnceAndSaved) {
    // The three checks after booting fix the starting state, so the later ones prove that the
    // clicks changed something.
    Boot();
    EXPECT_FALSE(BottlesManager::Instance().ColorSymbols());
    EXPECT_FALSE(engine::Accessibility::ReducedMotion());
    EXPECT_EQ(engine::Accessibility::TextScale(), 1);

    ASSERT_TRUE(Click("Start/startBtn"));
    game().StepSeconds(1.5);
    ASSERT_TRUE(Click("Main/btnSetting"));
    game().StepSeconds(0.6);
    ASSERT_TRUE(game().IsOpen(UIPageId::Info));
    EXPECT_FALSE(SheetOpen());
    ASSERT_TRUE(Click("Info/trans/accessibility/row"));
    ASSERT_TRUE(SheetOpen());
    // The same button is clicked again at the end with the sheet closed and must then work, which
    // shows that the sheet alone was stopping the tap here.
    EXPECT_FALSE(Click("Info/trans/quickTapsBtn")) << "the sheet covers the panel";

    ASSERT_TRUE(Click(std::string(kSheet) + "/colorSymbolsBtn"));
    EXPECT_TRUE(BottlesManager::Instance().ColorSymbols());
    EXPECT_EQ(Saved(accessibility::kColorSymbolsKey), 1);
    ASSERT_TRUE(Click(std::string(kSheet) + "/reducedMotionBtn"));
    EXPECT_TRUE(engine::Accessibility::ReducedMotion());
    EXPECT_EQ(Saved(accessibility::kReducedMotionKey), 1);
    ASSERT_TRUE(Click(std::string(kSheet) + "/textLargeBtn"));
    EXPECT_FLOAT_EQ(engine::Accessibility::TextScale(), engine::Accessibility::kLargeTextScale);
    EXPECT_EQ(Saved(accessibility::kLargeTextKey), 1);

    // Text size has one button per choice, while the symbols button below is a toggle whose second
    // press turns it off. Going back to normal saves 0 and does not remove the key.
    ASSERT_TRUE(Click(std::string(kSheet) + "/textNormalBtn"));
    EXPECT_EQ(engine::Accessibility::TextScale(), 1);
    EXPECT_EQ(Saved(accessibility::kLargeTextKey), 0);
    ASSERT_TRUE(Click(std::string(kSheet) + "/colorSymbolsBtn"));
    EXPECT_FALSE(BottlesManager::Instance().ColorSymbols());
    EXPECT_EQ(Saved(accessibility::kColorSymbolsKey), 0);

    ASSERT_TRUE(Click(std::string(kSheet) + "/closeBtn"));
    EXPECT_FALSE(SheetOpen());
    EXPECT_TRUE(Click("Info/trans/quickTapsBtn")) << "the panel takes taps again";
}

TEST_F(AccessibilityOptionsTest, TheSavedChoicesAreReadAtStartUp) {
    // The file has to be in place before Boot, because the choices are read while the game starts.
    ASSERT_TRUE(
        engine::WriteFileAtomically(dataDir.path() / "settings.json",
                                    R"({"colorSymbols": 1, "reducedMotion": 1, "largeText": 1})"));
    Boot();
    EXPECT_TRUE(BottlesManager::Instance().ColorSymbols());
    EXPECT_TRUE(engine::Accessibility::ReducedMotion());
    EXPECT_FLOAT_EQ(engine::Accessibility::TextScale(), engine::Accessibility::kLargeTextScale);
}

TEST_F(AccessibilityOptionsTest, TheSystemsReducedMotionIsTheDefaultUntilThePlayerChooses) {
    Boot();
    // The headless services expose the system preference as a plain field, so the test can set it
    // without a real system.
    auto* services =
        dynamic_cast<engine::NullPlatformServices*>(&engine::PlatformServices::Current());
    ASSERT_NE(services, nullptr);
    services->prefersReducedMotion = true;
    // Boot ran before the preference was set, so the start-up step is run again by hand.
    accessibility::ApplyAtStart();
    EXPECT_TRUE(engine::Accessibility::ReducedMotion());
    EXPECT_EQ(Saved(accessibility::kReducedMotionKey), -1) << "a default is not a choice";
    // The system still prefers reduced motion at this point. Only the saved choice can make the
    // second ApplyAtStart leave it off.
    accessibility::SetReducedMotion(false);
    accessibility::ApplyAtStart();
    EXPECT_FALSE(engine::Accessibility::ReducedMotion()) << "the player's choice wins";
}

}  // namespace
