#include "engine/sdl/sdl_platform.h"

#include <SDL.h>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

#include <cstdlib>
#include <system_error>

#include "engine/log.h"
#include "engine/version.h"

namespace engine {

namespace {

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// With XDG_DATA_HOME set but empty or relative SDL builds the path from it as it stands and
// creates "/org/app/" (as root, really under "/"); the XDG rules say to ignore such a value.
bool XdgDataHomeIsUnusable() {
#if defined(__linux__) && !defined(__ANDROID__)
    const char* xdg = std::getenv("XDG_DATA_HOME");
    return xdg && xdg[0] != '/';
#else
    return false;
#endif
}

}  // namespace

std::string FirstLocaleTag(const SDL_Locale* locales) {
    if (!locales || !locales[0].language)
        return "";
    return LocaleTag(locales[0].language, locales[0].country ? locales[0].country : "");
}

bool SdlPlatformServices::OpenURL(const std::string& url) {
    if (!HasUrlScheme(url)) {
        Log::Warning("OpenURL: not an address: \"" + url + "\"");
        return false;
    }
    // 0 only means the system took the request; whether a page loads is not ours to see.
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning("OpenURL: cannot open " + url + " (" + SDL_GetError() + ")");
        return false;
    }
    return true;
}

std::string SdlPlatformServices::SystemLanguage() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    std::string tag = FirstLocaleTag(locales);
    SDL_free(locales);
    if (!tag.empty())
        return tag;
    return LocaleTagFromPosix(Env("LANG"));
}

bool SdlPlatformServices::SystemPrefersReducedMotion() {
#if defined(__EMSCRIPTEN__)
    return EM_ASM_INT({
               return typeof matchMedia == 'function' &&
                              matchMedia('(prefers-reduced-motion: reduce)').matches
                          ? 1
                          : 0;
           }) != 0;
#else
    return false;
#endif
}

std::filesystem::path SdlPlatformServices::PrefPath(const std::string& org,
                                                    const std::string& app) {
    if (!XdgDataHomeIsUnusable()) {
        if (char* offered = SDL_GetPrefPath(org.c_str(), app.c_str())) {
            std::filesystem::path path = WithoutTrailingSeparator(offered);
            SDL_free(offered);
            if (IsUsablePrefPath(path, org, app))
                return path;
            Log::Warning("PrefPath: the system offered " + path.string() +
                         "; using the home folder");
        } else {
            Log::Warning(std::string("PrefPath: ") + SDL_GetError() + "; using the home folder");
        }
    }
    std::string home = Env("HOME");
    if (home.empty() || home[0] != '/') {
        Log::Error("PrefPath: no home folder; files go to the working folder");
        return std::filesystem::current_path();
    }
    std::filesystem::path path = FallbackPrefPath(home, org, app);
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec)
        Log::Error("PrefPath: cannot create " + path.string() + " (" + ec.message() + ")");
    return path;
}

std::string SdlPlatformServices::AppVersion() {
    return kAppVersion;
}

void SdlPlatformServices::RequestQuit() {
    m_quitRequested = true;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Fails only when SDL's events are not running; the flag still tells the loop.
    SDL_PushEvent(&quit);
}

}  // namespace engine
