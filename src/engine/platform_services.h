#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The small services the game asks of the system: a browser, the user's language, a folder of
// its own, its version and a way to quit. The SDL backend provides the real ones
// (engine/sdl/sdl_platform.h); until one is installed a NullPlatformServices answers.
class IPlatformServices {
public:
    virtual ~IPlatformServices() = default;

    // Hands the address to the system's browser. True means it was handed over, not that a page
    // loaded. Text without a scheme ("https:", "mailto:") is refused.
    virtual bool OpenURL(const std::string& url) = 0;
    // The user's first preferred language as a tag: "zh-CN", "en". Empty when unknown.
    virtual std::string SystemLanguage() = 0;
    // The system asks apps to keep motion down. Only a browser says so (prefers-reduced-motion);
    // SDL offers no such query on desktop, so elsewhere the answer is no.
    virtual bool SystemPrefersReducedMotion() { return false; }
    // A writable folder for this app's files (created), without a trailing separator.
    virtual std::filesystem::path PrefPath(const std::string& org, const std::string& app) = 0;
    virtual std::string AppVersion() = 0;
    // Asks the app loop to leave through its normal quit path (the record is saved on the way).
    virtual void RequestQuit() = 0;
    virtual bool QuitRequested() const = 0;
};

// For tests and headless runs: remembers what was asked and touches nothing.
class NullPlatformServices : public IPlatformServices {
public:
    bool OpenURL(const std::string& url) override;
    std::string SystemLanguage() override { return language; }
    bool SystemPrefersReducedMotion() override { return prefersReducedMotion; }
    std::filesystem::path PrefPath(const std::string& org, const std::string& app) override;
    std::string AppVersion() override;
    void RequestQuit() override { ++quitRequests; }
    bool QuitRequested() const override { return quitRequests > 0; }

    std::vector<std::string> openedUrls;        // every address accepted, in order
    std::string language = "en";                // what SystemLanguage() answers
    bool prefersReducedMotion = false;          // what SystemPrefersReducedMotion() answers
    std::filesystem::path prefPath;             // what PrefPath() answers
    std::vector<std::string> prefPathRequests;  // "org/app" of each PrefPath() call
    int quitRequests = 0;
};

// The services in use; a NullPlatformServices until Install() gives another.
class PlatformServices {
public:
    static IPlatformServices& Current();
    static void Install(std::unique_ptr<IPlatformServices> services);
    // Back to a fresh NullPlatformServices.
    static void Reset();
};

// ---- Pure helpers of the implementations (tested on their own) ----

// Whether the text starts with a URL scheme ("https:", "mailto:"): what OpenURL accepts.
bool HasUrlScheme(std::string_view url);

// "zh" + "cn" -> "zh-CN"; "EN" + "" -> "en". Empty when the language is empty or not letters.
std::string LocaleTag(std::string_view language, std::string_view country);

// A POSIX locale name as in LANG: "zh_CN.UTF-8" -> "zh-CN", "en_US@euro" -> "en-US",
// "fr" -> "fr"; "C", "POSIX" and "" say nothing of a language -> "".
std::string LocaleTagFromPosix(std::string_view posixLocale);

// Whether a folder the system offered for the app's files can be used: an absolute path that is
// more than the org and app folders straight under the root (an empty XDG_DATA_HOME makes SDL
// offer "/org/app/").
bool IsUsablePrefPath(const std::filesystem::path& path, const std::string& org,
                      const std::string& app);

// "<home>/.local/share/<org>/<app>" (an empty org is skipped), where the system would put it.
std::filesystem::path FallbackPrefPath(const std::filesystem::path& home, const std::string& org,
                                       const std::string& app);

// The path without trailing separators ("/a/b/" -> "/a/b"; "/" stays).
std::filesystem::path WithoutTrailingSeparator(const std::string& path);

}  // namespace engine
