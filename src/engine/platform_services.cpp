#include "engine/platform_services.h"

#include <cctype>

#include "engine/engine_state.h"
#include "engine/version.h"

namespace engine {

namespace {

std::unique_ptr<IPlatformServices>& Installed() {
    return EngineState::Get().platformServices;
}

// Unlike std::all_of, empty text fails, so an empty language or country does not count as valid.
// The cast matters because the <cctype> functions are undefined for negative char values.
template <class Pred>
bool AllOf(std::string_view text, Pred pred) {
    if (text.empty())
        return false;
    for (char c : text) {
        if (!pred(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

bool AllLetters(std::string_view text) {
    return AllOf(text, [](unsigned char c) { return std::isalpha(c); });
}

// Regions are letters ("CN") or UN M.49 digits ("419").
bool IsRegion(std::string_view text) {
    return AllOf(text, [](unsigned char c) { return std::isalnum(c); });
}

}  // namespace

bool NullPlatformServices::OpenURL(const std::string& url) {
    if (!HasUrlScheme(url))
        return false;
    openedUrls.push_back(url);
    return true;
}

std::filesystem::path NullPlatformServices::PrefPath(const std::string& org,
                                                     const std::string& app) {
    prefPathRequests.push_back(org + "/" + app);
    return prefPath;
}

std::string NullPlatformServices::AppVersion() {
    return kAppVersion;
}

// The reference holds until the next Install or Reset, which destroys the object behind it.
IPlatformServices& PlatformServices::Current() {
    return *Installed();
}

void PlatformServices::Install(std::unique_ptr<IPlatformServices> services) {
    Installed() = services ? std::move(services) : std::make_unique<NullPlatformServices>();
}

void PlatformServices::Reset() {
    Installed() = std::make_unique<NullPlatformServices>();
}

bool HasUrlScheme(std::string_view url) {
    // RFC 3986: ALPHA *( ALPHA / DIGIT / "+" / "-" / "." ) ":". Refusing the rest keeps an address
    // that starts with "-" from reaching the system's opener as an option.
    if (url.empty() || !std::isalpha(static_cast<unsigned char>(url[0])))
        return false;
    for (std::size_t i = 1; i < url.size(); ++i) {
        auto c = static_cast<unsigned char>(url[i]);
        // Something must follow the colon: "mailto:a" passes, "mailto:" does not.
        if (c == ':')
            return i + 1 < url.size();
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.')
            return false;
    }
    return false;
}

// "EN" and "us" give "en-US". A bad language gives no tag at all, while a bad country is just left
// out.
std::string LocaleTag(std::string_view language, std::string_view country) {
    if (!AllLetters(language))
        return "";
    std::string tag;
    for (char c : language)
        tag += char(std::tolower(static_cast<unsigned char>(c)));
    if (IsRegion(country)) {
        tag += '-';
        for (char c : country)
            tag += char(std::toupper(static_cast<unsigned char>(c)));
    }
    return tag;
}

// "pt_BR.UTF-8" gives "pt-BR" and "de@euro" gives "de". "C.UTF-8" is cut to "C", which names no
// language.
std::string LocaleTagFromPosix(std::string_view posixLocale) {
    // language[_territory][.codeset][@modifier]
    std::string_view name = posixLocale.substr(0, posixLocale.find_first_of(".@"));
    if (name == "C" || name == "POSIX")
        return "";
    auto underscore = name.find('_');
    if (underscore == std::string_view::npos)
        return LocaleTag(name, "");
    return LocaleTag(name.substr(0, underscore), name.substr(underscore + 1));
}

// Takes the app and org folders off the end and asks whether a real base is left. "/Org/App"
// leaves only "/" and is refused; "/home/me/Org/App" leaves "/home/me" and passes.
bool IsUsablePrefPath(const std::filesystem::path& path, const std::string& org,
                      const std::string& app) {
    if (!path.is_absolute())
        return false;
    // With a trailing separator filename() would be empty and match neither name.
    std::filesystem::path rest = WithoutTrailingSeparator(path.string());
    if (!app.empty() && rest.filename() == app)
        rest = rest.parent_path();
    if (!org.empty() && rest.filename() == org)
        rest = rest.parent_path();
    return rest != rest.root_path() && !rest.empty();
}

std::filesystem::path FallbackPrefPath(const std::filesystem::path& home, const std::string& org,
                                       const std::string& app) {
    std::filesystem::path path = home / ".local" / "share";
    if (!org.empty())
        path /= org;
    return path / app;
}

std::filesystem::path WithoutTrailingSeparator(const std::string& path) {
    std::string trimmed = path;
    // Stops at one character so that the root "/" survives.
    while (trimmed.size() > 1 && (trimmed.back() == '/' || trimmed.back() == '\\'))
        trimmed.pop_back();
    return trimmed;
}

}  // namespace engine
