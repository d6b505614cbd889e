/*
 * Plays the host's part in desktop runs by logging requests and showing test panels on an overlay
 * canvas. Show and hide calls go through adsDummyController, which finds or rebuilds that canvas,
 * and do nothing more than log while there is none. Readiness comes from the bridge's setting, so
 * every handler call sees a change at once. A rewarded video is stored first and paid later, when
 * the panel's button calls back into the handler.
 */
#include "platform/ads/ads_dummy_handler.h"

#include "engine/log.h"
#include "engine/random.h"
#include "platform/ads/ads_dummy_controller.h"
#include "platform/platform_bridge.h"

namespace decant {

namespace {
const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}
}  // namespace

AdsDummyHandler& AdsDummyHandler::Instance() {
    return PlatformBridge::Current().Handler<AdsDummyHandler>();
}

void AdsDummyHandler::SetReadiness(AdsReadiness readiness) {
    PlatformBridge::Current().SetAdsReadiness(readiness);
}

AdsReadiness AdsDummyHandler::Readiness() {
    return PlatformBridge::Current().adsReadiness();
}

void AdsDummyHandler::Init(const AppConfigs&) {
    adsDummyController();
}

AdsDummyController* AdsDummyHandler::adsDummyController() {
    // The handle stops resolving once a scene load has destroyed the canvas, which leads to a new
    // one below.
    if (auto* live = m_controller.GetAs<AdsDummyController>())
        return live;
    auto* controller = TopOverlay::CreateOnMainCanvas<AdsDummyController>();
    // Without a main canvas the handle stays empty, so the next call tries again.
    m_controller = controller ? controller->handle() : engine::Node::Handle();
    return controller;
}

// Under Random each call draws anew: two questions in a row may get different answers, and a yes
// reserves nothing for the show call that follows.
bool AdsDummyHandler::NextReadiness() {
    switch (bridge().adsReadiness()) {
        case AdsReadiness::Always:
            return true;
        case AdsReadiness::Never:
            return false;
        case AdsReadiness::Random:
            break;
    }
    return engine::Random::Range(0, 2) == 1;
}

void AdsDummyHandler::ShowBanner(const std::string& sceneId, BannerPos bannerPos) {
    engine::Log::Info("ShowBanner " + sceneId + " " + BannerPosName(bannerPos));
    if (auto* controller = adsDummyController())
        controller->ShowBanner(bannerPos);
}

void AdsDummyHandler::HideBanner() {
    engine::Log::Info("HideBanner");
    if (auto* controller = adsDummyController())
        controller->HideBanner();
}

bool AdsDummyHandler::IsInterstitialReady() {
    bool ready = NextReadiness();
    engine::Log::Info(std::string("IsInterstitialReady ") + TrueFalse(ready));
    return ready;
}

void AdsDummyHandler::ShowInterstitial(const std::string& sceneId) {
    engine::Log::Info("ShowInterstitial " + sceneId);
    if (auto* controller = adsDummyController())
        controller->ShowInterstitial();
}

bool AdsDummyHandler::IsFullScreenVideoReady() {
    bool ready = NextReadiness();
    engine::Log::Info(std::string("IsFullScreenVideoReady ") + TrueFalse(ready));
    return ready;
}

void AdsDummyHandler::ShowFullScreenVideo(const std::string& sceneId) {
    engine::Log::Info("ShowFullScreenVideo " + sceneId);
    // Full-screen videos share the interstitial's test panel; only the log line tells them apart.
    if (auto* controller = adsDummyController())
        controller->ShowInterstitial();
}

bool AdsDummyHandler::IsRewardVideoReady() {
    return NextReadiness();
}

void AdsDummyHandler::ShowRewardVideo(const std::string& sceneId, RewardedVideoCallback callback) {
    engine::Log::Info("ShowRewardVideo " + sceneId);
    // The request is stored before the panel opens, so the reward is already in place when the
    // button reports the video watched. It is stored even when there is no canvas to show.
    StoreRewardRequest(sceneId, std::move(callback));
    if (auto* controller = adsDummyController()) {
        // The panel stands for the host: its reward button sends the watched message.
        engine::Node::Handle self = handle();
        // The panel keeps a handle, not a pointer to this handler, so a press after the handler is
        // gone finds null and does nothing.
        controller->ShowRewardVideo([self] {
            if (auto* handler = self.GetAs<AdsDummyHandler>())
                handler->OnRewardVideoWatched();
        });
    }
}

bool AdsDummyHandler::IsNativeAdReady() {
    bool ready = NextReadiness();
    engine::Log::Info(std::string("IsNativeAdReady ") + TrueFalse(ready));
    return ready;
}

void AdsDummyHandler::ShowNativeAd(const std::string& sceneId, int x, int y, int width,
                                   int height) {
    engine::Log::Info("ShowNativeAd " + sceneId);
    if (auto* controller = adsDummyController())
        controller->ShowNativeAd(x, y, width, height);
}

void AdsDummyHandler::HideNativeAd() {
    engine::Log::Info("HideNativeAd");
    if (auto* controller = adsDummyController())
        controller->HideNativeAd();
}

}  // namespace decant
