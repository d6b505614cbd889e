// Which language the game starts in, the player's choice kept in settings.json, and the number
// and date forms of the languages.
#include "ui/language_preference.h"

#include <gtest/gtest.h>

#include "engine/assets.h"
#include "engine/settings.h"
#include "ui/language_list.h"
#include "ui/loc.h"
#include "ui/wallet/tier_ladder.h"
#include "ui_fixture.h"

namespace {

using decant::Loc;
namespace preference = decant::language_preference;

// Follows a language from its source to the screen: a system tag or a saved code goes through
// ApplyAtStart or Choose into Loc, whose current language then decides how numbers and dates are
// written. Loc and engine::Settings are reached through static calls and keep state between steps,
// so the cases set the language, and where it matters the settings, before they check anything.
// The last test needs no page fixture: it feeds broken lists straight to ReadLanguageList and
// checks the error's file and JSON path.
class LanguagePreferenceTest : public uitest::PageLayerTest {};

TEST_F(LanguagePreferenceTest, TheSystemChoosesUnlessThePlayerHasChosen) {
    struct Case {
        const char* system;
        const char* saved;  // "" for none
        const char* expected;
    } cases[] = {
        {"es-MX", "", "es"},
        {"zh-HK", "", "zh-Hant"},
        {"it-IT", "", "en"},  // none of ours: English, whatever was current before
        {"", "", "en"},
        {"ja-JP", "de", "de"},
        {"it-IT", "pt-BR", "pt-BR"},
        {"ko-KR", "xx", "ko"},  // a saved code that is not ours is passed over
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.system << " / " << c.saved);
        // No row expects Russian, so a match proves that ApplyAtStart set the language itself. For
        // "it-IT" with nothing saved, the result has to move from ru to en rather than stay where
        // it was.
        Loc::ChangeLanguageTo("ru");
        engine::Settings::DeleteAll();
        // An empty string means the key is not written at all, which is a different state from a
        // saved empty value.
        if (*c.saved)
            engine::Settings::SetString(preference::kSettingKey, c.saved);
        preference::ApplyAtStart(c.system);
        EXPECT_EQ(Loc::CurrentLanguage(), c.expected);
    }
}

TEST_F(LanguagePreferenceTest, AChoiceSwitchesAtOnceAndOutlivesTheRun) {
    // The revision is compared only for a difference, so the test does not depend on how far a
    // switch moves it.
    const int before = Loc::Revision();
    preference::Choose("tr");
    EXPECT_EQ(Loc::CurrentLanguage(), "tr");
    EXPECT_NE(Loc::Revision(), before) << "labels refresh";
    EXPECT_EQ(Loc::Term("idt_Settings"), "Ayarlar");

    engine::Settings::Reload();  // as the next run reads the file
    EXPECT_EQ(engine::Settings::GetString(preference::kSettingKey), "tr");
    Loc::Reset();
    // "en-US" alone would give en, so ending in tr after the reset shows that the reloaded setting
    // wins over the system's language.
    preference::ApplyAtStart("en-US");
    EXPECT_EQ(Loc::CurrentLanguage(), "tr");

    // A code shaped like a path must neither change the language nor overwrite the saved choice,
    // so both are checked after it.
    preference::Choose("../en");
    EXPECT_EQ(Loc::CurrentLanguage(), "tr") << "not a language: nothing changes";
    EXPECT_EQ(engine::Settings::GetString(preference::kSettingKey), "tr");
}

