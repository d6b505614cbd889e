/*
 * Passes floating-advert requests to the host and keeps the bridge's mask page open from the
 * host's interstitial open message until its closed message. The table supplies the host method
 * names that the inherited operations use. The constructor subscribes to four messages, of which
 * the two for inter videos are only logged.
 */
#include "platform/ads/ads_vivo_handler.h"

#include "engine/log.h"
#include "platform/platform_bridge.h"

namespace decant {

namespace {
// The base class keeps a reference to this table, so it needs static storage.
constexpr HostAdsMethods kVivoMethods{
    .isInterstitialReady = "IsInterstitialReady",
    .showInterstitial = "ShowInterstitial",
    .isFullScreenVideoReady = "IsFullScreenVideoReady",
    .showFullScreenVideo = "ShowFullScreenVideo",
};
}  // namespace

AdsVivoHandler::AdsVivoHandler(PlatformBridge& bridge)
    : HostAdsHandler("AdsVivoHandler", bridge, kVivoMethods) {
    // The reward message is not listed because ListenToHost adds it to this map before registering
    // the handler under its node name.
    ListenToHost({
        {"OnInterstitialOpen", [this](const std::string&) { OnInterstitialOpen(); }},
        {"OnInterstitialClosed", [this](const std::string&) { OnInterstitialClosed(); }},
        {"OnInterVideoOpened", [this](const std::string&) { OnInterVideoOpened(); }},
        {"OnInterVideoClosed", [this](const std::string&) { OnInterVideoClosed(); }},
    });
}

AdsVivoHandler& AdsVivoHandler::Instance() {
    return PlatformBridge::Current().Handler<AdsVivoHandler>();
}

bool AdsVivoHandler::IsFloatReady() {
    Log("IsFloatReady");
    return mainActivity->CallBool("IsFloatReady");
}

void AdsVivoHandler::ShowFloat(const std::string& sceneId) {
    Log("ShowFloat " + sceneId);
    mainActivity->Call("ShowFloat", {sceneId});
}

void AdsVivoHandler::HideFloat() {
    Log("HideFloat");
    mainActivity->Call("HideFloat");
}

void AdsVivoHandler::OnInterstitialOpen() {
    engine::Log::Info("OnInterstitialOpen");
    bridge().maskPage().Open();
}

void AdsVivoHandler::OnInterstitialClosed() {
    engine::Log::Info("OnInterstitialClosed");
    bridge().maskPage().Close();
}

void AdsVivoHandler::OnInterVideoOpened() {
    engine::Log::Info("OnInterVideoOpened");
}

void AdsVivoHandler::OnInterVideoClosed() {
    engine::Log::Info("OnInterVideoClosed");
}

}  // namespace decant
