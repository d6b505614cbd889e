// Translations: look-ups, placeholders, the language choice and the shipped term files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/assets.h"
#include "engine/paths.h"
#include "support/board_assets.h"
#include "support/temp_dir.h"
#include "ui/loc.h"
#include "ui/loc_text.h"
#include "ui_fixture.h"

namespace {

using decant::Loc;

// Runs Loc against a temporary asset folder holding two tiny term files and a copy of the shipped
// languages.json, so the texts are fixed by the test while the language table is the real one.
// SetUp points engine::Paths at that folder before a test looks anything up; the tests then switch
// languages, read terms and check the result together with the log lines. The template tests cover
// two ways of filling placeholders: GetModelText with typed arguments, and
// GetModelTextMultiReplace with a list of strings.
class LocTest : public uitest::PageLayerTest {
protected:
    void SetUp() override {
        PageLayerTest::SetUp();
        engine::Paths::SetAssetFolder(assets.path());
        Write("en.json", R"({"hello": "Hello", "pair": "{0} of {1}", "three": "{0}+{1}={2}",
                            "twice": "{0}, {0}!", "brace": "{0} {"})");
        // Reverses the placeholders of the English "pair" so that a test can tell numbered filling
        // from filling in order. Other languages have no term file in this folder, so tests that
        // switch to them check only the language code.
        Write("zh-Hans.json", R"({"hello": "你好", "pair": "{1}中的{0}"})");
        std::filesystem::copy_file(testsupport::BoardAssetsFolder() / "i18n" / "languages.json",
                                   assets.path() / "i18n" / "languages.json");
    }
    // Creates the i18n folder on first use; SetUp's copy_file relies on that, so it has to come
    // after a Write. The temporary stream is closed at the end of its statement, so the text is on
    // disk before a look-up reads it.
    void Write(const std::string& file, const std::string& json) {
        std::filesystem::create_directories(assets.path() / "i18n");
        std::ofstream(assets.path() / "i18n" / file) << json;
    }
    // Counts lines, not occurrences: each comparison adds 0 or 1, so a line holding the fragment
    // twice still counts once.
    int Warnings(const std::string& fragment) const {
        int count = 0;
        for (const auto& line : log.lines())
            count += line.message.find(fragment) != std::string::npos;
        return count;
    }

    testsupport::TempDir assets;
};

TEST_F(LocTest, TermsFollowTheLanguageAndAMissingTermShowsItsKeyOnce) {
    EXPECT_EQ(Loc::CurrentLanguage(), "en");
    EXPECT_EQ(Loc::Term("hello"), "Hello");
    Loc::ChangeLanguageTo("zh-CN");
    EXPECT_EQ(Loc::Term("hello"), "你好");

    EXPECT_EQ(Loc::Term("idt_nothing"), "idt_nothing");
    EXPECT_EQ(Loc::Term("idt_nothing"), "idt_nothing");
    EXPECT_EQ(Warnings(" IDT :idt_nothing is Null "), 1) << "logged once, not every frame";
}

TEST_F(LocTest, GetModelTextFillsTheCompositePlaceholders) {
    EXPECT_EQ(Loc::GetModelText("pair", 3, 7), "3 of 7");
    EXPECT_EQ(Loc::GetModelText("twice", std::string("Go")), "Go, Go!");
    EXPECT_EQ(Loc::GetModelText("three", 1, 2, 3), "1+2=3");
    Loc::ChangeLanguageTo("Chinese");
    EXPECT_EQ(Loc::GetModelText("pair", 3, 7), "7中的3") << "translations may reorder";

    Loc::ChangeLanguageTo("English");
    // The lone "{" makes the pattern invalid, so the raw text comes back, with its {0} unfilled,
    // and one warning is logged.
    EXPECT_EQ(Loc::GetModelText("brace", 1), "{0} {") << "a broken translation shows unformatted";
    EXPECT_EQ(Warnings("do not fit"), 1);
    EXPECT_EQ(Loc::GetModelText("absent", 1), "absent");
}

TEST_F(LocTest, MultiReplaceReplacesTheListAndLeavesTheRest) {
    std::vector<std::string> two{"3", "7"};
    // Two values for three placeholders: {0} and {1} are filled, and {2} stays in the text as it
    // is.
    EXPECT_EQ(Loc::GetModelTextMultiReplace("three", &two), "3+7={2}");
    std::vector<std::string> tricky{"{1}", "x"};
    // "{0} of {1}" first becomes "{1} of {1}", because the value put in for {0} looks like a
    // placeholder itself. The second pass then replaces both, giving "x of x".
    EXPECT_EQ(Loc::GetModelTextMultiReplace("pair", &tricky), "x of x")
        << "each placeholder in turn, over the whole text";

    // A null list gives an empty text, not the key that a missing term would show.
    EXPECT_EQ(Loc::GetModelTextMultiReplace("three", nullptr), "");
    EXPECT_EQ(Warnings(" IDT :three is Null or replaceList is null "), 1);
}

