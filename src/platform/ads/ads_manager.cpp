/*
 * Forwards advert requests to the handler held in s_handler, looking it up again on each call, so
 * a request without one ends in a warning or a false answer instead of a null call. Show requests
 * pass their gates in a fixed order: the hide flag, then the handler, then the spacing clock where
 * it applies. Hide and readiness calls skip the hide flag, so a banner already on screen can still
 * be taken down after adverts are switched off.
 */
#include "platform/ads/ads_manager.h"

#include "engine/log.h"
#include "engine/time.h"

namespace decant {

namespace {
// The operation name serves only the warning; null is passed back so that each caller picks its
// own fallback. The same warning appears when the handler's object has gone since Init.
IAdsHandler* Require(const char* operation) {
    IAdsHandler* handler = AdsManager::adsHandler();
    if (!handler)
        engine::Log::Warning(std::string("AdsManager ") + operation + " before Init");
    return handler;
}
}  // namespace

void AdsManager::Init(IAdsHandler& handler, const AppConfigs& appConfigs) {
    // Stored before its own Init runs, so code reached from there already finds the handler
    // through adsHandler().
    s_handler.Set(handler);
    handler.Init(appConfigs);
}

IAdsHandler* AdsManager::adsHandler() {
    return s_handler.Get();
}

bool AdsManager::PassesSpacing() {
    double now = engine::Time::realtimeSinceStartup();
    // With the last advert at 12.0, a request at 15.0 is refused and leaves the clock at 12.0,
    // while one at 17.0 passes because the gap is exactly 5. From the starting value 0, requests
    // in the first five seconds of real time are refused.
    if (now - s_interLastShowTime < interTimeInterval)
        return false;
    s_interLastShowTime = now;
    return true;
}

void AdsManager::ShowBanner(const std::string& sceneId, BannerPos bannerPos) {
    if (s_hideAds)
        return;
    if (auto* handler = Require("ShowBanner"))
        handler->ShowBanner(sceneId, bannerPos);
}

void AdsManager::HideBanner() {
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
    if (s_hideAds)
        return;
    auto* handler = Require("ShowInterstitial");
    // The handler is tested first because PassesSpacing restarts the interval when it passes: a
    // request that has nowhere to go must not use it up.
    if (handler && PassesSpacing())
        handler->ShowInterstitial(sceneId);
}

void AdsManager::ShowFullScreenVideo(const std::string& sceneId) {
    if (s_hideAds)
        return;
    auto* handler = Require("ShowFullScreenVideo");
    if (handler && PassesSpacing())
        handler->ShowFullScreenVideo(sceneId);
}

void AdsManager::ShowSpashVideo(const std::string& sceneId) {
    if (s_hideAds)
        return;
    if (auto* handler = Require("ShowSpashVideo"))
        handler->ShowFullScreenVideo(sceneId);
}

void AdsManager::ShowRewardVideo(const std::string& sceneId,
                                 RewardedVideoCallback rewardedVideoCallback) {
    // Without a handler the callback is dropped here and the reward never runs.
    if (auto* handler = Require("ShowRewardVideo")) {
        handler->ShowRewardVideo(sceneId, std::move(rewardedVideoCallback));
    }
}

void AdsManager::ShowNativeAd(const std::string& sceneId, int x, int y, int width, int height) {
    if (s_hideAds)
        return;
    if (auto* handler = Require("ShowNativeAd"))
        handler->ShowNativeAd(sceneId, x, y, width, height);
}

void AdsManager::HideNativeAd() {
    if (auto* handler = Require("HideNativeAd"))
        handler->HideNativeAd();
}

void AdsManager::Reset() {
    s_hideAds = false;
    s_interLastShowTime = 0;
    s_handler.Clear();
}

}  // namespace decant
