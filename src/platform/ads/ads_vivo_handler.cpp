/*
 * Passes advert requests to the host activity by method name and listens for the host's messages
 * under the object's own name. Interstitials and full-screen videos have separate host calls, and
 * only the interstitial messages drive the Mask page; the video ones are just logged. A reward
 * callback waits in the base class until the host reports the video watched. Init takes the host
 * activity the other calls go through, so it has to come first.
 */
#include "platform/ads/ads_vivo_handler.h"

#include "engine/log.h"
#include "platform/handler_instance.h"
#include "platform/mask_page_hooks.h"

namespace decant {

namespace {
void Log(const std::string& text) {
    engine::Log::Info("AdsVivoHandler " + text);
}
}  // namespace

AdsVivoHandler::AdsVivoHandler() : RewardedAdsHandler("AdsVivoHandler") {
    // ListenToHost adds the reward message to these four. The lambdas hold this, so the
    // registration must end with the object; the base destructor sees to that.
    ListenToHost({
        {"OnInterstitialOpen", [this](const std::string&) { OnInterstitialOpen(); }},
        {"OnInterstitialClosed", [this](const std::string&) { OnInterstitialClosed(); }},
        {"OnInterVideoOpened", [this](const std::string&) { OnInterVideoOpened(); }},
        {"OnInterVideoClosed", [this](const std::string&) { OnInterVideoClosed(); }},
    });
}

AdsVivoHandler& AdsVivoHandler::Instance() {
    static engine::Node::Handle stored;
    return FindOrCreateHandler<AdsVivoHandler>(stored, "AdsVivoHandler");
}

void AdsVivoHandler::Init(const AppConfigs&) {
    Log("Init");
    // The activity handle is a static member, so it belongs to the class and not to one handler
    // object.
    mainActivity.Take();
}

void AdsVivoHandler::ShowBanner(const std::string& sceneId, BannerPos bannerPos) {
    // The established form of this line: no space before the scene id.
    Log("ShowBanner" + sceneId + " " + BannerPosName(bannerPos));
    mainActivity->Call("ShowBanner", {sceneId, std::string(BannerPosName(bannerPos))});
}

void AdsVivoHandler::HideBanner() {
    Log("HideBanner");
    mainActivity->Call("HideBanner");
}

bool AdsVivoHandler::IsInterstitialReady() {
    Log("IsInterstitialReady");
    return mainActivity->CallBool("IsInterstitialReady");
}

void AdsVivoHandler::ShowInterstitial(const std::string& sceneId) {
    Log("ShowInterstitial " + sceneId);
    mainActivity->Call("ShowInterstitial", {sceneId});
}

bool AdsVivoHandler::IsFullScreenVideoReady() {
    Log("IsFullScreenVideoReady");
    return mainActivity->CallBool("IsFullScreenVideoReady");
}

void AdsVivoHandler::ShowFullScreenVideo(const std::string& sceneId) {
    Log("ShowFullScreenVideo " + sceneId);
    mainActivity->Call("ShowFullScreenVideo", {sceneId});
}

bool AdsVivoHandler::IsRewardVideoReady() {
    Log("IsRewardVideoReady");
    return mainActivity->CallBool("IsRewardVideoReady");
}

void AdsVivoHandler::ShowRewardVideo(const std::string& sceneId, RewardedVideoCallback callback) {
    Log("ShowRewardVideo " + sceneId);
    // The request goes into the single reward slot before the host is called: a watched message
    // that came during the call would otherwise find the slot empty, or pay the previous request.
    StoreRewardRequest(sceneId, std::move(callback));
    mainActivity->Call("ShowRewardVideo", {sceneId});
}

bool AdsVivoHandler::IsNativeAdReady() {
    Log("IsNativeAdReady");
    return mainActivity->CallBool("IsNativeAdReady");
}

void AdsVivoHandler::ShowNativeAd(const std::string& sceneId, int x, int y, int width, int height) {
    Log("ShowNativeAd");
    // A no from the host ends the request silently apart from the log. Otherwise the rectangle
    // goes to the host unchanged, with no scaling or conversion here.
    if (!IsNativeAdReady())
        return;
    mainActivity->Call("ShowNativeAd", {sceneId, x, y, width, height});
}

void AdsVivoHandler::HideNativeAd() {
    Log("HideNativeAd");
    mainActivity->Call("HideNativeAd");
}

// Floating adverts are not part of IAdsHandler, so these three methods are reached through this
// class and not through AdsManager. The hide flag and the spacing clock therefore do not apply to
// them.
bool AdsVivoHandler::IsFloatReady() {
    Log("IsFloatReady");
    return mainActivity->CallBool("IsFloatReady");
}

void AdsVivoHandler::ShowFloat(const std::string& sceneId) {
    Log("ShowFloat " + sceneId);
    // Unlike ShowNativeAd, this asks no readiness question first; the request goes straight to the
    // host.
    mainActivity->Call("ShowFloat", {sceneId});
}

void AdsVivoHandler::HideFloat() {
    Log("HideFloat");
    mainActivity->Call("HideFloat");
}

void AdsVivoHandler::OnInterstitialOpen() {
    engine::Log::Info("OnInterstitialOpen");
    // Opened on the host's message and not in ShowInterstitial, so a request the host does not act
    // on leaves the game uncovered.
    MaskPageHooks::Open();
}

void AdsVivoHandler::OnInterstitialClosed() {
    engine::Log::Info("OnInterstitialClosed");
    // Counterpart of OnInterstitialOpen: the page stays until this message arrives, as nothing
    // else in this class closes it.
    MaskPageHooks::Close();
}

void AdsVivoHandler::OnInterVideoOpened() {
    engine::Log::Info("OnInterVideoOpened");
}

void AdsVivoHandler::OnInterVideoClosed() {
    engine::Log::Info("OnInterVideoClosed");
}

}  // namespace decant
