#include "ui/pages/help_offer_page.h"

#include "engine/log.h"
#include "engine/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "platform/ads/ads_manager.h"
#include "record/record_manager.h"
#include "ui/audio_controller.h"
#include "ui/loc.h"
#include "ui/loc_text.h"
#include "ui/ui_controller.h"

namespace decant {

HelpOfferPage::HelpOfferPage(UIPageId id, const HelpOfferLook& look) : UIBasePage(id) {
    BuildLayout(look);
    _canvasGroup = this;
    _trans->SetLocalScale({0, 0});
    _canvasGroup->SetAlpha(0);
    clickBtn->onClick.AddListener([this] { OnClick(); });
    coinBtn->onClick.AddListener([this] { OnCoin(); });
    returnBtn->onClick.AddListener([this] { Close(); });
    _clickBtnScript = ButtonClick(*clickBtn);
}

void HelpOfferPage::OnOpen() {
    AnimateOpen(_trans);
    if (CanOfferAdvert())
        _clickBtnScript.BtnActive();
    else
        _clickBtnScript.BtnForbid();
    // Without adverts the offer is the coin price alone.
    clickBtn->SetActive(AdsManager::HasAdverts());
    priceText->SetText(Loc::CountText(Price()));
    UpdateCoinBtn();
    coinText->SetText(Loc::CountText(Record().CoinCount()));
}

void HelpOfferPage::UpdateCoinBtn() {
    coinInfo->SetActive(false);
    const bool affordable = Record().CoinCount() >= Price();
    priceText->SetColor(affordable ? engine::Color::White() : kPriceShortColor);
}

void HelpOfferPage::OnClick() {
    AudioController::PlayClick();
    // The grant waits for the host's word that the video was watched, which comes after the page
    // has gone. The page lives for the run; the handle only guards a scene torn down meanwhile.
    const engine::Node::Handle page = handle();
    AdsManager::ShowRewardVideo(AdvertPlacement(), [page] {
        if (auto* offer = page.GetAs<HelpOfferPage>())
            offer->GrantForAdvert();
    });
    UIController::Close(pageId());
}

void HelpOfferPage::OnCoin() {
    if (Record().CoinCount() < Price()) {
        coinInfo->SetActive(true);
        return;
    }
    if (!CanGrant()) {
        // Taking the coins for a help the board cannot take would lose them.
        engine::Log::Warning(std::string(ToString(pageId())) + ": the help cannot be taken now");
        return;
    }
    GrantForCoins();
    UIController::Close(pageId());
}

void HelpOfferPage::Close() {
    AudioController::PlayClick();
    // A close pressed while the page still scales in wins over the opening.
    engine::TweenManager::Kill(_trans);
    AnimateClose(_trans);
}

void HelpOfferPage::TakePrice() {
    RecordData& record = Record();
    record.SetCoinCount(record.CoinCount() - Price());
}

}  // namespace decant
