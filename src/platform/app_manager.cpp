/*
 * Starts the channel's platform, advert and analytics handlers from one configuration record, then
 * forwards platform calls to the stored platform handler. The forwarding methods get that handler
 * through Require, which does the null check and the warning, so each method only picks its
 * neutral answer.
 */
#include "platform/app_manager.h"

#include "engine/assets.h"
#include "engine/log.h"
#include "platform/ads/ads_manager.h"
#include "platform/analytics/analytics_manager.h"

namespace decant {

namespace {
// Null before Init, after Reset and once the handler's node has been destroyed; the warning reads
// the same in each case. Callers must test the result.
IPlatformHandler* Require(const char* operation) {
    IPlatformHandler* handler = AppManager::platformHandler();
    if (!handler)
        engine::Log::Warning(std::string("AppManager ") + operation + " before Init");
    return handler;
}
}  // namespace

void AppManager::Init() {
    Init(ChannelHandlers::ForBuild());
}

void AppManager::Init(const ChannelHandlers& channel) {
    IPlatformHandler& handler = channel.platform();
    // Stored before the asset is loaded: if a malformed asset throws below, this handler is
    // already in place but not started by this call, the previous record is kept, and the advert
    // and analytics facades are untouched.
    s_handler.Set(handler);
    s_appConfigs = engine::Resources::Load<AppConfigs>("AppConfigs");
    if (!s_appConfigs)
        engine::Log::Warning("AppConfigs missing; channel handlers use defaults");
    // A missing asset gives the handlers a default record, with Version "1.0.0" for instance,
    // while appConfigs() stays empty so that callers can still tell the difference.
    const AppConfigs configs = s_appConfigs.value_or(AppConfigs{});
    handler.Init(configs);
    // The advert and analytics handlers are found or created only here, after the platform handler
    // has started.
    AdsManager::Init(channel.ads(), configs);
    AnalyticsManager::Init(channel.analytics(), configs);
}

std::string AppManager::GetChannelName() {
    auto* handler = Require("GetChannelName");
    return handler ? handler->GetChannelName() : std::string();
}

void AppManager::ExitGame() {
    if (auto* handler = Require("ExitGame"))
        handler->ExitGame();
}

void AppManager::IsAgreePolicy() {
    if (auto* handler = Require("IsAgreePolicy"))
        (void)handler->IsAgreePolicy();
}

bool AppManager::GetSwitchState(const std::string& switchType) {
    auto* handler = Require("GetSwitchState");
    // Without a handler the && stops before the call, and the switch counts as off.
    return handler && handler->GetSwitchState(switchType);
}

void AppManager::GotoMarket() {
    if (auto* handler = Require("GotoMarket"))
        handler->GotoMarket();
}

void AppManager::LeisureGameSubject() {
    if (auto* handler = Require("LeisureGameSubject"))
        handler->LeisureGameSubject();
}

void AppManager::ShowUserCenter() {
    if (auto* handler = Require("ShowUserCenter"))
        handler->ShowUserCenter();
}

void AppManager::ShowUserProtocolDetail() {
    if (auto* handler = Require("ShowUserProtocolDetail"))
        handler->ShowUserProtocolDetail();
}

void AppManager::ShowPrivacyPolicyDetail() {
    if (auto* handler = Require("ShowPrivacyPolicyDetail"))
        handler->ShowPrivacyPolicyDetail();
}

std::optional<std::string> AppManager::GetString(const std::string& key) {
    auto* handler = Require("GetString");
    // An empty result can come from the handler as well as from its absence; only the logged
    // warning tells the two apart.
    return handler ? handler->GetString(key) : std::nullopt;
}

int AppManager::GetInt(const std::string& key) {
    auto* handler = Require("GetInt");
    return handler ? handler->GetInt(key) : 0;
}

float AppManager::GetFloat(const std::string& key) {
    auto* handler = Require("GetFloat");
    return handler ? handler->GetFloat(key) : 0.0f;
}

bool AppManager::GetBool(const std::string& key) {
    auto* handler = Require("GetBool");
    return handler && handler->GetBool(key);
}

std::string AppManager::GetProductName() {
    auto* handler = Require("GetProductName");
    return handler ? handler->GetProductName() : std::string();
}

// Clears this facade alone; the handlers given to AdsManager and AnalyticsManager stay set there.
void AppManager::Reset() {
    s_handler.Clear();
    s_appConfigs.reset();
}

}  // namespace decant