// The game's numbers as each language writes them: coin counts, the wallet's amounts and
// progress, and the withdrawal record's dates.
TEST_F(LanguagePreferenceTest, NumbersAndDatesTakeEachLanguagesForm) {
    struct Case {
        const char* language;
        const char* coins;    // 1234 and 12345
        const char* amount;   // 1234.5
        const char* percent;  // 75 %
        const char* date;     // 2026-03-07 09:05:33
    } cases[] = {
        {"en", "1,234 12,345", "1,234.5", "75%", "7 Mar 2026, 09:05"},
        {"zh-Hans", "1,234 12,345", "1,234.5", "75%", "2026-03-07 09:05"},
        {"zh-Hant", "1,234 12,345", "1,234.5", "75%", "2026/03/07 09:05"},
        {"es", "1234 12.345", "1234,5", "75\u00a0%", "07/03/2026 09:05"},
        {"pt-BR", "1.234 12.345", "1.234,5", "75%", "07/03/2026 09:05"},
        {"fr", "1\u00a0234 12\u00a0345", "1\u00a0234,5", "75\u00a0%", "07/03/2026 09:05"},
        {"de", "1.234 12.345", "1.234,5", "75\u00a0%", "07.03.2026 09:05"},
        {"ru", "1\u00a0234 12\u00a0345", "1\u00a0234,5", "75\u00a0%", "07.03.2026 09:05"},
        {"ja", "1,234 12,345", "1,234.5", "75%", "2026/03/07 09:05"},
        {"ko", "1,234 12,345", "1,234.5", "75%", "2026. 3. 7. 09:05"},
        {"id", "1.234 12.345", "1.234,5", "75%", "07/03/2026 09.05"},
        {"tr", "1.234 12.345", "1.234,5", "%75", "07.03.2026 09:05"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        Loc::ChangeLanguageTo(c.language);
        // Stops here if the switch did not happen, since the checks below would otherwise compare
        // another language's forms.
        ASSERT_EQ(Loc::CurrentLanguage(), c.language);
        EXPECT_EQ(Loc::CountText(1234) + " " + Loc::CountText(12345), c.coins);
        EXPECT_EQ(decant::AmountText(1234.5), c.amount);
        // TierCashText takes hundredths: 123450 stands for 1234.50 and must read the same as
        // AmountText(1234.5).
        EXPECT_EQ(decant::TierCashText(123450), c.amount);
        // The fraction is cut, not rounded: 0.756 is 75.6 percent and shows as 75, where rounding
        // would give 76.
        EXPECT_EQ(decant::PercentText(0.756f), c.percent);
        const decant::LanguageInfo& info = Loc::CurrentLanguageInfo();
        // The date may be joined to the time by a space or a "T", and the seconds may be absent;
        // both inputs give the same text, which ends at the minutes.
        EXPECT_EQ(info.DateText("2026-03-07 09:05:33"), c.date);
        EXPECT_EQ(info.DateText("2026-03-07T09:05"), c.date);
    }
    // Small and negative numbers; a time the service words otherwise is kept.
    Loc::ChangeLanguageTo("de");
    EXPECT_EQ(decant::AmountText(2), "2");
    EXPECT_EQ(decant::AmountText(0.3), "0,3");
    EXPECT_EQ(Loc::CountText(999), "999");
    EXPECT_EQ(Loc::CountText(-1234567), "-1.234.567");
    // Text that does not fit the expected form comes back unchanged: empty, plain words, month 13,
    // a date without a time, or the day first.
    for (const char* kept : {"", "yesterday", "2026-13-07 09:05", "2026-03-07", "07.03.2026 09:05"})
        EXPECT_EQ(Loc::CurrentLanguageInfo().DateText(kept), kept);
}

TEST(LanguageList, AMalformedListNamesTheFileAndThePath) {
    // The path is a JSON pointer with indices from zero. When two entries share the code "en", the
    // second one is blamed, so the path is /Languages/1/Code.
    struct Case {
        const char* json;
        const char* path;
    } cases[] = {
        {R"({"Languages": []})", "/Languages"},
        {R"({"Languages": [{"Name": "English"}]})", "/Languages/0/Code"},
        {R"({"Languages": [{"Code": "en", "Name": "English", "Percent": "%"}]})",
         "/Languages/0/Percent"},
        {R"({"Languages": [{"Code": "../x", "Name": "X"}]})", "/Languages/0/Code"},
        {R"({"Languages": [{"Code": "en", "Name": "A"}, {"Code": "en", "Name": "B"}]})",
         "/Languages/1/Code"},
        {R"({"Languages": [{"Code": "en", "Name": "E", "Months": ["Jan"]}]})",
         "/Languages/0/Months"},
        {R"({"Languages": [{"Code": "en", "Name": "E", "Tags": "en"}]})", "/Languages/0/Tags"},
        {R"({"Default": "fr", "Languages": [{"Code": "en", "Name": "E"}]})", "/Default"},
        {R"({"Languages": [{"Code": "en", "Name": "E", "GroupFrom": 1}]})",
         "/Languages/0/GroupFrom"},
        {R"({"Languages": [{"Code": "en", "Name": "E", "Group": 3}]})", "/Languages/0/Group"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            decant::ReadLanguageList(c.json, "i18n/languages.json");
            // Reached only when no error was thrown. ADD_FAILURE records it and lets the loop go
            // on, where FAIL would return and skip the remaining cases.
            ADD_FAILURE() << "accepted";
        } catch (const engine::AssetError& e) {
            EXPECT_EQ(e.file(), "i18n/languages.json");
            EXPECT_EQ(e.jsonPath(), c.path);
        }
    }
}

}  // namespace