// The system-language table: tags as SDL and POSIX give them, the engine's language names, and
// the regional and script variants each shipped language serves.
TEST_F(LocTest, SystemLanguagesMapToTheClosestShippedLanguage) {
    const std::pair<const char*, const char*> cases[] = {
        {"en", "en"},
        {"en-GB", "en"},
        {"EN_us", "en"},
        {"English", "en"},
        {"zh", "zh-Hans"},
        {"zh-CN", "zh-Hans"},
        {"zh-SG", "zh-Hans"},
        {"zh-Hans", "zh-Hans"},
        {"zh-Hans-HK", "zh-Hans"},  // the script wins over the region
        {"Chinese", "zh-Hans"},
        {"ChineseSimplified", "zh-Hans"},
        {"Chinese Simplified", "zh-Hans"},
        {"zh-TW", "zh-Hant"},
        {"zh_TW", "zh-Hant"},
        {"zh-HK", "zh-Hant"},
        {"zh-MO", "zh-Hant"},
        {"zh-Hant", "zh-Hant"},
        {"zh-Hant-TW", "zh-Hant"},
        {"ChineseTraditional", "zh-Hant"},
        {"es", "es"},
        {"es-ES", "es"},
        {"es-MX", "es"},
        {"es-419", "es"},
        {"Spanish", "es"},
        {"pt", "pt-BR"},
        {"pt-BR", "pt-BR"},
        {"pt-PT", "pt-BR"},
        {"pt_BR.UTF-8", "pt-BR"},
        {"Portuguese", "pt-BR"},
        {"fr-FR", "fr"},
        {"fr-CA", "fr"},
        {"French", "fr"},
        {"de-DE", "de"},
        {"de-AT", "de"},
        {"de_CH.UTF-8@euro", "de"},
        {"German", "de"},
        {"ru-RU", "ru"},
        {"Russian", "ru"},
        {"ja-JP", "ja"},
        {"Japanese", "ja"},
        {"ko-KR", "ko"},
        {"Korean", "ko"},
        {"id-ID", "id"},
        {"in-ID", "id"},  // older Android reports Indonesian as "in"
        {"Indonesian", "id"},
        {"tr-TR", "tr"},
        {"Turkish", "tr"},
    };
    for (auto [name, shipped] : cases) {
        EXPECT_TRUE(Loc::HasLanguage(name)) << name;
        Loc::ChangeLanguageTo(name);
        EXPECT_EQ(Loc::CurrentLanguage(), shipped) << name;
    }
    // Starts from Chinese so that a fall back to English would be noticed; an unknown name has to
    // leave the current language alone.
    Loc::ChangeLanguageTo("Chinese");
    // "eng" and "zhx" begin with known codes, so matching on a prefix alone would wrongly accept
    // them.
    for (const char* unknown : {"it-IT", "Italian", "", "eng", "Zulu", "zhx", "nl_NL"}) {
        EXPECT_FALSE(Loc::HasLanguage(unknown)) << unknown;
        Loc::ChangeLanguageTo(unknown);
        EXPECT_EQ(Loc::CurrentLanguage(), "zh-Hans") << "kept for " << unknown;
    }
}

TEST_F(LocTest, AnEmptySystemLanguageStaysEnglishWithoutALogLine) {
    // Drops what was logged during the set-up, so the check below sees only this switch.
    log.Clear();
    Loc::ChangeLanguageTo("");
    EXPECT_EQ(Loc::CurrentLanguage(), "en");
    EXPECT_FALSE(log.Contains("no translation")) << "nothing to report";
    Loc::ChangeLanguageTo("Zulu");
    EXPECT_TRUE(log.Contains("no translation for \"Zulu\""));
}

TEST_F(LocTest, LabelsFollowALanguageChange) {
    auto* label = canvas->AddChild<decant::LocText>("label", "hello");
    EXPECT_EQ(label->text(), "Hello");
    Loc::ChangeLanguageTo("zh-CN");
    // The label was made under English; the new text is checked only after the canvas has been
    // stepped.
    Step();
    EXPECT_EQ(label->text(), "你好");
}

TEST_F(LocTest, AMalformedTermFileNamesItselfAndTheMember) {
    // Replaces the file before this test's first look-up, so Term() is the call that meets the
    // number where a string belongs.
    Write("en.json", R"({"hello": 5})");
    try {
        Loc::Term("hello");
        FAIL() << "no error";
    } catch (const engine::AssetError& e) {
        EXPECT_EQ(e.file(), "i18n/en.json");
        EXPECT_EQ(e.jsonPath(), "/hello");
    }
}

}  // namespace
