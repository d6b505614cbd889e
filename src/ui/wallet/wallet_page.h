#pragma once

#include <vector>

#include "engine/messenger.h"
#include "ui/ui_base_page.h"

namespace engine {
class Button;
class ScrollView;
class Text;
}  // namespace engine

namespace decant {

class WalletContentField;

// The wallet: the player's cash pool and the ladder of withdrawal tiers with their advert
// progress. Its refresh decides the current tier, the one whose progress the settle page shows,
// so it runs at every opening and whenever the settle page opens ("OnWalletUpdate"), open or
// not. From level index 2 on, an interstitial follows the opening. The record button opens the
// withdrawal record. No withdrawal is requested: a tier's button only logs.
class WalletPage : public UIBasePage {
public:
    static constexpr int kInterstitialIndex = 2;
    static constexpr float kInterstitialDelay = 1;  // game seconds
    // The info text rises this far and back (0.4 world units of the board camera at its usual
    // size of 6, where a world unit spans 160 canvas units).
    static constexpr float kInfoRise = 64;
    static constexpr float kInfoRiseSeconds = 0.6f;

    WalletPage();
    ~WalletPage() override;

    void OnOpen() override;
    void Close();

    // The tier refresh: builds the rows the first time, then shows the cash pool and each tier's
    // progress and stores the current tier in the record.
    void RefreshWalletContentField();
    // Tier `index`'s button: logs the tier and reads its progress.
    void OnSelectContentField(int index);
    // Shows the info text and lets it rise and fall back; the info button calls it.
    void InfoTextMove();

    // ----- layout references -----
    engine::Button* closeBtn = nullptr;
    engine::Text* cashPoolText = nullptr;
    engine::Widget* infoTransform = nullptr;
    engine::Button* infoBtn = nullptr;
    engine::Button* recordText = nullptr;
    engine::Widget* contentFieldFather = nullptr;
    engine::ScrollView* myScrollRect = nullptr;

    // ----- state -----
    std::vector<WalletContentField*> walletContentFields;  // one per tier, in tier order
    float scrollPos = 1;  // the list's position after closing and after the open advert (top)
    bool isNowSlider = false;
    bool hasInitialized = false;
    engine::Widget* trans = nullptr;  // what the opening scales
    engine::CanvasGroup* canvasGroup = nullptr;

private:
    void BuildLayout();
    void BuildRows();
    // Stacks the visible rows from the top, so a hidden (taken) tier leaves no gap.
    void StackRows();
    // The owner of the page's pending timed steps (the advert after the opening).
    engine::Node* Timers() const { return m_timers; }

    engine::Node* m_timers = nullptr;
    engine::Messenger::Handle m_walletListener = 0;
};

}  // namespace decant
