#pragma once

#include "platform/ads/rewarded_ads_handler.h"
#include "platform/host_activity.h"

namespace decant {

// The advert handler of the vivo channel build: separate interstitial and full-screen video calls,
// floating adverts, and the Mask page over the game while an interstitial shows.
class AdsVivoHandler : public RewardedAdsHandler {
public:
    AdsVivoHandler();

    static AdsVivoHandler& Instance();
    static inline HostHandle mainActivity;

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

    bool IsFloatReady();
    void ShowFloat(const std::string& sceneId);
    void HideFloat();

    // Host messages.
    void OnInterstitialOpen();
    void OnInterstitialClosed();
    void OnInterVideoOpened();
    void OnInterVideoClosed();
};

}  // namespace decant
