#pragma once

#include "platform/ads/rewarded_ads_handler.h"
#include "platform/host_activity.h"

namespace decant {

// The host methods that tell the channel builds' advert handlers apart; the rest are named alike.
struct HostAdsMethods {
    const char* isInterstitialReady;
    const char* showInterstitial;
    const char* isFullScreenVideoReady;
    const char* showFullScreenVideo;
};

// An advert handler whose every advert is the host activity's: each operation is logged as the
// object's name, a space and the operation first, then passed to the host.
class HostAdsHandler : public RewardedAdsHandler {
public:
    void Init(const AppConfigs& appConfigs) override;
    void ShowBanner(const std::string& sceneId, BannerPos bannerPos) override;
    void HideBanner() override;
    bool IsInterstitialReady() override;
    void ShowInterstitial(const std::string& sceneId) override;
    bool IsFullScreenVideoReady() override;
    void ShowFullScreenVideo(const std::string& sceneId) override;
    bool IsRewardVideoReady() override;
    void ShowRewardVideo(const std::string& sceneId, RewardedVideoCallback callback) override;
    bool IsNativeAdReady() override;
    void ShowNativeAd(const std::string& sceneId, int x, int y, int width, int height) override;
    void HideNativeAd() override;

    // The handle on the host activity class, taken by Init.
    HostHandle mainActivity;

protected:
    // `methods` outlives the handler (a table of the channel's).
    HostAdsHandler(std::string name, PlatformBridge& bridge, const HostAdsMethods& methods);

    // "<name> <text>".
    void Log(const std::string& text) const;

private:
    const HostAdsMethods& m_methods;
};

}  // namespace decant
