/*
 * Supplies the extra-bottle version of the help offer: both the advert limit and the grant limit
 * are read from the number of bottles now on the board. Either grant adds one empty bottle and
 * counts an item use. The advert path also raises the advert total, saves and uploads, while the
 * coin path takes the price.
 */
#include "ui/pages/extra_bottle_page.h"

#include "board/bottles_manager.h"
#include "flow/game_controller.h"
#include "platform/ads/ads_define.h"
#include "platform/ads/ads_manager.h"
#include "record/record_manager.h"
#include "ui/audio_controller.h"
#include "ui/icon_glyphs.h"
#include "ui/pages/main_page.h"
#include "ui/pages/offer_widgets.h"

namespace decant {

namespace {

int BottlesOnBoard() {
    return int(BottlesManager::bottleControllers().size());
}

}  // namespace

ExtraBottlePage::ExtraBottlePage()
    : HelpOfferPage(UIPageId::ExtraBottle,
                    {"idt_ExtraBottleTitle", "idt_ExtraBottleTip", icon::kFlask}) {}

bool ExtraBottlePage::CanOfferAdvert() const {
    // The limit is inclusive: 13 bottles still allow the advert, 14 do not.
    return BottlesOnBoard() <= kMaxBottlesForAdvert && AdsManager::IsRewardVideoReady();
}

const char* ExtraBottlePage::AdvertPlacement() const {
    return AdsDefine::RewardExtraBottle;
}

bool ExtraBottlePage::CanGrant() const {
    return BottlesOnBoard() < MainPage::kMaxBottles;
}

void ExtraBottlePage::GrantForAdvert() {
    BottlesManager::Instance().AddEmptyBottle();
    GameController::Instance().CountItemUse();
    // Raised before SaveRecord, so the saved record includes this advert.
    Record().totalADNum += 1;
    SaveRecord();
    GameController::UploadPlayerDataToServer();
}

void ExtraBottlePage::GrantForCoins() {
    GameController::Instance().CountItemUse();
    TakePrice();
    AudioController::PlayClick();
    BottlesManager::Instance().AddEmptyBottle();
    GameController::NoteExtraBottlePaid();
}

}  // namespace decant
