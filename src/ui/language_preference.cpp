/*
 * Settles the language at start from the system's name and then the saved choice, and stores a new
 * choice once its code is found in the list.
 */
#include "ui/language_preference.h"

#include "engine/log.h"
#include "engine/settings.h"
#include "ui/language_list.h"
#include "ui/loc.h"

namespace decant::language_preference {

void ApplyAtStart(std::string_view systemLanguage) {
    const LanguageList& languages = Loc::Languages();
    const LanguageInfo* system = languages.Match(systemLanguage);
    Loc::ChangeLanguageTo(system ? system->Code : languages.Default);
    const std::string chosen = engine::Settings::GetString(kSettingKey);
    if (chosen.empty())
        return;
    // Checked by exact code, because ChangeLanguageTo would also accept a near match such as a
    // tag; an unlisted one leaves the language set above in place.
    if (languages.Find(chosen))
        Loc::ChangeLanguageTo(chosen);
    else
        engine::Log::Warning("Loc: the saved language \"" + chosen + "\" is not one of ours");
}

void Choose(const std::string& code) {
    if (!Loc::Languages().Find(code)) {
        engine::Log::Warning("Loc: no language \"" + code + "\" to choose");
        return;
    }
    Loc::ChangeLanguageTo(code);
    engine::Settings::SetString(kSettingKey, code);
}

}  // namespace decant::language_preference
