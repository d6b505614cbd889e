/*
 * Reads the JSON list of languages into a checked LanguageList, picks the entry that serves a
 * system's language name, and writes numbers, percents and dates in an entry's forms.
 * ReadLanguageList throws at the first malformed member, so the lookups and formatters can rely on
 * what it established: unique codes, a non-empty list, normalised tags, a {0} in Percent, and
 * either no months or twelve. Match puts the asked name through the same Normalise as the tags,
 * which is what makes plain comparison of the two enough. The formatters keep no state and work
 * from text, filling patterns by token replacement.
 */
#include "ui/language_list.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/assets.h"

namespace decant {

namespace {

constexpr size_t kMonths = 12;

// Lower case, no spaces, '_' as '-', no POSIX encoding or modifier: "Chinese Simplified" ->
// "chinesesimplified", "pt_BR.UTF-8" -> "pt-br".
std::string Normalise(std::string_view name) {
    std::string out;
    for (char c : name) {
        if (c == '.' || c == '@')
            break;
        if (c == ' ')
            continue;
        out += c == '_' ? '-' : char(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

// The '-' after the prefix keeps a tag from matching part of a longer word: "pt" accepts "pt-br"
// but not "ptx". Checking the size first keeps the index inside the text.
bool IsTagOf(std::string_view tag, std::string_view language) {
    return tag == language || (tag.size() > language.size() && tag.starts_with(language) &&
                               tag[language.size()] == '-');
}

// The search resumes behind the inserted value, so a value that contains the token cannot make the
// loop run forever. The token must not be empty.
void ReplaceAll(std::string& text, std::string_view token, std::string_view value) {
    for (size_t at = text.find(token); at != std::string::npos;
         at = text.find(token, at + value.size()))
        text.replace(at, token.size(), value);
}

// The digits of `text` from `at`, `count` of them; nullopt when any is not a digit.
std::optional<int> Digits(std::string_view text, size_t at, size_t count) {
    // Too short a text gives nullopt rather than a read past its end, so DateText may call this
    // before it has checked the length.
    if (at + count > text.size())
        return std::nullopt;
    int value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

std::string TwoDigits(int value) {
    return value < 10 ? "0" + std::to_string(value) : std::to_string(value);
}

std::vector<std::string> Strings(const nlohmann::json& item, const char* member,
                                 const std::string& file, const std::string& path) {
    std::vector<std::string> out;
    if (!item.contains(member))
        return out;
    const nlohmann::json& list = item[member];
    if (!list.is_array())
        throw engine::AssetError(file, path + "/" + member, "expected a list of texts");
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i].is_string())
            throw engine::AssetError(file, path + "/" + member + "/" + std::to_string(i),
                                     "expected a text");
        out.push_back(list[i].get<std::string>());
    }
    return out;
}

std::string Text(const nlohmann::json& item, const char* member, const std::string& file,
                 const std::string& path, std::optional<std::string> fallback = std::nullopt) {
    // The fallback stands in only for an absent member; one that is present but empty or not a
    // string throws either way.
    if (!item.contains(member)) {
        if (fallback)
            return *fallback;
        throw engine::AssetError(file, path + "/" + member, "missing");
    }
    if (!item[member].is_string() || item[member].get<std::string>().empty())
        throw engine::AssetError(file, path + "/" + member, "expected a text");
    return item[member].get<std::string>();
}

}  // namespace

std::string LanguageInfo::CountText(long long value) const {
    return DecimalText(std::to_string(value));
}

std::string LanguageInfo::DecimalText(std::string_view plain) const {
    const size_t dot = plain.find('.');
    std::string_view whole = plain.substr(0, dot);
    std::string text;
    if (!whole.empty() && whole.front() == '-') {
        text = "-";
        whole.remove_prefix(1);
    }
    // Counted after the sign is taken off, so "-123" has three digits. A whole part with anything
    // but digits in it, such as "1e+20", is left ungrouped.
    const bool grouped = !Group.empty() && int(whole.size()) >= GroupFrom &&
                         std::all_of(whole.begin(), whole.end(), [](char c) {
                             return std::isdigit(static_cast<unsigned char>(c));
                         });
    for (size_t i = 0; i < whole.size(); ++i) {
        // A separator goes where a multiple of three digits remains: for "12345" at i = 2, with 3
        // left, giving "12" + Group + "345". The i > 0 test keeps one from leading "123".
        if (grouped && i > 0 && (whole.size() - i) % 3 == 0)
            text += Group;
        text += whole[i];
    }
    if (dot != std::string_view::npos) {
        text += Decimal;
        text += plain.substr(dot + 1);
    }
    return text;
}

std::string LanguageInfo::PercentText(std::string_view number) const {
    std::string text = Percent;
    ReplaceAll(text, "{0}", number);
    return text;
}

std::string LanguageInfo::DateText(std::string_view serviceTime) const {
    // "2026-12-31 14:05" at the least; seconds, if any, are not shown.
    auto year = Digits(serviceTime, 0, 4), month = Digits(serviceTime, 5, 2),
         day = Digits(serviceTime, 8, 2), hour = Digits(serviceTime, 11, 2),
         minute = Digits(serviceTime, 14, 2);
    const bool shaped =
        serviceTime.size() >= 16 && serviceTime[4] == '-' && serviceTime[7] == '-' &&
        (serviceTime[10] == ' ' || serviceTime[10] == 'T') && serviceTime[13] == ':';
    if (!shaped || !year || !month || !day || !hour || !minute || *month < 1 || *month > 12 ||
        *day < 1 || *day > 31 || *hour > 23 || *minute > 59)
        return std::string(serviceTime);
    // The pattern is filled in place, and token case matters: {MM} is the month, {mm} the minute.
    // "2026-12-31T14:05:09" in the default pattern gives "2026-12-31 14:05"; a language without
    // month names shows {MMM} as "12".
    std::string text = Date;
    // Longest tokens first: {MMM} before {MM} before {M}.
    ReplaceAll(text, "{MMM}",
               Months.size() == kMonths ? Months[size_t(*month - 1)] : TwoDigits(*month));
    ReplaceAll(text, "{MM}", TwoDigits(*month));
    ReplaceAll(text, "{M}", std::to_string(*month));
    ReplaceAll(text, "{DD}", TwoDigits(*day));
    ReplaceAll(text, "{D}", std::to_string(*day));
    ReplaceAll(text, "{Y}", std::to_string(*year));
    ReplaceAll(text, "{hh}", TwoDigits(*hour));
    ReplaceAll(text, "{mm}", TwoDigits(*minute));
    return text;
}

// The code must match exactly, case included. The pointer is into Languages, so it lasts only
// while that vector is left unchanged.
const LanguageInfo* LanguageList::Find(std::string_view code) const {
    for (const LanguageInfo& language : Languages)
        if (language.Code == code)
            return &language;
    return nullptr;
}

const LanguageInfo* LanguageList::Match(std::string_view systemLanguage) const {
    const std::string name = Normalise(systemLanguage);
    if (name.empty())
        return nullptr;
    // Whole names win over any tag, and among them the first entry in list order wins. They are
    // normalised here at each comparison because the reader keeps them as written.
    for (const LanguageInfo& language : Languages)
        for (const std::string& systemName : language.SystemNames)
            if (Normalise(systemName) == name)
                return &language;
    const LanguageInfo* best = nullptr;
    size_t bestLength = 0;
    for (const LanguageInfo& language : Languages) {
        for (const std::string& tag : language.Tags) {
            // Strictly longer, so the earlier entry keeps a tie and an empty tag never matches.
            // For "zh-tw", a tag "zh" sets bestLength to 2 and a tag "zh-tw" then raises it to 5;
            // listed the other way round, "zh" cannot displace the longer one.
            if (tag.size() > bestLength && IsTagOf(name, tag)) {
                best = &language;
                bestLength = tag.size();
            }
        }
    }
    return best;
}

LanguageList ReadLanguageList(std::string_view json, const std::string& file) {
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(json);
    } catch (const nlohmann::json::exception& e) {
        throw engine::Resources::FromJsonError(file, e);
    }
    if (!root.is_object())
        throw engine::AssetError(file, "", "expected an object");
    if (!root.contains("Languages") || !root["Languages"].is_array() || root["Languages"].empty())
        throw engine::AssetError(file, "/Languages", "expected a list of languages");
    LanguageList list;
    std::set<std::string> codes;
    const nlohmann::json& items = root["Languages"];
    for (size_t i = 0; i < items.size(); ++i) {
        const std::string path = "/Languages/" + std::to_string(i);
        const nlohmann::json& item = items[i];
        if (!item.is_object())
            throw engine::AssetError(file, path, "expected an object");
        LanguageInfo language;
        language.Code = Text(item, "Code", file, path);
        // The code names a file: nothing that could leave the i18n folder.
        if (language.Code.find_first_of("/\\.") != std::string::npos)
            throw engine::AssetError(file, path + "/Code", "expected a plain file name");
        // The second member is false for a code already seen. A duplicate entry could not be
        // reached by code, since Find stops at the first.
        if (!codes.insert(language.Code).second)
            throw engine::AssetError(file, path + "/Code", "listed twice");
        language.Name = Text(item, "Name", file, path);
        language.Tags = Strings(item, "Tags", file, path);
        for (std::string& tag : language.Tags)
            tag = Normalise(tag);
        language.SystemNames = Strings(item, "SystemNames", file, path);
        // Group is read directly instead of through Text because it may be empty, which turns
        // grouping off.
        if (item.contains("Group")) {
            if (!item["Group"].is_string())
                throw engine::AssetError(file, path + "/Group", "expected a text");
            language.Group = item["Group"].get<std::string>();
        }
        if (item.contains("GroupFrom")) {
            if (!item["GroupFrom"].is_number_integer() || item["GroupFrom"].get<int>() < 2)
                throw engine::AssetError(file, path + "/GroupFrom", "expected a count of digits");
            language.GroupFrom = item["GroupFrom"].get<int>();
        }
        language.Decimal = Text(item, "Decimal", file, path, language.Decimal);
        language.Percent = Text(item, "Percent", file, path, language.Percent);
        if (language.Percent.find("{0}") == std::string::npos)
            throw engine::AssetError(file, path + "/Percent", "expected a text holding {0}");
        language.Date = Text(item, "Date", file, path, language.Date);
        language.Months = Strings(item, "Months", file, path);
        if (!language.Months.empty() && language.Months.size() != kMonths)
            throw engine::AssetError(file, path + "/Months", "expected twelve month names");
        list.Languages.push_back(std::move(language));
    }
    // Read after the loop, when the entries exist; front() is valid because an empty list was
    // rejected above. Without a "Default" the first language's code is used, which Find then
    // accepts.
    list.Default = Text(root, "Default", file, "", list.Languages.front().Code);
    if (!list.Find(list.Default))
        throw engine::AssetError(file, "/Default", "expected the code of a listed language");
    return list;
}

}  // namespace decant
