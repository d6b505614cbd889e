/*
 * Sells one hint for an advert or for coins: the base page runs the buttons and checks the purse,
 * and both grants here count an item use and then have the main page show the move.
 */
#include "ui/pages/hint_page.h"

#include <algorithm>

#include "flow/game_controller.h"
#include "platform/ads/ads_define.h"
#include "platform/ads/ads_manager.h"
#include "record/record_manager.h"
#include "ui/audio_controller.h"
#include "ui/icon_glyphs.h"
#include "ui/pages/main_page.h"
#include "ui/ui_controller.h"

namespace decant {

namespace {

void ShowPaidHint() {
    if (auto* main = UIController::GetPage<MainPage>(UIPageId::Main))
        main->ShowPaidHint();
}

}  // namespace

HintPage::HintPage()
    : HelpOfferPage(UIPageId::Hint, {"idt_HintTitle", "idt_HintTip", icon::kLightbulb}) {}

bool HintPage::CanOfferAdvert() const {
    return AdsManager::IsRewardVideoReady();
}

const char* HintPage::AdvertPlacement() const {
    return AdsDefine::RewardTip;
}

// A negative cost in the tuning counts as 0: with -50, TakePrice would otherwise add 50 coins.
int HintPage::Price() const {
    return std::max(0, GameController::GameDefine().hintCoinCost);
}

void HintPage::GrantForAdvert() {
    Record().totalADNum += 1;
    SaveRecord();
    GameController::Instance().CountItemUse();
    ShowPaidHint();
}

void HintPage::GrantForCoins() {
    TakePrice();
    AudioController::PlayClick();
    GameController::Instance().CountItemUse();
    ShowPaidHint();
}

}  // namespace decant
