/*
 * Checks the string helpers for locale tags, addresses and preference folders, then the
 * process-wide services object reached through PlatformServices::Current(). The helper tests feed
 * free functions from tables or single calls and share nothing, so their order doesn't matter. The
 * last two tests alter or replace the shared object, so each ends with Reset() to keep a recorded
 * address or a canned language out of later tests.
 */
#include "engine/platform_services.h"

#include <gtest/gtest.h>

#include "engine/version.h"

namespace {

using engine::LocaleTag;
using engine::LocaleTagFromPosix;

TEST(PlatformServices, LocaleTags) {
    struct Case {
        const char* language;
        const char* country;
        const char* tag;
    };
    // A bad language empties the whole tag, while a bad country is only dropped: "zh-" with "CN"
    // gives "", but "pt" with "B-R" gives "pt". Case is normalised on both sides, so "EN" and "us"
    // give "en-US", and a numeric region such as "419" counts as a country.
    const Case cases[] = {
        {"zh", "CN", "zh-CN"}, {"en", "", "en"},  {"EN", "us", "en-US"}, {"es", "419", "es-419"},
        {"", "CN", ""},        {"zh-", "CN", ""}, {"pt", "B-R", "pt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LocaleTag(c.language, c.country), c.tag) << c.language << "/" << c.country;
}

TEST(PlatformServices, LocaleTagsFromPosixNames) {
    struct Case {
        const char* posix;
        const char* tag;
    };
    // The encoding after the dot and the modifier after the @ are cut before the name is judged,
    // which is why "C.UTF-8" ends up as empty as plain "C". "C" and "POSIX" name no language, so
    // they give no tag.
    const Case cases[] = {
        {"zh_CN.UTF-8", "zh-CN"},
        {"en_US@euro", "en-US"},
        {"fr", "fr"},
        {"de_DE", "de-DE"},
        {"C", ""},
        {"C.UTF-8", ""},
        {"POSIX", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LocaleTagFromPosix(c.posix), c.tag) << c.posix;
}

TEST(PlatformServices, OnlyAddressesWithASchemeAreOpened) {
    struct Case {
        const char* url;
        bool accepted;
    };
    const Case cases[] = {
        {"https://example.org/privacy", true},
        {"mailto:someone@example.org", true},
        {"market://details?id=x", true},
        {"", false},
        {"example.org", false},
        {"-dangerous", false},
        {"1http://x", false},
        {"https:", false},
        {"ht tp://x", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::HasUrlScheme(c.url), c.accepted) << c.url;
}

TEST(PlatformServices, PrefPathsUnderTheRootAreRefused) {
    struct Case {
        const char* path;
        const char* org;
        const char* app;
        bool usable;
    };
    // What counts is whether the organisation and app folders hang straight off the root, with or
    // without a trailing slash. With an empty organisation "/decant/" is that same case. Relative
    // and empty paths are refused as well.
    const Case cases[] = {
        {"/home/ann/.local/share/org/decant", "org", "decant", true},
        {"/home/ann/.local/share/org/decant/", "org", "decant", true},
        {"/data/user/0/com.example.game/files/", "org", "decant",
         true},                                    // Android ignores the names
        {"/org/decant/", "org", "decant", false},  // what SDL makes of an empty XDG_DATA_HOME
        {"/decant/", "", "decant", false},
        {"/", "org", "decant", false},
        {"relative/org/decant", "org", "decant", false},
        {"", "org", "decant", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::IsUsablePrefPath(c.path, c.org, c.app), c.usable) << c.path;
}

TEST(PlatformServices, FallbackPrefPathAndTrailingSeparators) {
    EXPECT_EQ(engine::FallbackPrefPath("/home/ann", "org", "decant"),
              "/home/ann/.local/share/org/decant");
    // An empty organisation loses its folder level altogether instead of leaving a double slash.
    EXPECT_EQ(engine::FallbackPrefPath("/home/ann", "", "decant"), "/home/ann/.local/share/decant");
    EXPECT_EQ(engine::WithoutTrailingSeparator("/a/b/"), "/a/b");
    EXPECT_EQ(engine::WithoutTrailingSeparator("/a/b//"), "/a/b");
    EXPECT_EQ(engine::WithoutTrailingSeparator("/a/b"), "/a/b");
    // For the root the separator is the whole path; stripping it would leave an empty string.
    EXPECT_EQ(engine::WithoutTrailingSeparator("/"), "/");
}

TEST(PlatformServices, NullServicesRecordWhatWasAsked) {
    engine::PlatformServices::Reset();
    // A cast to a reference throws std::bad_cast on the wrong type, so the test stops here if
    // Reset() did not leave null services in place.
    auto& services =
        dynamic_cast<engine::NullPlatformServices&>(engine::PlatformServices::Current());
    EXPECT_TRUE(services.OpenURL("https://example.org/terms"));
    EXPECT_FALSE(services.OpenURL("not an address"));
    // The refused address is missing from the record: only calls that returned true are noted.
    EXPECT_EQ(services.openedUrls, std::vector<std::string>{"https://example.org/terms"});

    services.language = "zh-CN";
    EXPECT_EQ(engine::PlatformServices::Current().SystemLanguage(), "zh-CN");
    services.prefPath = "/tmp/decant-test";
    EXPECT_EQ(services.PrefPath("org", "decant"), "/tmp/decant-test");
    // The request is noted as organisation and app joined by a slash, although the answer came
    // from the prefPath field and ignored both.
    EXPECT_EQ(services.prefPathRequests, std::vector<std::string>{"org/decant"});
    EXPECT_EQ(services.AppVersion(), engine::kAppVersion);

    EXPECT_FALSE(services.QuitRequested());
    services.RequestQuit();
    EXPECT_TRUE(services.QuitRequested());
    EXPECT_EQ(services.quitRequests, 1);

    engine::PlatformServices::Reset();
    // Fetched anew instead of through `services`, since that reference may not outlive the Reset()
    // above.
    EXPECT_TRUE(dynamic_cast<engine::NullPlatformServices&>(engine::PlatformServices::Current())
                    .openedUrls.empty());
}

TEST(PlatformServices, InstalledServicesAnswer) {
    struct Fixed : engine::NullPlatformServices {
        std::string SystemLanguage() override { return "fr"; }
    };
    engine::PlatformServices::Install(std::make_unique<Fixed>());
    EXPECT_EQ(engine::PlatformServices::Current().SystemLanguage(), "fr");
    engine::PlatformServices::Install(nullptr);  // back to a null one rather than nothing
    // "en" is what fresh null services answer; had the installed object stayed, this would still
    // be "fr".
    EXPECT_EQ(engine::PlatformServices::Current().SystemLanguage(), "en");
    engine::PlatformServices::Reset();
}

}  // namespace
