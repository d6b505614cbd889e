#pragma once

#include <string>

namespace decant {

// Values fixed when the game is built (CMake cache variables), so a channel build can change them
// without touching code.
struct BuildSettings {
    // The Java class of the host activity, dotted ("com.example.sdk.MainActivity").
    static std::string HostActivityClass();
    static std::string UserAgreementUrl();
    static std::string PrivacyPolicyUrl();
    static std::string ProductName();
    // "pc", "xiaomi" or "vivo".
    static std::string ChannelName();
};

}  // namespace decant
