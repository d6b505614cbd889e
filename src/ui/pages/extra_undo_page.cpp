/*
 * Supplies the undo version of the help offer, where both grants go through AddUndos to raise the
 * count held in the shared record. Each then broadcasts OnExtraUndoButton and counts an item use.
 * The advert path also raises the advert total and uploads, and the coin path takes the price
 * first.
 */
#include "ui/pages/extra_undo_page.h"

#include "board/bottles_manager.h"
#include "board/game_events.h"
#include "engine/messenger.h"
#include "flow/game_controller.h"
#include "platform/ads/ads_define.h"
#include "platform/ads/ads_manager.h"
#include "record/record_manager.h"
#include "ui/audio_controller.h"
#include "ui/pages/main_page_widgets.h"

namespace decant {

namespace {

void AddUndos() {
    RecordData& record = Record();
    // Adds to the stock rather than setting it: 0 becomes 5, 2 would become 7.
    record.SetUndoTimes(record.UndoTimes() + ExtraUndoPage::kUndosGranted);
}

}  // namespace

ExtraUndoPage::ExtraUndoPage()
    : HelpOfferPage(UIPageId::ExtraUndo,
                    {"idt_ExtraUndoTitle", "idt_ExtraUndoTip", level_widgets::icon::kUndo}) {}

bool ExtraUndoPage::CanOfferAdvert() const {
    return int(BottlesManager::bottleControllers().size()) <= kMaxBottlesForAdvert &&
           AdsManager::IsRewardVideoReady() && !BottlesManager::ExtraEmptyBottleGetted();
}

const char* ExtraUndoPage::AdvertPlacement() const {
    return AdsDefine::RewardUndo;
}

void ExtraUndoPage::GrantForAdvert() {
    AddUndos();
    Record().totalADNum += 1;
    GameController::UploadPlayerDataToServer();
    GameController::Instance().CountItemUse();
    // Sent after AddUndos, so a listener that reads the record finds the new undos there.
    engine::Messenger::Broadcast(events::OnExtraUndoButton);
}

void ExtraUndoPage::GrantForCoins() {
    TakePrice();
    AudioController::PlayClick();
    AddUndos();
    // The page closes after the grant; the main page's count follows the broadcast.
    engine::Messenger::Broadcast(events::OnExtraUndoButton);
    GameController::Instance().CountItemUse();
}

}  // namespace decant
