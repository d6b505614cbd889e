#include "platform/build_settings.h"

// The build defines these on this library; a missing one is a build fault, not a run-time default.
#if !defined(DECANT_HOST_ACTIVITY_CLASS) || !defined(DECANT_USER_AGREEMENT_URL) || \
    !defined(DECANT_PRIVACY_POLICY_URL) || !defined(DECANT_PRODUCT_NAME) ||        \
    !defined(DECANT_CHANNEL_NAME)
#error "decant_platform needs its build settings from src/CMakeLists.txt"
#endif

namespace decant {

std::string BuildSettings::HostActivityClass() {
    return DECANT_HOST_ACTIVITY_CLASS;
}
std::string BuildSettings::UserAgreementUrl() {
    return DECANT_USER_AGREEMENT_URL;
}
std::string BuildSettings::PrivacyPolicyUrl() {
    return DECANT_PRIVACY_POLICY_URL;
}
std::string BuildSettings::ProductName() {
    return DECANT_PRODUCT_NAME;
}
std::string BuildSettings::ChannelName() {
    return DECANT_CHANNEL_NAME;
}

}  // namespace decant
