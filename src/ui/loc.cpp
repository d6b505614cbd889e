#include "ui/loc.h"

#include <cctype>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/assets.h"
#include "engine/log.h"

namespace decant {

namespace {

constexpr const char* kEnglish = "en";
constexpr const char* kChinese = "zh-Hans";

struct State {
    std::string language = kEnglish;
    // Loaded tables by language; a language whose file is missing has an empty one.
    std::map<std::string, std::map<std::string, std::string, std::less<>>> tables;
    std::set<std::string, std::less<>> reported;  // missing terms of the current language
    int revision = 0;
};

State& S() {
    static State state;
    return state;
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
    State& s = S();
    auto it = s.tables.find(s.language);
    if (it == s.tables.end())
        it = s.tables.emplace(s.language, LoadTable(s.language)).first;
    return it->second;
}

// Lower case, no spaces, '_' as '-': "Chinese Simplified" -> "chinesesimplified", "zh_CN" ->
// "zh-cn".
std::string Normalise(std::string_view name) {
    std::string out;
    for (char c : name) {
        if (c == ' ')
            continue;
        out += c == '_' ? '-' : char(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

bool IsTagOf(std::string_view tag, std::string_view language) {
    return tag == language || (tag.size() > language.size() && tag.starts_with(language) &&
                               tag[language.size()] == '-');
}

}  // namespace

std::optional<std::string> Loc::ShippedLanguageFor(std::string_view language) {
    const std::string name = Normalise(language);
    // Traditional Chinese readers are served best by the Chinese we have.
    if (IsTagOf(name, "zh") || name.find("chinese") != std::string::npos)
        return kChinese;
    if (IsTagOf(name, "en") || name == "english")
        return kEnglish;
    return std::nullopt;
}

bool Loc::HasLanguage(std::string_view language) {
    return ShippedLanguageFor(language).has_value();
}

void Loc::ChangeLanguageTo(std::string_view language) {
    auto shipped = ShippedLanguageFor(language);
    // A system that reports no language keeps the default, English, without remark.
    if (!shipped && language.empty())
        return;
    if (!shipped) {
        engine::Log::Info("Loc: no translation for \"" + std::string(language) + "\"; keeping " +
                          S().language);
        return;
    }
    State& s = S();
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

void Loc::Reset() {
    State& s = S();
    s.language = kEnglish;
    s.tables.clear();
    s.reported.clear();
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
