/*
 * Looks up terms in per-language tables that are read from assets on first need and then kept. All
 * of it works on one LocState, reached through S(): the one a Translations object has made
 * current, or else the app's own. A language change goes through the list's Match, then sets the
 * code, clears the reported terms and raises the revision, by which labels notice that their text
 * is stale. The next lookup loads the new table if the state lacks it.
 */
#include "ui/loc.h"

#include <cctype>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/assets.h"
#include "engine/log.h"
#include "ui/language_list.h"

namespace decant {

// Plain values throughout, so a copy is fully independent, loaded tables included.
struct LocState {
    std::string language = "en";
    std::optional<LanguageList> languages;  // read on first use
    // Loaded tables by language; a language whose file is missing has an empty one.
    std::map<std::string, std::map<std::string, std::string, std::less<>>> tables;
    std::set<std::string, std::less<>> reported;  // missing terms of the current language
    int revision = 0;
};

namespace {

constexpr const char* kEnglish = "en";
constexpr const char* kLanguageListFile = "i18n/languages.json";

// The app's own, until a game's translations are made current.
LocState& AppState() {
    static LocState state;
    return state;
}

// Borrowed from the Translations object that owns it; Release clears it before that state is
// destroyed.
LocState* g_current = nullptr;

LocState& S() {
    return g_current ? *g_current : AppState();
}

std::map<std::string, std::string, std::less<>> LoadTable(const std::string& language) {
    const std::string file = "i18n/" + language + ".json";
    std::map<std::string, std::string, std::less<>> table;
    auto text = engine::Resources::ReadText(file);
    if (!text) {
        engine::Log::Warning("Loc: no translations for " + language + " (" + file + " missing)");
        return table;
    }
    const nlohmann::json json = engine::Resources::ParseJson(file, *text);
    if (!json.is_object())
        throw engine::AssetError(file, "", "expected an object of term texts");
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (!it->is_string())
            throw engine::AssetError(file, "/" + it.key(), "expected a text");
        table.emplace(it.key(), it->get<std::string>());
    }
    return table;
}

const std::map<std::string, std::string, std::less<>>& CurrentTable() {
    LocState& s = S();
    auto it = s.tables.find(s.language);
    // A missing file is stored as an empty table, so its warning is logged once rather than at
    // each lookup. When LoadTable throws, nothing is stored and the next lookup reads the file
    // again.
    if (it == s.tables.end())
        it = s.tables.emplace(s.language, LoadTable(s.language)).first;
    return it->second;
}

}  // namespace

const LanguageList& Loc::Languages() {
    LocState& s = S();
    if (!s.languages) {
        if (auto text = engine::Resources::ReadText(kLanguageListFile)) {
            s.languages = ReadLanguageList(*text, kLanguageListFile);
        } else {
            // English alone still plays.
            engine::Log::Warning(std::string("Loc: ") + kLanguageListFile +
                                 " missing; English only");
            LanguageInfo english;
            english.Code = english.Name = kEnglish;
            english.Tags = {kEnglish};
            s.languages = LanguageList{kEnglish, {english}};
        }
    }
    return *s.languages;
}

const LanguageInfo& Loc::CurrentLanguageInfo() {
    const LanguageList& list = Languages();
    if (const LanguageInfo* info = list.Find(S().language))
        return *info;
    // Reached when the current code is not in the list, as when "en" is the starting language but
    // has no entry. The list is never empty here, thanks to ReadLanguageList's check or the
    // English entry built above.
    return list.Languages.front();
}

std::string Loc::CountText(long long value) {
    return CurrentLanguageInfo().CountText(value);
}

std::optional<std::string> Loc::ShippedLanguageFor(std::string_view language) {
    if (const LanguageInfo* info = Languages().Match(language))
        return info->Code;
    return std::nullopt;
}

bool Loc::HasLanguage(std::string_view language) {
    return ShippedLanguageFor(language).has_value();
}

void Loc::ChangeLanguageTo(std::string_view language) {
    // Even an exact code is resolved through system names and tags, so a listed code works here
    // only if one of those serves it.
    auto shipped = ShippedLanguageFor(language);
    // A system that reports no language keeps the default, English, without remark.
    if (!shipped && language.empty())
        return;
    if (!shipped) {
        engine::Log::Info("Loc: no translation for \"" + std::string(language) + "\"; keeping " +
                          S().language);
        return;
    }
    LocState& s = S();
    // Staying on the same language leaves the revision alone, so labels do not reread their terms
    // for nothing.
    if (*shipped == s.language)
        return;
    s.language = *shipped;
    s.reported.clear();
    ++s.revision;
}

const std::string& Loc::CurrentLanguage() {
    return S().language;
}

int Loc::Revision() {
    return S().revision;
}

Loc::Translations::Translations() : m_state(std::make_unique<LocState>(S())) {}

Loc::Translations::~Translations() {
    Release();
}

void Loc::Translations::MakeCurrent() {
    g_current = m_state.get();
}

// Tests for its own state first, so destroying one game's translations does not displace another's
// that were made current later.
void Loc::Translations::Release() {
    if (g_current == m_state.get())
        g_current = nullptr;
}

void Loc::Reset() {
    LocState& s = S();
    s.language = kEnglish;
    s.tables.clear();
    s.languages.reset();
    s.reported.clear();
    // Raised, not zeroed: a label that last saw revision 3 must see a different number after the
    // reset.
    ++s.revision;
}

std::optional<std::string> Loc::Translation(std::string_view term) {
    const auto& table = CurrentTable();
    if (auto it = table.find(term); it != table.end())
        return it->second;
    return std::nullopt;
}

std::string Loc::Term(std::string_view term) {
    if (auto text = Translation(term))
        return *text;
    return MissingTerm(term);
}

std::string Loc::MissingTerm(std::string_view term) {
    // The second member tells whether the term is new to the set, so a repeated lookup logs
    // nothing until a language change or Reset clears it.
    if (S().reported.emplace(term).second)
        engine::Log::Warning(" IDT :" + std::string(term) + " is Null ");
    return std::string(term);
}

void Loc::ReportBadPlaceholders(std::string_view term, const char* why) {
    engine::Log::Warning("Loc: the placeholders of " + std::string(term) + " in " + S().language +
                         " do not fit: " + why);
}

std::string Loc::GetModelTextMultiReplace(std::string_view term,
                                          const std::vector<std::string>* replaceList) {
    if (!replaceList) {
        engine::Log::Warning(" IDT :" + std::string(term) + " is Null or replaceList is null ");
        return "";
    }
    auto text = Translation(term);
    if (!text)
        return MissingTerm(term);
    std::string result = std::move(*text);
    // One pass per list entry: with the list "5", "9", the text "{0} of {1}" becomes "5 of {1}"
    // and then "5 of 9".
    for (size_t i = 0; i < replaceList->size(); ++i) {
        const std::string placeholder = "{" + std::to_string(i) + "}";
        const std::string& value = (*replaceList)[i];
        // Past each replacement, so a value that holds its own placeholder is not replaced again.
        for (size_t at = result.find(placeholder); at != std::string::npos;
             at = result.find(placeholder, at + value.size())) {
            result.replace(at, placeholder.size(), value);
        }
    }
    return result;
}

}  // namespace decant
