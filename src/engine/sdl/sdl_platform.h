#pragma once

#include <string>

#include "engine/platform_services.h"

struct SDL_Locale;

namespace engine {

// The platform services on SDL: SDL_OpenURL, SDL_GetPreferredLocales (LANG when SDL knows
// nothing), SDL_GetPrefPath (with a fallback for the paths it offers that cannot be used), the
// build's version, and quitting by queueing SDL_QUIT, so the app leaves through its one quit path
// (never exit(): Android must return from main).
class SdlPlatformServices : public IPlatformServices {
public:
    bool OpenURL(const std::string& url) override;
    std::string SystemLanguage() override;
    bool SystemPrefersReducedMotion() override;
    std::filesystem::path PrefPath(const std::string& org, const std::string& app) override;
    std::string AppVersion() override;
    void RequestQuit() override;
    bool QuitRequested() const override { return m_quitRequested; }

private:
    bool m_quitRequested = false;
};

// The tag of the first entry of an SDL locale list ("zh-CN"); empty for a null or empty list.
std::string FirstLocaleTag(const SDL_Locale* locales);

}  // namespace engine
