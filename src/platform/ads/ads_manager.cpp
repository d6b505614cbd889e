/*
 * Passes the game's advert calls to the handler given to Init, adding the rules that hold for any
 * handler. The handler, the hide switch and the last show time live in the current PlatformBridge,
 * so replacing the bridge replaces them together. Hidden adverts stop banners, interstitials,
 * full-screen videos and native adverts, but not rewarded videos or the hide calls. Calls made
 * before Init log a warning and do nothing, and readiness questions then answer false.
 */
#include "platform/ads/ads_manager.h"

#include "engine/log.h"
#include "engine/time.h"
#include "platform/platform_bridge.h"

namespace decant {

namespace {
AdsManager::State& BridgeState() {
    return PlatformBridge::Current().adsManager();
}

IAdsHandler* Require(const char* operation) {
    IAdsHandler* handler = AdsManager::adsHandler();
    if (!handler)
        engine::Log::Warning(std::string("AdsManager ") + operation + " before Init");
    return handler;
}
}  // namespace

void AdsManager::Init(IAdsHandler& handler, const AppConfigs& appConfigs) {
    // Registered before its own Init runs, so code called from there already finds the handler.
    BridgeState().handler.Set(handler);
    handler.Init(appConfigs);
}

IAdsHandler* AdsManager::adsHandler() {
    return BridgeState().handler.Get();
}

bool AdsManager::HasAdverts() {
    // Asks for the bridge without requiring one, and logs no warning, so this can be called before
    // any set-up and answers false.
    PlatformBridge* bridge = PlatformBridge::CurrentOrNull();
    const IAdsHandler* handler = bridge ? bridge->adsManager().handler.Get() : nullptr;
    return handler && handler->HasAdverts();
}

bool AdsManager::HideAds() {
    return BridgeState().hideAds;
}

void AdsManager::SetHideAds(bool hide) {
    BridgeState().hideAds = hide;
}

double AdsManager::interLastShowTime() {
    return BridgeState().interLastShowTime;
}

// A pass also stamps the time, so call it only when about to show. With an interval of 30, a show
// at 100 refuses one at 120 and allows one at 130; a refusal leaves the 100 in place.
bool AdsManager::PassesSpacing() {
    double now = engine::Time::realtimeSinceStartup();
    double& lastShowTime = BridgeState().interLastShowTime;
    if (now - lastShowTime < interTimeInterval)
        return false;
    lastShowTime = now;
    return true;
}

void AdsManager::ShowBanner(const std::string& sceneId, BannerPos bannerPos) {
    if (HideAds())
        return;
    if (auto* handler = Require("ShowBanner"))
        handler->ShowBanner(sceneId, bannerPos);
}

void AdsManager::HideBanner() {
    // Not held back by HideAds, so a banner already up can still be taken down after adverts are
    // switched off.
    if (auto* handler = Require("HideBanner"))
        handler->HideBanner();
}

bool AdsManager::IsInterstitialReady() {
    auto* handler = Require("IsInterstitialReady");
    return handler && handler->IsInterstitialReady();
}

bool AdsManager::IsFullScreenVideoReady() {
    auto* handler = Require("IsFullScreenVideoReady");
    return handler && handler->IsFullScreenVideoReady();
}

bool AdsManager::IsRewardVideoReady() {
    auto* handler = Require("IsRewardVideoReady");
    return handler && handler->IsRewardVideoReady();
}

void AdsManager::ShowInterstitial(const std::string& sceneId) {
    if (HideAds())
        return;
    auto* handler = Require("ShowInterstitial");
    // The handler is tested first, so a call without one does not use up the spacing.
    // Interstitials and full-screen videos share the same last show time.
    if (handler && PassesSpacing())
        handler->ShowInterstitial(sceneId);
}

void AdsManager::ShowFullScreenVideo(const std::string& sceneId) {
    if (HideAds())
        return;
    auto* handler = Require("ShowFullScreenVideo");
    if (handler && PassesSpacing())
        handler->ShowFullScreenVideo(sceneId);
}

void AdsManager::ShowSpashVideo(const std::string& sceneId) {
    if (HideAds())
        return;
    if (auto* handler = Require("ShowSpashVideo"))
        handler->ShowFullScreenVideo(sceneId);
}

void AdsManager::ShowRewardVideo(const std::string& sceneId,
                                 RewardedVideoCallback rewardedVideoCallback) {
    if (auto* handler = Require("ShowRewardVideo")) {
        // Without a handler the callback is dropped unrun, so no reward is paid.
        handler->ShowRewardVideo(sceneId, std::move(rewardedVideoCallback));
    }
}

void AdsManager::ShowNativeAd(const std::string& sceneId, int x, int y, int width, int height) {
    if (HideAds())
        return;
    if (auto* handler = Require("ShowNativeAd"))
        handler->ShowNativeAd(sceneId, x, y, width, height);
}

void AdsManager::HideNativeAd() {
    if (auto* handler = Require("HideNativeAd"))
        handler->HideNativeAd();
}

}  // namespace decant
