#pragma once

#include "engine/messenger.h"
#include "ui/button_click.h"
#include "ui/ui_base_page.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace decant {

// The result of a won normal challenge: its coin reward the first time it is won (marked paid
// as the page opens), doubled after a rewarded advert. Closing asks once more through the
// confirmation page; either answer pays and returns to the ordinary level the challenge
// interrupted. The close button waits 1.2 s after the opening.
class NormalChallengeSettlePage : public UIBasePage {
public:
    static constexpr float kCloseButtonDelay = 1.2f;
    static constexpr float kNextLevelDelay = 0.6f;

    NormalChallengeSettlePage();
    ~NormalChallengeSettlePage() override;

    void OnOpen() override;

    // The coins challenge `index` pays.
    static int CoinCountCalculate(int index);
    void ItemsPosSet();
    void OnCloseClicked();
    void OnReward();
    // Collects once (the confirmation page's close).
    void Close();
    void OnFlyOver();
    void NextNormalLevel();

    // ----- layout references -----
    engine::Button* closeBtn = nullptr;
    engine::Button* rewardBtn = nullptr;
    engine::Widget* rewardGobj = nullptr;
    engine::Text* coinCountText = nullptr;
    engine::Text* coinContentText = nullptr;
    // Active while this result pays a reward.
    engine::Image* coin = nullptr;
    engine::Widget* _trans = nullptr;
    ButtonClick rewardButtonClick;

    int _reward = 0;
    bool isDoubled = false;

private:
    void BuildLayout();
    bool Pays() const;
    engine::Node* Timers() const { return m_timers; }

    engine::Node* m_timers = nullptr;
    bool m_collecting = false;  // one collection per opening
    engine::Messenger::Handle m_onConfirmClose{};
    engine::Messenger::Handle m_onConfirmReward{};
};

}  // namespace decant
