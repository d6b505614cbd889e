#pragma once

#include <string>

#include "engine/node.h"
#include "platform/ads/ads_handler.h"

namespace decant {

// A build that no advert network pays for (the browser page, the desktop package): no advert is
// ever ready and nothing is shown, so every offer falls back to coins, and the pages that ask
// HasAdverts() hide what only adverts could give (the cash rewards among them).
class AdsNoneHandler : public engine::Node, public IAdsHandler {
public:
    AdsNoneHandler() : engine::Node("AdsNoneHandler") {}

    bool HasAdverts() const override { return false; }
    const std::string& RewardVideoId() const override { return m_rewardVideoId; }
    void SetRewardVideoId(std::string sceneId) override { m_rewardVideoId = std::move(sceneId); }
    void Init(const AppConfigs&) override {}
    void ShowBanner(const std::string&, BannerPos) override {}
    void HideBanner() override {}
    bool IsInterstitialReady() override { return false; }
    void ShowInterstitial(const std::string&) override {}
    bool IsFullScreenVideoReady() override { return false; }
    void ShowFullScreenVideo(const std::string&) override {}
    bool IsRewardVideoReady() override { return false; }
    // Never asked for (no video is ready); a caller that asks anyway gets no reward.
    void ShowRewardVideo(const std::string&, RewardedVideoCallback) override {}
    bool IsNativeAdReady() override { return false; }
    void ShowNativeAd(const std::string&, int, int, int, int) override {}
    void HideNativeAd() override {}

private:
    std::string m_rewardVideoId;
};

}  // namespace decant
