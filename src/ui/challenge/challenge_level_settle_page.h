#pragma once

#include "puzzle/content_records.h"
#include "ui/button_click.h"
#include "ui/ui_base_page.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace decant {

// The result of a won sign-in challenge: the day's reward (coins and one or two items), granted
// once, plainly or doubled after a rewarded advert, or left behind through the return button.
// Either way the calendar opens to fly the coins and the player is back on the ordinary level
// the challenge interrupted.
//
// The first item's label and amount are hidden for a skin or background reward, which has
// neither; an amount reward shows them again, so the page never keeps a cosmetic's look.
class ContentIcon;

class ChallengeLevelSettlePage : public UIBasePage {
public:
    ChallengeLevelSettlePage();

    void OnOpen() override;

    void RewardBtnClick();
    void NormalBtnClick();
    // The return button: leaves without collecting.
    void OnReturn();
    void Close();
    void InitRewards();
    void AddCashPool(int multiple);
    void AddRewardItem(int multiple);
    void NextNormalLevel();

    // ----- layout references -----
    engine::Button* rewardBtn = nullptr;
    engine::Button* normalBtn = nullptr;
    engine::Button* normalMiddleBtn = nullptr;
    engine::Button* returnBtn = nullptr;
    engine::Image* bottleImage = nullptr;
    engine::Image* undoImage = nullptr;
    engine::Image* skinImage = nullptr;
    engine::Image* skinBackgroundImage = nullptr;
    ContentIcon* skinIcon = nullptr;  // the skin or background itself, inside skinImage
    engine::Text* rewardText = nullptr;
    engine::Text* rewardAmountText = nullptr;
    engine::Text* rewardCoinText = nullptr;
    engine::Image* bottleImage2 = nullptr;
    engine::Image* undoImage2 = nullptr;
    engine::Text* rewardText2 = nullptr;
    engine::Text* rewardAmountText2 = nullptr;
    engine::Widget* item1 = nullptr;
    engine::Widget* item2 = nullptr;
    engine::Widget* _trans = nullptr;
    ButtonClick rewardButtonClick;

    int doubleReward = 2;
    ChallengeRewardData _rewardData;
    // False when the database had no usable record for this challenge: coins only, if any.
    bool hasRewardData = false;

private:
    void BuildLayout();
    void ShowCosmetic(RewardType type, int index);
    // One collection per opening, however fast the buttons are pressed.
    bool BeginCollecting();

    bool m_collecting = false;
};

}  // namespace decant
