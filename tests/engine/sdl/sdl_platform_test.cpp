/*
 * Checks the platform services built on SDL: system language, per-user data folder, opening
 * addresses, quit requests and version. Language and folder lookups depend on environment
 * variables, so those tests set them before building the services object. The quit test works on
 * SDL's event queue, which the whole process shares, and so empties it first.
 */
#include "engine/sdl/sdl_platform.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/version.h"
#include "support/log_capture.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace {

using engine::SdlPlatformServices;

using testsupport::ScopedEnv;

TEST(SdlPlatform, FirstLocaleTagOfSdlLists) {
    // An entry with a null language ends the list, as in the array SDL_GetPreferredLocales
    // returns; a null country gives the bare language.
    SDL_Locale chinese[] = {{"zh", "CN"}, {"en", "US"}, {nullptr, nullptr}};
    SDL_Locale english[] = {{"en", nullptr}, {nullptr, nullptr}};
    SDL_Locale upper[] = {{"PT", "br"}, {nullptr, nullptr}};
    SDL_Locale empty[] = {{nullptr, nullptr}};
    EXPECT_EQ(engine::FirstLocaleTag(chinese), "zh-CN");
    EXPECT_EQ(engine::FirstLocaleTag(english), "en");
    EXPECT_EQ(engine::FirstLocaleTag(upper), "pt-BR");
    EXPECT_EQ(engine::FirstLocaleTag(empty), "");
    EXPECT_EQ(engine::FirstLocaleTag(nullptr), "");
}

TEST(SdlPlatform, SystemLanguageFollowsTheEnvironment) {
    struct Case {
        const char* lang;
        const char* language;
        const char* tag;
    };
    // The C locale names no language: with LANGUAGE set to fr_FR the result is fr-FR, without it
    // an empty tag.
    const Case cases[] = {
        {"zh_CN.UTF-8", nullptr, "zh-CN"},
        {"en_GB.UTF-8", nullptr, "en-GB"},
        {"C.UTF-8", "fr_FR", "fr-FR"},
        {"C", nullptr, ""},
    };
    for (const auto& c : cases) {
        ScopedEnv lang("LANG", c.lang);
        ScopedEnv language("LANGUAGE", c.language);
        // By POSIX rules these two outrank LANG, so a value inherited from the shell must not
        // decide the result.
        ScopedEnv all("LC_ALL", nullptr);
        ScopedEnv messages("LC_MESSAGES", nullptr);
        EXPECT_EQ(SdlPlatformServices().SystemLanguage(), c.tag) << c.lang;
    }
}

TEST(SdlPlatform, PrefPathIsCreatedWithoutATrailingSeparator) {
    testsupport::TempDir xdg;
    ScopedEnv data("XDG_DATA_HOME", xdg.path().c_str());
    auto path = SdlPlatformServices().PrefPath("decant-test-org", "decant");
    // Path equality compares element by element, and a trailing separator counts as an extra empty
    // element, so it would fail here.
    EXPECT_EQ(path, xdg.path() / "decant-test-org" / "decant");
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

TEST(SdlPlatform, EmptyXdgDataHomeFallsBackToTheHomeFolder) {
    testsupport::TempDir home;
    testsupport::LogCapture log;
    ScopedEnv data("XDG_DATA_HOME", "");
    ScopedEnv homeVar("HOME", home.path().c_str());
    // The process id makes it unlikely that a folder left at the root by another run fails the
    // last check.
    const std::string org = "decant-test-org-" + std::to_string(::getpid());
    auto path = SdlPlatformServices().PrefPath(org, "decant");
    EXPECT_EQ(path, home.path() / ".local" / "share" / org / "decant");
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_FALSE(std::filesystem::exists("/" + org)) << "nothing made under the root";
}

TEST(SdlPlatform, AddressesWithoutASchemeAreNotHandedOn) {
    engine::Log::SetEchoToStderr(false);
    testsupport::LogCapture log;
    SdlPlatformServices services;
    // Real addresses would start a browser; only refusals are tested here.
    EXPECT_FALSE(services.OpenURL(""));
    EXPECT_FALSE(services.OpenURL("--help"));
    EXPECT_TRUE(log.Contains("OpenURL: not an address"));
}

TEST(SdlPlatform, QuitRequestQueuesSdlQuit) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SdlPlatformServices services;
    EXPECT_FALSE(services.QuitRequested());
    services.RequestQuit();
    EXPECT_TRUE(services.QuitRequested());
    SDL_Event event;
    bool quit = false;
    // Drains the whole queue; the or keeps the result once an SDL_QUIT is found, whatever follows
    // it.
    while (SDL_PollEvent(&event))
        quit = quit || event.type == SDL_QUIT;
    EXPECT_TRUE(quit);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

TEST(SdlPlatform, VersionComesFromTheBuild) {
    EXPECT_EQ(SdlPlatformServices().AppVersion(), engine::kAppVersion);
    EXPECT_FALSE(std::string(engine::kAppVersion).empty());
}

}  // namespace
