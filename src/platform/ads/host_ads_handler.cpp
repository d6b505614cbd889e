/*
 * Turns each advert operation into a log line and a call by name on the host activity. Four of the
 * names come from the channel's table and the rest are fixed here. Init takes the activity handle
 * that the other operations go through, so it comes before them. A reward request is also kept in
 * the base class until the host reports the video watched.
 */
#include "platform/ads/host_ads_handler.h"

#include "engine/log.h"
#include "platform/platform_bridge.h"

namespace decant {

// The table is held by reference, not copied, so a temporary passed here would leave m_methods
// dangling.
HostAdsHandler::HostAdsHandler(std::string name, PlatformBridge& bridge,
                               const HostAdsMethods& methods)
    : RewardedAdsHandler(std::move(name), bridge),
      mainActivity(bridge.hostActivity()),
      m_methods(methods) {}

void HostAdsHandler::Log(const std::string& text) const {
    engine::Log::Info(name() + " " + text);
}

void HostAdsHandler::Init(const AppConfigs&) {
    Log("Init");
    mainActivity.Take();
}

void HostAdsHandler::ShowBanner(const std::string& sceneId, BannerPos bannerPos) {
    // The established form of this line: no space before the scene id.
    Log("ShowBanner" + sceneId + " " + BannerPosName(bannerPos));
    mainActivity->Call("ShowBanner", {sceneId, std::string(BannerPosName(bannerPos))});
}

void HostAdsHandler::HideBanner() {
    Log("HideBanner");
    mainActivity->Call("HideBanner");
}

bool HostAdsHandler::IsInterstitialReady() {
    Log("IsInterstitialReady");
    return mainActivity->CallBool(m_methods.isInterstitialReady);
}

void HostAdsHandler::ShowInterstitial(const std::string& sceneId) {
    Log("ShowInterstitial " + sceneId);
    mainActivity->Call(m_methods.showInterstitial, {sceneId});
}

bool HostAdsHandler::IsFullScreenVideoReady() {
    Log("IsFullScreenVideoReady");
    return mainActivity->CallBool(m_methods.isFullScreenVideoReady);
}

void HostAdsHandler::ShowFullScreenVideo(const std::string& sceneId) {
    Log("ShowFullScreenVideo " + sceneId);
    mainActivity->Call(m_methods.showFullScreenVideo, {sceneId});
}

bool HostAdsHandler::IsRewardVideoReady() {
    Log("IsRewardVideoReady");
    return mainActivity->CallBool("IsRewardVideoReady");
}

void HostAdsHandler::ShowRewardVideo(const std::string& sceneId, RewardedVideoCallback callback) {
    Log("ShowRewardVideo " + sceneId);
    // Stored before the host call, so a watched message that arrives during that call finds this
    // callback and not an older one.
    StoreRewardRequest(sceneId, std::move(callback));
    mainActivity->Call("ShowRewardVideo", {sceneId});
}

bool HostAdsHandler::IsNativeAdReady() {
    Log("IsNativeAdReady");
    return mainActivity->CallBool("IsNativeAdReady");
}

void HostAdsHandler::ShowNativeAd(const std::string& sceneId, int x, int y, int width, int height) {
    Log("ShowNativeAd");
    // Unlike the other show calls, this one asks the host for readiness itself and drops the
    // request when no advert is ready.
    if (!IsNativeAdReady())
        return;
    mainActivity->Call("ShowNativeAd", {sceneId, x, y, width, height});
}

void HostAdsHandler::HideNativeAd() {
    Log("HideNativeAd");
    mainActivity->Call("HideNativeAd");
}

}  // namespace decant
