#pragma once

#include <functional>
#include <string>

#include "engine/math.h"
#include "platform/ads/ads_handler.h"
#include "platform/ads/top_overlay.h"

namespace engine {
class Button;
class Text;
class Widget;
}  // namespace engine

namespace decant {

// "AdsDummyCanvas": the test adverts of desktop runs, drawn above every page. Children, by the
// names tests click (modal panels are a scrim holding a "panel"):
//   Banner                              the strip over the banner area (bottom or top), 160 high
//   InterstitialPanel/panel/btnClose
//   RewardPanel/panel/countdown         seconds left of the "video"
//   RewardPanel/panel/btnReward         interactable once the countdown ends: closes and pays
//   RewardPanel/panel/btnClose          closes without paying
//   NativePanel                         at the requested rect
class AdsDummyController : public TopOverlay {
public:
    // Real seconds a test video runs before its reward can be taken.
    static constexpr float kRewardCountdown = 3;

    AdsDummyController();

    void ShowBanner(BannerPos pos);
    void HideBanner();
    void ShowInterstitial();
    // `onWatched` runs when the reward button is pressed (the handler's watched message).
    void ShowRewardVideo(std::function<void()> onWatched);
    // Canvas units, origin bottom-left.
    void ShowNativeAd(int x, int y, int width, int height);
    void HideNativeAd();

    engine::Widget& banner() { return *m_banner; }
    engine::Widget& interstitialPanel() { return *m_interstitial; }
    engine::Widget& rewardPanel() { return *m_reward; }
    engine::Widget& nativePanel() { return *m_native; }
    float rewardSecondsLeft() const { return m_countdown; }

protected:
    void Update() override;

private:
    engine::Widget* BuildInterstitial();
    engine::Widget* BuildReward();
    void RefreshCountdown();

    engine::Widget* m_banner = nullptr;
    engine::Widget* m_interstitial = nullptr;
    engine::Widget* m_reward = nullptr;
    engine::Widget* m_native = nullptr;
    engine::Text* m_countdownText = nullptr;
    engine::Button* m_rewardButton = nullptr;
    std::function<void()> m_onWatched;
    float m_countdown = 0;
};

}  // namespace decant
