// The key help's one table: every action translated in every language, and the README's table
// of keys the same rows (scripts/key_table.py prints them).
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "ui/pages/key_help.h"

namespace {

// Holds the key help's rows against the two other places that must agree with them: the term file
// of each listed language, and the Markdown table in the README. Both tests start from Table(),
// which reads the shipped JSON through ReadJson(). Paths are joined to the project folder fixed at
// compile time, so the result does not depend on the working directory.
const std::string kProject = DECANT_PROJECT_DIR;

// A file that cannot be opened gives the parser an empty stream, which makes it throw, so the test
// fails instead of going on with no data.
nlohmann::json ReadJson(const std::string& path) {
    std::ifstream in(kProject + "/" + path);
    return nlohmann::json::parse(in);
}

decant::KeyHelpTable Table() {
    return ReadJson("assets/data/KeyHelp.json").get<decant::KeyHelpTable>();
}

TEST(KeyHelpTable, EveryActionAndHeadingIsTranslatedInEveryLanguage) {
    const decant::KeyHelpTable table = Table();
    ASSERT_FALSE(table.rows.empty());
    std::vector<std::string> terms = {decant::KeyHelpOverlay::kTitleTerm,
                                      decant::KeyHelpOverlay::kCloseTerm,
                                      decant::KeyHelpOverlay::kGamepadTerm};
    for (const auto& row : table.rows)
        terms.push_back(row.action);
    const nlohmann::json languages = ReadJson("assets/i18n/languages.json");
    ASSERT_GE(languages["Languages"].size(), 12u);
    for (const auto& language : languages["Languages"]) {
        const std::string code = language["Code"];
        const nlohmann::json texts = ReadJson("assets/i18n/" + code + ".json");
        // The contains() check must come first: operator[] on a const json needs the key to exist.
        for (const std::string& term : terms) {
            EXPECT_TRUE(texts.contains(term) && !texts[term].get<std::string>().empty())
                << code << " has no " << term;
        }
    }
}

TEST(KeyHelpTable, TheReadmeListsTheKeysOfTheKeyHelp) {
    const nlohmann::json english = ReadJson("assets/i18n/en.json");
    std::vector<std::string> expected;
    for (const auto& row : Table().rows) {
        // Rebuilds the README line character for character; a row without a gamepad entry gets a
        // dash in the middle cell.
        expected.push_back("| " + row.keys + " | " + (row.gamepad.empty() ? "—" : row.gamepad) +
                           " | " + english[row.action].get<std::string>() + " |");
    }
    std::ifstream readme(kProject + "/README.md");
    ASSERT_TRUE(readme);
    std::vector<std::string> listed;
    std::string line;
    bool inSection = false, inTable = false;
    while (std::getline(readme, line)) {
        if (line.starts_with("### Keys and gamepads")) {
            inSection = true;
            continue;
        }
        if (!inSection)
            continue;
        if (line.starts_with("| Keys |")) {
            inTable = true;
            continue;
        }
        if (inTable && line.starts_with("|---"))
            continue;
        // The first line without a pipe ends the table, so later tables in the README are not
        // collected.
        if (inTable && !line.starts_with("|"))
            break;
        if (inTable)
            listed.push_back(line);
    }
    EXPECT_EQ(listed, expected) << "print the README's rows again with scripts/key_table.py";
}

}  // namespace
