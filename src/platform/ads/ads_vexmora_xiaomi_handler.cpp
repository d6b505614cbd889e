/*
 * Sends interstitial and full-screen video requests through one shared pair of host method names,
 * and covers the game with a mask while the host has an image advert open. The constructor
 * subscribes to the open and close messages. The mask is made on the first open and reused after
 * that.
 */
#include "platform/ads/ads_vexmora_xiaomi_handler.h"

#include "platform/ads/native_ad_mask_canvas.h"
#include "platform/platform_bridge.h"

namespace decant {

namespace {
constexpr HostAdsMethods kXiaoMiMethods{
    .isInterstitialReady = "IsNativeOrInterstitialReady",
    .showInterstitial = "ShowNativeOrInterstitial",
    .isFullScreenVideoReady = "IsNativeOrInterstitialReady",
    .showFullScreenVideo = "ShowNativeOrInterstitial",
};
}  // namespace

AdsVexmoraXiaoMiHandler::AdsVexmoraXiaoMiHandler(PlatformBridge& bridge)
    : HostAdsHandler("AdsVexmoraXiaoMiHandler", bridge, kXiaoMiMethods) {
    ListenToHost({
        {"OnImageAdOpen", [this](const std::string&) { OnImageAdOpen(); }},
        {"OnImageAdClose", [this](const std::string&) { OnImageAdClose(); }},
    });
}

AdsVexmoraXiaoMiHandler& AdsVexmoraXiaoMiHandler::Instance() {
    return PlatformBridge::Current().Handler<AdsVexmoraXiaoMiHandler>();
}

NativeAdMaskCanvas* AdsVexmoraXiaoMiHandler::nativeAdMaskCanvas() const {
    return m_nativeAdMaskCanvas.GetAs<NativeAdMaskCanvas>();
}

void AdsVexmoraXiaoMiHandler::OnImageAdOpen() {
    NativeAdMaskCanvas* mask = nativeAdMaskCanvas();
    // The mask goes with the canvas tree on a scene load, so this can be null again after an
    // earlier open.
    if (!mask) {
        mask = NativeAdMaskCanvas::Create();
        if (!mask)
            return;
        m_nativeAdMaskCanvas = mask->handle();
    }
    // A mask fresh from Create is inactive, so it needs this call as much as a reused one.
    mask->Show();
}

void AdsVexmoraXiaoMiHandler::OnImageAdClose() {
    if (NativeAdMaskCanvas* mask = nativeAdMaskCanvas())
        mask->SetActive(false);
}

}  // namespace decant
