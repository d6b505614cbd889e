#pragma once

#include "engine/sequence.h"
#include "ui/ui_base_page.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace decant {

class LocText;

// The result page of a won ordinary level: the level's coin reward (50 to 60, rolled at every
// opening), the player's coins, the progress towards the current cash tier and one button whose
// role follows it (speed the progress up by an advert while the tier is ahead; open the wallet
// once it is reached), and the next-level button. The buttons come on 2 s after the page opens.
// The next-level button flies the coins to the counter, credits them and starts the next level
// once they have arrived. From level index 2 on, an interstitial follows the opening.
//
// Leaving the app on this page must not lose the win: CreditWin (on pause and quit) pays the
// coins and moves the record on at once; the page stays usable, and its next-level button then
// only plays the flight and starts the level already stored.
class SettlePage : public UIBasePage {
public:
    static constexpr int kMinCoins = 50;
    static constexpr int kMaxCoins = 60;
    static constexpr int kInterstitialIndex = 2;
    static constexpr float kInterstitialDelay = 0.4f;
    static constexpr float kCloseDelay = 0.6f;

    SettlePage();

    void OnOpen() override;

    // Progress towards the current cash tier, and the role of the progress button.
    void RefreshSlider();
    void OnAccelerateClick();
    void OnWithdrawClick();
    void NextLevel();
    void OnFlyOver();
    void Close();
    // Pays the coins and stores the next level, once per opening.
    void CreditWin();
    bool WinCredited() const { return m_levelAdvanced; }

    // ----- layout references -----
    engine::Button* nextLevelBtn = nullptr;
    engine::Button* accelerateBtn = nullptr;
    LocText* accelerateText = nullptr;
    engine::Text* coinAmountText = nullptr;
    engine::Text* coinText = nullptr;
    engine::Image* aMask = nullptr;
    engine::Image* progressFill = nullptr;  // the tier's progress, 0 to 1
    engine::Widget* _trans = nullptr;       // what the opening scales
    engine::CanvasGroup* _canvasGroup = nullptr;

    // ----- state -----
    engine::Sequence _openSequence;
    int randomCoin = 0;
    float timeCount = 1;
    float currentProgress = 0;
    // Carried by the page; the flow does not use them.
    float duration = 1;
    float delaytime = 1;
    float sliderDuration = 3;
    float startSliderValue = 0;
    double EarnCashCount = 0;

private:
    void BuildLayout();
    void BuildOpenSequence();
    // The tier button's look: the wallet's way in, or the advert that adds progress.
    void ShowTierButtonAs(bool withdraw);
    // The panel with or without its cash tier part (the progress and its button): without, it
    // ends under the coins, its top edge stays, and the next-level button follows it up.
    void FitPanelToCashTier(bool shown);
    // After the progress advert paid: the bar fills to the new progress.
    void ShowEarnedProgress();
    // The owner of the page's pending timed steps (the interstitial, the close after arrival).
    engine::Node* Timers() const { return m_timers; }

    // Pays the reward unless that was done already.
    void PayCoins();

    engine::Node* m_timers = nullptr;
    bool m_coinsPaid = false;
    bool m_levelAdvanced = false;
};

}  // namespace decant
