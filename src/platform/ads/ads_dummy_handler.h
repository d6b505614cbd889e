#pragma once

#include "platform/ads/ads_readiness.h"
#include "platform/ads/rewarded_ads_handler.h"

namespace decant {

class AdsDummyController;

// Stands in for the host on desktop runs: test panels instead of adverts (AdsDummyController).
class AdsDummyHandler : public RewardedAdsHandler {
public:
    explicit AdsDummyHandler(PlatformBridge& bridge)
        : RewardedAdsHandler("AdsDummyHandler", bridge) {}

    // The current bridge's.
    static AdsDummyHandler& Instance();

    // The current bridge's setting; Random (even odds from engine::Random) unless the app fixes it.
    static void SetReadiness(AdsReadiness readiness);
    static AdsReadiness Readiness();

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

    bool IsFloatReady() { return true; }
    void ShowFloat(const std::string&) {}
    void HideFloat() {}

    // The test canvas; made by Init, and again when a scene load took it with the canvas tree.
    // Null while there is no main canvas.
    AdsDummyController* adsDummyController();

private:
    bool NextReadiness();

    engine::Node::Handle m_controller;
};

}  // namespace decant
