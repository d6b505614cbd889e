#pragma once

#include <fmt/format.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace decant {

struct LanguageInfo;
struct LanguageList;
struct LocState;

// The game's translations: term key -> text in the current language, from the assets
// "i18n/<language>.json" (one JSON object of strings). The shipped languages, which system
// languages each serves and their number forms are listed in "i18n/languages.json"; English is
// current until a language is chosen.
//
// A term without a translation shows its key, so a gap in the data is visible on the page, and
// is logged once (per language) as " IDT :<term> is Null ".
class Loc {
public:
    // The translation in the current language; nullopt when there is none.
    static std::optional<std::string> Translation(std::string_view term);
    // The accessor pages use for fixed texts: the translation, or the key.
    static std::string Term(std::string_view term);

    // The translation with the composite placeholders "{0}" ... "{3}" replaced by the parameters'
    // text forms. A translation whose placeholders do not fit is logged and shown unformatted.
    template <class... Params>
    requires(sizeof...(Params) >= 1 && sizeof...(Params) <= 4) static std::string
        GetModelText(std::string_view term, const Params&... params) {
        auto text = Translation(term);
        if (!text)
            return MissingTerm(term);
        try {
            return fmt::format(fmt::runtime(*text), params...);
        } catch (const fmt::format_error& error) {
            ReportBadPlaceholders(term, error.what());
            return *text;
        }
    }

    // The translation with every "{i}" replaced by replaceList[i]; placeholders past the end of
    // the list stay as they are. A null list gives the empty text and a warning; a missing term
    // shows its key.
    static std::string GetModelTextMultiReplace(std::string_view term,
                                                const std::vector<std::string>* replaceList);

    // Switches to the shipped language closest to `language`: a system language name
    // ("English", "ChineseTraditional", "Spanish") or a tag ("zh-CN", "es-MX", "pt_PT"). A
    // language none of ours fits leaves the current one.
    static void ChangeLanguageTo(std::string_view language);
    // Whether one of the shipped languages fits `language`.
    static bool HasLanguage(std::string_view language);
    // The shipped language `language` maps to ("en", "zh-Hant"); nullopt when none fits.
    static std::optional<std::string> ShippedLanguageFor(std::string_view language);

    // The code of the current language: "en", "zh-Hans", "pt-BR", ...
    static const std::string& CurrentLanguage();
    // The current language's entry of the list: its own name and number forms.
    static const LanguageInfo& CurrentLanguageInfo();
    // Every shipped language, in the order the settings page lists them.
    static const LanguageList& Languages();
    // A count (coins, a price, a reward) in the current language's form: "12,345", "12.345".
    static std::string CountText(long long value);
    // Changes whenever the texts may have changed (a new language): labels compare it to refresh.
    static int Revision();

    // Back to English with nothing loaded (tests; a new asset folder).
    static void Reset();

    // One game's translations, begun as a copy of those current when it is made (the loading
    // scene has chosen the language by then). While current, every call above reads and changes
    // these, so two games keep their own language; with none current, the app's own answer (the
    // loading scene's, a test's).
    class Translations {
    public:
        Translations();
        ~Translations();
        Translations(const Translations&) = delete;
        Translations& operator=(const Translations&) = delete;
        void MakeCurrent();
        // Leaves the app's own current when these are.
        void Release();

    private:
        std::unique_ptr<LocState> m_state;
    };

private:
    static std::string MissingTerm(std::string_view term);
    static void ReportBadPlaceholders(std::string_view term, const char* why);
};

}  // namespace decant
