/*
 * Turns advert requests into calls by name on the host activity and receives the host's reports as
 * messages. Interstitials and full-screen videos are one and the same host advert here, so both
 * kinds ask the same readiness question and make the same show call. A reward callback waits in
 * the base class for the watched message, while the image-advert messages switch a tap-blocking
 * layer on and off. Init takes the host activity the other calls go through, so it has to come
 * first.
 */
#include "platform/ads/ads_vexmora_xiaomi_handler.h"

#include "engine/log.h"
#include "platform/ads/native_ad_mask_canvas.h"
#include "platform/handler_instance.h"

namespace decant {

namespace {
void Log(const std::string& text) {
    engine::Log::Info("AdsVexmoraXiaoMiHandler " + text);
}
}  // namespace

AdsVexmoraXiaoMiHandler::AdsVexmoraXiaoMiHandler() : RewardedAdsHandler("AdsVexmoraXiaoMiHandler") {
    // The keys are the method names the host sends and must match them exactly. The lambdas hold
    // this, which stays valid because the base destructor withdraws the registration.
    ListenToHost({
        {"OnImageAdOpen", [this](const std::string&) { OnImageAdOpen(); }},
        {"OnImageAdClose", [this](const std::string&) { OnImageAdClose(); }},
    });
}

AdsVexmoraXiaoMiHandler& AdsVexmoraXiaoMiHandler::Instance() {
    static engine::Node::Handle stored;
    return FindOrCreateHandler<AdsVexmoraXiaoMiHandler>(stored, "AdsVexmoraXiaoMiHandler");
}

void AdsVexmoraXiaoMiHandler::Init(const AppConfigs&) {
    Log("Init");
    mainActivity.Take();
}

void AdsVexmoraXiaoMiHandler::ShowBanner(const std::string& sceneId, BannerPos bannerPos) {
    // The established form of this line: no space before the scene id.
    Log("ShowBanner" + sceneId + " " + BannerPosName(bannerPos));
    mainActivity->Call("ShowBanner", {sceneId, std::string(BannerPosName(bannerPos))});
}

void AdsVexmoraXiaoMiHandler::HideBanner() {
    Log("HideBanner");
    mainActivity->Call("HideBanner");
}

bool AdsVexmoraXiaoMiHandler::IsInterstitialReady() {
    Log("IsInterstitialReady");
    return mainActivity->CallBool("IsNativeOrInterstitialReady");
}

void AdsVexmoraXiaoMiHandler::ShowInterstitial(const std::string& sceneId) {
    Log("ShowInterstitial " + sceneId);
    mainActivity->Call("ShowNativeOrInterstitial", {sceneId});
}

bool AdsVexmoraXiaoMiHandler::IsFullScreenVideoReady() {
    Log("IsFullScreenVideoReady");
    return mainActivity->CallBool("IsNativeOrInterstitialReady");
}

void AdsVexmoraXiaoMiHandler::ShowFullScreenVideo(const std::string& sceneId) {
    Log("ShowFullScreenVideo " + sceneId);
    mainActivity->Call("ShowNativeOrInterstitial", {sceneId});
}

bool AdsVexmoraXiaoMiHandler::IsRewardVideoReady() {
    Log("IsRewardVideoReady");
    return mainActivity->CallBool("IsRewardVideoReady");
}

void AdsVexmoraXiaoMiHandler::ShowRewardVideo(const std::string& sceneId,
                                              RewardedVideoCallback callback) {
    Log("ShowRewardVideo " + sceneId);
    // Stored before the host is called, so a watched message arriving during that call already
    // finds its callback.
    StoreRewardRequest(sceneId, std::move(callback));
    mainActivity->Call("ShowRewardVideo", {sceneId});
}

bool AdsVexmoraXiaoMiHandler::IsNativeAdReady() {
    Log("IsNativeAdReady");
    return mainActivity->CallBool("IsNativeAdReady");
}

void AdsVexmoraXiaoMiHandler::ShowNativeAd(const std::string& sceneId, int x, int y, int width,
                                           int height) {
    Log("ShowNativeAd");
    // The host is asked again even if the caller has just done so; on a no, the request ends here
    // without a show call. The question writes its own log line, so one request logs two.
    if (!IsNativeAdReady())
        return;
    mainActivity->Call("ShowNativeAd", {sceneId, x, y, width, height});
}

void AdsVexmoraXiaoMiHandler::HideNativeAd() {
    Log("HideNativeAd");
    mainActivity->Call("HideNativeAd");
}

NativeAdMaskCanvas* AdsVexmoraXiaoMiHandler::nativeAdMaskCanvas() const {
    // Looked up through the handle at each use, because the layer goes with the canvas tree on a
    // scene load and a kept pointer would dangle.
    return m_nativeAdMaskCanvas.GetAs<NativeAdMaskCanvas>();
}

void AdsVexmoraXiaoMiHandler::OnImageAdOpen() {
    NativeAdMaskCanvas* mask = nativeAdMaskCanvas();
    // Made at the first image advert and reused after that; once a scene load has taken the layer,
    // the lookup gives null and a new one is made. Without a main canvas nothing is stored, so the
    // next open message tries again.
    if (!mask) {
        mask = NativeAdMaskCanvas::Create();
        if (!mask)
            return;
        m_nativeAdMaskCanvas = mask->handle();
    }
    mask->Show();
}

void AdsVexmoraXiaoMiHandler::OnImageAdClose() {
    // Switched off but kept for the next advert; a close message with no layer does nothing.
    if (NativeAdMaskCanvas* mask = nativeAdMaskCanvas())
        mask->SetActive(false);
}

}  // namespace decant
