#pragma once

#include "platform/ads/host_ads_handler.h"

namespace decant {

class NativeAdMaskCanvas;

// The advert handler of the Android channel build: every advert is the host activity's, the
// interstitial and the full-screen video one combined host call. Its object
// "AdsVexmoraXiaoMiHandler" receives the host's reward and image-advert messages.
class AdsVexmoraXiaoMiHandler : public HostAdsHandler {
public:
    explicit AdsVexmoraXiaoMiHandler(PlatformBridge& bridge);

    // The current bridge's.
    static AdsVexmoraXiaoMiHandler& Instance();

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
