#pragma once

#include <string>

#include "platform/ads/ads_handler.h"
#include "platform/checked_handler.h"

namespace decant {

struct AppConfigs;

// Every advert of the game goes through here to the channel's handler. Interstitials and
// full-screen videos share one real-time spacing clock; HideAds suppresses every advert but the
// rewarded video, whose reward the player has asked for. The state lives in the current platform
// bridge.
class AdsManager {
public:
    struct State {
        bool hideAds = false;
        double interLastShowTime = 0;
        CheckedHandler<IAdsHandler> handler;
    };

    // Least real time between two interstitials or full-screen videos.
    static constexpr double interTimeInterval = 5.0;

    // Whether this build shows adverts at all (false for the no-advert channel, and before
    // Init). Every control that an advert pays for, or that promises what only adverts fund (the
    // cash rewards), asks this and is hidden when it is false.
    static bool HasAdverts();

    static bool HideAds();
    static void SetHideAds(bool hide);

    // Takes the channel's handler and starts it; runs at every platform start.
    static void Init(IAdsHandler& handler, const AppConfigs& appConfigs);
    // Null before Init, or when the handler's object is gone.
    static IAdsHandler* adsHandler();

    static void ShowBanner(const std::string& sceneId, BannerPos bannerPos = BannerPos::Bottom);
    static void HideBanner();
    static bool IsInterstitialReady();
    static bool IsFullScreenVideoReady();
    static bool IsRewardVideoReady();
    static void ShowInterstitial(const std::string& sceneId);
    static void ShowFullScreenVideo(const std::string& sceneId);
    // The launch video: neither spaced nor counted by the spacing clock.
    static void ShowSpashVideo(const std::string& sceneId);
    static void ShowRewardVideo(const std::string& sceneId,
                                RewardedVideoCallback rewardedVideoCallback);
    static void ShowNativeAd(const std::string& sceneId, int x, int y, int width, int height);
    static void HideNativeAd();

    // Real time at which the last spaced advert was passed on (0 at start).
    static double interLastShowTime();

private:
    // Applies the spacing rule; true when the request may go on.
    static bool PassesSpacing();
};

}  // namespace decant
