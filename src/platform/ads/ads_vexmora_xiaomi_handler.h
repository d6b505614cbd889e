#pragma once

#include "platform/ads/rewarded_ads_handler.h"
#include "platform/host_activity.h"

namespace decant {

class NativeAdMaskCanvas;

// The advert handler of the Android channel build: every advert is the host activity's. Its
// object "AdsVexmoraXiaoMiHandler" receives the host's reward and image-advert messages.
class AdsVexmoraXiaoMiHandler : public RewardedAdsHandler {
public:
    AdsVexmoraXiaoMiHandler();

    static AdsVexmoraXiaoMiHandler& Instance();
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
    bool CanDisplayRewardVideo() { return true; }

    // The host shows an image advert: a full-screen layer keeps taps off the game meanwhile.
    void OnImageAdOpen();
    void OnImageAdClose();
    // The overlay, once an image advert has opened; null before.
    NativeAdMaskCanvas* nativeAdMaskCanvas() const;

private:
    engine::Node::Handle m_nativeAdMaskCanvas;
};

}  // namespace decant
