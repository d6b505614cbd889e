// The shipped translations against what the game shows: every language of i18n/languages.json
// has a text for every term the code spells and every term of the English file (the texts'
// source), none empty, with the English text's placeholders and numbers. Each failure names the
// language and the term, so a term added late is easy to translate (scripts/missing_terms.py lists
// them too).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

#include "support/board_assets.h"
#include "ui/language_list.h"
#include "ui/wallet/record_content_field.h"

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

nlohmann::json TermFile(const std::string& code) {
    return nlohmann::json::parse(
        ReadFile(testsupport::BoardAssetsFolder() / "i18n" / (code + ".json")));
}

decant::LanguageList ShippedLanguages() {
    return decant::ReadLanguageList(
        ReadFile(testsupport::BoardAssetsFolder() / "i18n" / "languages.json"), "languages.json");
}

// The terms the code spells out: every "idt_..." literal of the sources, the three keys the
// code looks up without the prefix, and the record row's numbered states.
std::set<std::string> CodeTerms() {
    std::set<std::string> terms{"Speed1", "Speed2", "Accelerate"};
    for (int status = 0; status <= 6; ++status)
        terms.insert(decant::RecordContentField::StatusTerm(status));
    // A literal followed by '+' is a prefix the code completes (the states above).
    const std::regex literal(R"re("(idt_[A-Za-z0-9_]+)"(\s*\+)?)re");
    const auto src = std::filesystem::path(DECANT_PROJECT_DIR) / "src";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
        const auto ext = entry.path().extension();
        if (ext != ".cpp" && ext != ".h")
            continue;
        const std::string text = ReadFile(entry.path());
        for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it)
            if (!(*it)[2].matched)
                terms.insert((*it)[1]);
    }
    return terms;
}

// "{0}", "{1}" ... of a text.
std::multiset<std::string> Placeholders(const std::string& text) {
    static const std::regex placeholder(R"(\{[0-9]+\})");
    std::multiset<std::string> found;
    for (std::sregex_iterator it(text.begin(), text.end(), placeholder), end; it != end; ++it)
        found.insert(it->str());
    return found;
}

// The numbers a text states ("Unlocks at level 5", "Speed ×2"), which a translation keeps.
std::multiset<std::string> Numbers(const std::string& text) {
    static const std::regex number("[0-9]+");
    std::multiset<std::string> found;
    for (std::sregex_iterator it(text.begin(), text.end(), number), end; it != end; ++it)
        found.insert(it->str());
    return found;
}

bool Includes(const std::multiset<std::string>& all, const std::multiset<std::string>& part) {
    return std::includes(all.begin(), all.end(), part.begin(), part.end());
}

TEST(Translations, TheListNamesEveryTermFileAndEachLanguageByItsOwnName) {
    const decant::LanguageList list = ShippedLanguages();
    EXPECT_EQ(list.Languages.size(), 12u);
    std::set<std::string> names;
    for (const auto& language : list.Languages) {
        EXPECT_TRUE(std::filesystem::exists(testsupport::BoardAssetsFolder() / "i18n" /
                                            (language.Code + ".json")))
            << language.Code;
        EXPECT_TRUE(names.insert(language.Name).second) << language.Name << " twice";
        // Every code maps to itself, so a saved choice or --lang by code finds its language.
        ASSERT_NE(list.Match(language.Code), nullptr) << language.Code;
        EXPECT_EQ(list.Match(language.Code)->Code, language.Code);
    }
    EXPECT_EQ(list.Default, "en");
}

TEST(Translations, EveryLanguageHasEveryTermWithItsPlaceholders) {
    const nlohmann::json english = TermFile("en");
    std::set<std::string> required = CodeTerms();
    for (const auto& term : required)
        EXPECT_TRUE(english.contains(term)) << "en lacks " << term << ", which the code uses";
    for (auto it = english.begin(); it != english.end(); ++it)
        required.insert(it.key());

    for (const auto& language : ShippedLanguages().Languages) {
        const nlohmann::json texts = TermFile(language.Code);
        for (const auto& term : required) {
            if (!texts.contains(term)) {
                ADD_FAILURE() << language.Code << " lacks " << term;
                continue;
            }
            ASSERT_TRUE(texts[term].is_string()) << language.Code << " " << term;
            const std::string text = texts[term].get<std::string>();
            EXPECT_FALSE(text.empty()) << language.Code << " " << term << " is empty";
            if (english.contains(term)) {
                const std::string source = english[term].get<std::string>();
                EXPECT_EQ(Placeholders(text), Placeholders(source))
                    << language.Code << " " << term << ": \"" << text << "\"";
                EXPECT_TRUE(Includes(Numbers(text), Numbers(source)))
                    << language.Code << " " << term << " drops a number of \"" << source << "\": \""
                    << text << "\"";
            }
        }
        for (auto it = texts.begin(); it != texts.end(); ++it)
            EXPECT_TRUE(required.count(it.key())) << language.Code << " has " << it.key()
                                                  << ", which neither English nor the code has";
    }
}

}  // namespace
