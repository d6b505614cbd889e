#pragma once

#include <functional>
#include <string>

namespace decant {

struct AppConfigs;

enum class BannerPos { Bottom = 0, Top = 1 };
// "Bottom" / "Top": the position's name as the host receives it.
const char* BannerPosName(BannerPos pos);

// The reward of a rewarded video, run only when the host reports the video watched.
using RewardedVideoCallback = std::function<void()>;

// What a channel's advert handler does. One implementation per channel build.
class IAdsHandler {
public:
    virtual ~IAdsHandler() = default;

    // False for a build without any advert network: the game then hides every control whose
    // reward only an advert could pay, rather than showing one that never becomes ready.
    virtual bool HasAdverts() const { return true; }

    // The scene id of the pending rewarded video ("" when none).
    virtual const std::string& RewardVideoId() const = 0;
    virtual void SetRewardVideoId(std::string sceneId) = 0;
    virtual void Init(const AppConfigs& appConfigs) = 0;
    virtual void ShowBanner(const std::string& sceneId, BannerPos bannerPos) = 0;
    virtual void HideBanner() = 0;
    virtual bool IsInterstitialReady() = 0;
    virtual void ShowInterstitial(const std::string& sceneId) = 0;
    virtual bool IsFullScreenVideoReady() = 0;
    virtual void ShowFullScreenVideo(const std::string& sceneId) = 0;
    virtual bool IsRewardVideoReady() = 0;
    virtual void ShowRewardVideo(const std::string& sceneId, RewardedVideoCallback callback) = 0;
    virtual bool IsNativeAdReady() = 0;
    virtual void ShowNativeAd(const std::string& sceneId, int x, int y, int width, int height) = 0;
    virtual void HideNativeAd() = 0;
};

}  // namespace decant
