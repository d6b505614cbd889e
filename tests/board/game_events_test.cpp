/*
 * Searches the .cpp and .h files under the source folder as plain text with regular expressions;
 * no game code runs. Declared names come from board/game_events.h, and used names from Broadcast
 * and AddListener calls that spell events:: and the name directly. The first test compares the two
 * sets in both directions, allowing for two lists of exceptions. The second looks for calls given
 * a string literal, which the first cannot see. Calls inside comments match as well.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

// Every declared event is both sent and heard somewhere in the game's sources, except the few
// the game leaves one-sided on purpose. Reads the sources, so an event that loses its last
// sender or listener, or gains one it was said not to have, fails here.

namespace {

namespace fs = std::filesystem;

const fs::path kSources = DECANT_SRC_DIR;

// A file that cannot be opened gives an empty text and no error. For the event header, the check
// for an empty set of names catches that.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A declaration such as engine::Event<int> OnX{"OnX"} yields OnX. The matches point into the
// header's text, so it is kept in a named string that outlives the iterators.
std::set<std::string> DeclaredEvents() {
    static const std::regex declaration(R"re(engine::Event<[^>]*>\s+(\w+)\s*\{\s*"(\w+)"\s*\})re");
    std::set<std::string> names;
    const std::string header = ReadAll(kSources / "board" / "game_events.h");
    for (std::sregex_iterator it(header.begin(), header.end(), declaration), end; it != end; ++it) {
        EXPECT_EQ((*it)[1], (*it)[2]) << "an event's constant is named as its text";
        names.insert((*it)[1]);
    }
    return names;
}

struct Uses {
    std::set<std::string> sent, heard;
};

// The patterns allow white space after the parenthesis, so a call whose argument stands on the
// next line is found too.
Uses UsesInSources() {
    static const std::regex broadcast(R"(Broadcast\(\s*events::(\w+))");
    static const std::regex listen(R"(AddListener\(\s*events::(\w+))");
    Uses uses;
    for (const auto& entry : fs::recursive_directory_iterator(kSources)) {
        const auto extension = entry.path().extension();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h"))
            continue;
        const std::string text = ReadAll(entry.path());
        for (std::sregex_iterator it(text.begin(), text.end(), broadcast), end; it != end; ++it)
            uses.sent.insert((*it)[1]);
        for (std::sregex_iterator it(text.begin(), text.end(), listen), end; it != end; ++it)
            uses.heard.insert((*it)[1]);
    }
    return uses;
}

// The one-sided events, with the reason.
const std::map<std::string, std::string> kNotSent = {
    {"OnExtraBottleButton", "the main page listens, but no part of the game sends it"},
};
// The test reads only the keys; the reasons are for people.
const std::map<std::string, std::string> kNotHeard = {
    {"OnCashUpdate", "the record announces the cash pool; no page shows it live"},
    {"OnRedEnvelopeInSettleUpdate", "the red envelope hands its amount over; nothing listens"},
};
TEST(GameEventsTest, EveryEventIsSentAndHeardExceptTheOnesSaidNotToBe) {
    const std::set<std::string> declared = DeclaredEvents();
    ASSERT_FALSE(declared.empty()) << "no event found in board/game_events.h";
    const Uses uses = UsesInSources();
    for (const std::string& name : declared) {
        const bool exemptSender = kNotSent.count(name) > 0;
        const bool exemptListener = kNotHeard.count(name) > 0;
        EXPECT_EQ(uses.sent.count(name) > 0, !exemptSender)
            << name << (exemptSender ? " is sent, but listed as never sent" : " is never sent");
        EXPECT_EQ(uses.heard.count(name) > 0, !exemptListener)
            << name
            << (exemptListener ? " is heard, but listed as never heard" : " is never heard");
    }
    // The opposite direction: a name in a call must be one the declaration pattern found in the
    // header.
    for (const auto& used : {uses.sent, uses.heard}) {
        for (const std::string& name : used)
            EXPECT_TRUE(declared.count(name)) << name << " is used but not declared";
    }
}

TEST(GameEventsTest, NoEventIsSpelledAsAStringOfItsOwn) {
    static const std::regex literal(
        R"re((Broadcast|AddListener|RemoveListener)(<[^>]*>)?\(\s*")re");
    for (const auto& entry : fs::recursive_directory_iterator(kSources)) {
        // The engine's own tests of the messenger use names of their own.
        const auto folder = *fs::relative(entry.path(), kSources).begin();
        // The folder is the first part of the path below the source root, so only the top-level
        // engine folder is skipped.
        if (!entry.is_regular_file() || folder == "engine")
            continue;
        const std::string text = ReadAll(entry.path());
        EXPECT_FALSE(std::regex_search(text, literal)) << entry.path();
    }
}

}  // namespace
