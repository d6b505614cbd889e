#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace decant {

// One shipped language and the usual written forms of its numbers and dates, as the asset
// "i18n/languages.json" describes it.
struct LanguageInfo {
    std::string Code;  // the name of its term file: "i18n/<Code>.json"
    std::string Name;  // its own name, as the settings page lists it
    // Lower-case language tags it serves, matched as prefixes at a '-' ("pt" serves "pt-PT").
    std::vector<std::string> Tags;
    // Whole system language names it serves ("ChineseTraditional").
    std::vector<std::string> SystemNames;
    std::string Group;                             // between thousands; none when empty
    int GroupFrom = 4;                             // the fewest digits that are grouped
    std::string Decimal = ".";                     // the decimal separator
    std::string Percent = "{0}%";                  // where the number goes
    std::string Date = "{Y}-{MM}-{DD} {hh}:{mm}";  // see DateText
    std::vector<std::string> Months;               // for {MMM}; empty or twelve

    // A count (coins, a price) with this language's thousands separator: 12345 -> "12.345".
    std::string CountText(long long value) const;
    // "1234.5" (a number's plain text) with this language's separators: "1.234,5".
    std::string DecimalText(std::string_view plain) const;
    // "45" with this language's percent sign around it.
    std::string PercentText(std::string_view number) const;
    // A service time "YYYY-MM-DD hh:mm[:ss]" (or with a 'T') in this language's form: {Y}, {M},
    // {MM}, {MMM}, {D}, {DD}, {hh}, {mm}. Any other text is shown as it came.
    std::string DateText(std::string_view serviceTime) const;
};

struct LanguageList {
    std::string Default;  // the language of a system none of ours serves
    std::vector<LanguageInfo> Languages;

    const LanguageInfo* Find(std::string_view code) const;
    // The language serving a system language name ("Spanish") or tag ("es-MX", "zh_TW",
    // "pt_BR.UTF-8"): a whole name first, then the longest matching tag, so "zh-TW" finds
    // Traditional Chinese before "zh" finds Simplified. nullptr when none does.
    const LanguageInfo* Match(std::string_view systemLanguage) const;
};

// Reads the list; a malformed one is an AssetError naming `file` and the JSON path.
LanguageList ReadLanguageList(std::string_view json, const std::string& file);

}  // namespace decant
