/*
 * Forwards the game's requests for store-channel services to the platform handler picked by the
 * channel's handler set. Init has to come first: it stores the handler in the current
 * PlatformBridge, loads the configuration, then starts the platform, advert and analytics handlers
 * in that order. Later calls look the handler up through the bridge current at that moment. A
 * forwarded call that finds no live handler logs a warning and returns an empty, zero or false
 * value.
 */
#include "platform/app_manager.h"

#include "engine/assets.h"
#include "engine/log.h"
#include "platform/ads/ads_manager.h"
#include "platform/analytics/analytics_manager.h"
#include "platform/platform_bridge.h"

namespace decant {

namespace {
AppManager::State& BridgeState() {
    return PlatformBridge::Current().appManager();
}

// Null also when the handler's node was destroyed after Init, because CheckedHandler lets go of a
// dead node; the warning says "before Init" then too. Callers must test the result.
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
    PlatformBridge& bridge = PlatformBridge::Current();
    AppManager::State& state = bridge.appManager();
    IPlatformHandler& handler = channel.platform(bridge);
    // Stored before handler.Init, so platformHandler() already answers while the handler starts.
    state.handler.Set(handler);
    // A malformed asset throws here, with the handler stored but nothing started yet by this call.
    state.appConfigs = engine::Resources::Load<AppConfigs>("AppConfigs");
    if (!state.appConfigs)
        engine::Log::Warning("AppConfigs missing; channel handlers use defaults");
    // One copy serves all three starts. Without the asset it is a default AppConfigs, with Debug
    // false and UMengAppKey empty.
    const AppConfigs configs = state.appConfigs.value_or(AppConfigs{});
    handler.Init(configs);
    AdsManager::Init(channel.ads(bridge), configs);
    AnalyticsManager::Init(channel.analytics(bridge), configs);
}

IPlatformHandler* AppManager::platformHandler() {
    return BridgeState().handler.Get();
}

const std::optional<AppConfigs>& AppManager::appConfigs() {
    return BridgeState().appConfigs;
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
    // False means either that the handler said no or that there was no handler; the logged warning
    // tells them apart.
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

}  // namespace decant
