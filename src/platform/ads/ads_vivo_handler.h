#pragma once

#include "platform/ads/host_ads_handler.h"

namespace decant {

// The advert handler of the vivo channel build: separate interstitial and full-screen video calls,
// floating adverts, and the Mask page over the game while an interstitial shows.
class AdsVivoHandler : public HostAdsHandler {
public:
    explicit AdsVivoHandler(PlatformBridge& bridge);

    // The current bridge's.
    static AdsVivoHandler& Instance();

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
