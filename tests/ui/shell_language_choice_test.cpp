// The settings page's language choice on the real game scene: the row names the current language
// in its own words, the list marks it, a pick switches every label at once and is kept for the
// next start, where the system language no longer decides; --lang still wins for its run.
#include <gtest/gtest.h>

#include "engine/platform_services.h"
#include "engine/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "support/level_loop_session.h"
#include "ui/language_list.h"
#include "ui/language_preference.h"
#include "ui/loc.h"
#include "ui/shell/info_page.h"
#include "ui/shell/language_choice.h"

namespace {

using decant::Loc;
using decant::UIController;
using decant::UIPageId;

constexpr const char* kRow = "Info/trans/language/row";
constexpr const char* kOptions = "Info/trans/language/list/options/";

class LanguageChoiceTest : public levelloop::LevelLoopTest {
protected:
    decant::LanguageChoice& choice() {
        return *UIController::GetPage<decant::InfoPage>(UIPageId::Info)->language;
    }
    std::string Title() { return Find<engine::Text>("Info/trans/title")->text(); }
    void OpenSettings() {
        UIController::Open(UIPageId::Info);
        StepSeconds(0.6);
    }
    // The index of `code` in the list.
    static std::string OptionOf(const std::string& code) {
        const auto& languages = Loc::Languages().Languages;
        for (size_t i = 0; i < languages.size(); ++i)
            if (languages[i].Code == code)
                return kOptions + std::to_string(i);
        return "none";
    }
};

TEST_F(LanguageChoiceTest, APickSwitchesThePagesAndIsKeptForTheNextStart) {
    Boot();
    PlayLevel(0);
    OpenSettings();
    EXPECT_EQ(choice().currentName->text(), "English");
    EXPECT_EQ(Title(), "Settings");
    EXPECT_FALSE(choice().listOpen());

    ASSERT_TRUE(Click(kRow));
    ASSERT_TRUE(choice().listOpen());
    // The policy link's centre lies between the two columns of names: only the list's ground
    // keeps the tap from the panel beneath.
    EXPECT_FALSE(Click("Info/trans/userProtocol")) << "the list covers the panel";
    ASSERT_TRUE(Click(OptionOf("ja")));
    EXPECT_FALSE(choice().listOpen()) << "a pick closes the list";
    EXPECT_EQ(Loc::CurrentLanguage(), "ja");
    EXPECT_EQ(choice().currentName->text(), "日本語");
    EXPECT_EQ(Title(), "設定") << "the open page follows at once";
    EXPECT_EQ(engine::Settings::GetString(decant::language_preference::kSettingKey), "ja");

    // The list shows which language is current.
    ASSERT_TRUE(Click(kRow));
    const auto& options = choice().options;
    for (size_t i = 0; i < options.size(); ++i)
        EXPECT_EQ(options[i]->Find("check")->activeSelf(),
                  Loc::Languages().Languages[i].Code == "ja")
            << i;
    // Closing the settings with the list open: the next opening shows the panel.
    UIController::Close(UIPageId::Info);
    Step();
    OpenSettings();
    EXPECT_FALSE(choice().listOpen());

    // The next start, on a phone set to Spanish: the pick still holds.
    context.reset();
    Loc::Reset();
    engine::Settings::Reload();
    testsupport::InstallNullServices("es-ES");
    Boot();
    EXPECT_EQ(Loc::CurrentLanguage(), "ja");
}

TEST_F(LanguageChoiceTest, TheCommandLinesLanguageWinsForItsRunOnly) {
    engine::Settings::SetString(decant::language_preference::kSettingKey, "ko");
    decant::GameContextOptions options;
    options.language = "fr";
    context = std::make_unique<decant::GameContext>(options);
    EXPECT_EQ(Loc::CurrentLanguage(), "fr");
    EXPECT_EQ(engine::Settings::GetString(decant::language_preference::kSettingKey), "ko")
        << "an override is not a choice";
    context.reset();
    Loc::Reset();
    Boot();
    EXPECT_EQ(Loc::CurrentLanguage(), "ko");
}

}  // namespace
