/*
 * Runs the shop: three tabs of cosmetics share one set of cells, which are unlocked with coins or
 * by a rewarded video and then put in use on the board. The cells' markers are the working state:
 * a refresh locks every cell, frees those the record owns, marks the selected one, and then greys
 * the locks that can't be opened now. Purchases and rewards change the record and the cells
 * together and then save. Work that finishes after a video goes through a node handle, since the
 * page may be gone by then.
 */
#include "ui/shop/shop_page.h"

#include <string>

#include "board/bg_controller.h"
#include "board/bottles_manager.h"
#include "board/game_events.h"
#include "engine/log.h"
#include "engine/messenger.h"
#include "engine/tween.h"
#include "engine/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "flow/game_controller.h"
#include "platform/ads/ads_define.h"
#include "platform/ads/ads_manager.h"
#include "record/record_manager.h"
#include "ui/audio_controller.h"
#include "ui/loc.h"
#include "ui/pages/fly_coin_page.h"
#include "ui/pages/tips_page.h"
#include "ui/shop/content_field.h"
#include "ui/shop/shop_items.h"
#include "ui/ui_controller.h"

namespace decant {

namespace {

using namespace shop_items;

void Play(const std::string& clip) {
    AudioController::PlaySound(clip);
}

// Reads the marker's own flag rather than its visibility on screen, so a cell's look can be read
// even while the page is hidden. Null counts as not shown.
bool Shown(const engine::Node* node) {
    return node && node->activeSelf();
}

}  // namespace

ShopPage::ShopPage() : UIBasePage(UIPageId::Shop) {
    BuildLayout();
    // Wraps the button that BuildLayout has just created, so it can't move above that call.
    watchBtnClick = ButtonClick(*watchBtn);

    closeBtn->onClick.AddListener([this] { OnCloseClick(); });
    backgroundBtn->onClick.AddListener([this] { OnBackgroundClick(); });
    bottleBtn->onClick.AddListener([this] { OnBottleClick(); });
    capBtn->onClick.AddListener([this] { OnCapClick(); });
    watchBtn->onClick.AddListener([this] { OnWatchBtnClick(); });
    m_coinListener = engine::Messenger::AddListener(events::OnFirstGuideUpdate,
                                                    [this](int value) { UpdateBuyBtn(value); });
    // Coins that arrive while the page is open (free coins, a reward) must unlock what they pay
    // for at once, not after a change of tab.
    m_coinLooksListener = engine::Messenger::AddListener(events::OnCoinUpdate, [this](int) {
        if (activeInHierarchy())
            RefreshCoinCostContent();
    });

    RefreshContents(ItemType::Background);
    for (int i = 0; i < kCellCount; ++i) {
        // Each cell passes its own index to the one handler, which adds the open tab's kind from
        // m_nowChosen; the binding therefore holds for all tabs.
        contentFields[size_t(i)]->InitializeContent(
            i, [this](int index) { OnSelectContentField(index); });
        // The advert cells and the free coins wait for a video: say so, as the offers do.
        if (i % 2 == 1)
            contentFields[size_t(i)]->contentFieldBtn->onRefused.AddListener(
                [this] { SayNoVideo(); });
    }
    watchBtn->onRefused.AddListener([this] { SayNoVideo(); });

    // The prices and the reward are copied once, when the page is created. OnOpen and SwitchTab
    // print them on the cells through RefreshContents.
    const GameDefine& define = GameController::GameDefine();
    _bgCoinCost = define.bgCoinCost;
    _bottleCoinCost = define.bottleCoinCost;
    _capCoinCost = define.capCoinCost;
    _watchCoinGain = define.watchCoinGainInShop;
    unlockcoinCostText->SetText(Loc::CountText(_bgCoinCost));

    // A short list is only logged: the page still works, with the cells past the list's end
    // hidden.
    for (ItemType kind : {ItemType::Background, ItemType::Bottle, ItemType::Cap}) {
        if (ItemNames(kind).size() < size_t(kCellCount)) {
            engine::Log::Error("ShopPage: the database lists " +
                               std::to_string(ItemNames(kind).size()) + " items of kind " +
                               std::to_string(int(kind)) + "; the shop shows " +
                               std::to_string(kCellCount));
        }
    }
}

ShopPage::~ShopPage() {
    // Both listeners capture this page, so leaving either registered would let a later message
    // call into a destroyed object.
    engine::Messenger::RemoveListener(events::OnFirstGuideUpdate, m_coinListener);
    engine::Messenger::RemoveListener(events::OnCoinUpdate, m_coinLooksListener);
}

void ShopPage::OnOpen() {
    // From above the screen down into place, in real time.
    engine::TweenManager::Kill(Slider());
    const float height = size().y;
    SetAnchoredPosition({0, height});
    engine::Tween::To([this] { return anchoredPosition(); },
                      [this](engine::Vec2 p) { SetAnchoredPosition(p); }, engine::Vec2{0, 0},
                      kSlideSeconds)
        .SetTarget(Slider())
        .SetUpdate(true);

    ShowCoinCount();
    // The order matters: locking clears old marks, then the owned and selected items are marked.
    // ChooseContent takes any cell without a lock tag for an owned one.
    ContentFieldsLock();
    ContentFieldsCheckInit(m_nowChosen);
    RefreshContents(m_nowChosen);
    ShowTabHighlight(m_nowChosen);
    // The tab may have been changed while the page was closed (a challenge reward).
    unlockcoinCostText->SetText(Loc::CountText(PriceOf(m_nowChosen)));
    UpdateBuyBtn();
    // Must be set before RefreshCoinCostContent, which uses it for the advert cells. Tab changes
    // and coin messages reuse this answer, while a tap on an advert cell asks again.
    isRewardReady = AdsManager::IsRewardVideoReady();
    if (isRewardReady)
        watchBtnClick.BtnActive();
    else
        watchBtnClick.BtnForbid();
    // Free coins are an advert's reward: without adverts there is no such offer.
    watchBtn->SetActive(AdsManager::HasAdverts());
    RefreshCoinCostContent();
}

// ----- ChangeOptions -----

void ShopPage::ChangeOptions(ItemType kind, int index) {
    // Puts an item in use on the board and in the record. It neither checks ownership nor saves,
    // so callers must do both; a bad index is logged and changes nothing.
    const std::vector<std::string> names = ItemNames(kind);
    if (index < 0 || size_t(index) >= names.size()) {
        engine::Log::Error("ShopPage.ChangeOptions: no item " + std::to_string(index) +
                           " of kind " + std::to_string(int(kind)));
        return;
    }
    const std::string& name = names[size_t(index)];
    RecordData& record = Record();
    switch (kind) {
        case ItemType::Background:
            // Without a background controller there is no picture to change, but the record still
            // takes the choice.
            if (BgController::HasInstance())
                BgController::Instance().ChangeSprite(name);
            record.SetSelectedBgName(name);
            break;
        case ItemType::Bottle:
            BottlesManager::Instance().ChangeSkin(name);
            record.SetSelectedBottleName(name);
            break;
        case ItemType::Cap:
            BottlesManager::Instance().ChangeCap(name);
            record.SetSelectCapName(name);
            break;
    }
}

// ----- cells -----

void ShopPage::RefreshContents(ItemType itemType) {
    const size_t count = ItemNames(itemType).size();
    for (int i = 0; i < kCellCount; ++i) {
        ContentField* field = contentFields[size_t(i)];
        field->RefreshContent(i, itemType);
        field->SetPrice(PriceOf(itemType));
        // A short list (a content error, logged at creation) leaves its cells empty.
        field->SetActive(size_t(i) < count);
    }
}

void ShopPage::ContentFieldsLock() {
    for (ContentField* field : contentFields)
        field->Lock();
}

void ShopPage::ContentFieldsCheckInit(ItemType itemType) {
    for (const std::string& name : OwnedNames(itemType)) {
        const int i = IndexOfName(itemType, name);
        // A recorded name that the database doesn't list gives -1, and an item past the last cell
        // has nowhere to show; both are skipped.
        if (i >= 0 && i < kCellCount)
            contentFields[size_t(i)]->Deselect();
    }
    ChooseContent(IndexOfName(itemType, SelectedName(itemType)));
}

// Moves the in-use mark. With cells 0 and 2 owned and 0 in use, ChooseContent(2) first gives both
// the Use tag, then marks 2. Locked cells keep their lock, except the chosen one, which Select
// unlocks. An index of -1 leaves no cell in use.
void ShopPage::ChooseContent(int index) {
    for (ContentField* field : contentFields) {
        if (!Shown(field->lockedStatus))
            field->Deselect();
    }
    if (index >= 0 && index < kCellCount)
        contentFields[size_t(index)]->Select();
}

// Only swaps the two locked looks, so owned cells are untouched and it can run at any time. At a
// price of 500, a balance of 499 greys cells 2 and 4, and 500 enables them. Cell 0 is not checked
// here.
void ShopPage::RefreshCoinCostContent() {
    const int balance = Record().CoinCount();
    for (int i : {2, 4}) {
        ContentField* field = contentFields[size_t(i)];
        if (!Shown(field->lockedStatus))
            continue;
        // The background's price decides on every tab.
        if (balance < _bgCoinCost)
            field->ConditionFalseLock();
        else
            field->Lock();
    }
    for (int i : {1, 3, 5}) {
        ContentField* field = contentFields[size_t(i)];
        if (!Shown(field->lockedItem))
            continue;
        if (isRewardReady)
            field->Lock();
        else
            field->ConditionFalseLock();
    }
}

// The message's value is ignored; the balance comes from the record.
void ShopPage::UpdateBuyBtn(int) {
    buyBtn->SetInteractable(Record().CoinCount() >= _bgCoinCost);
}

// ----- tabs -----

void ShopPage::OnBackgroundClick() {
    SwitchTab(ItemType::Background);
}
void ShopPage::OnBottleClick() {
    SwitchTab(ItemType::Bottle);
}
void ShopPage::OnCapClick() {
    SwitchTab(ItemType::Cap);
}

void ShopPage::SwitchTab(ItemType kind) {
    RefreshContents(kind);
    // Clears the marks of the tab being left. Otherwise a cell owned there would still have no
    // lock tag, and ChooseContent would show the new tab's item as owned.
    ContentFieldsLock();
    ShowTabHighlight(kind);
    Play(AudioController::Sounds().Click);
    m_nowChosen = kind;
    unlockcoinCostText->SetText(Loc::CountText(PriceOf(kind)));
    ContentFieldsCheckInit(kind);
    RefreshCoinCostContent();
    ChooseContent(IndexOfName(kind, SelectedName(kind)));
}

void ShopPage::ShowTabHighlight(ItemType kind) {
    const std::pair<engine::Button*, ItemType> tabs[] = {{backgroundBtn, ItemType::Background},
                                                         {bottleBtn, ItemType::Bottle},
                                                         {capBtn, ItemType::Cap}};
    for (auto [tab, tabKind] : tabs) {
        // A tab's first child is its highlight, so BuildLayout must keep it at index 0.
        if (tab->childCount() > 0)
            tab->child(0)->SetActive(tabKind == kind);
    }
}

int ShopPage::PriceOf(ItemType kind) const {
    switch (kind) {
        case ItemType::Background:
            return _bgCoinCost;
        case ItemType::Bottle:
            return _bottleCoinCost;
        case ItemType::Cap:
            break;
    }
    return _capCoinCost;
}

// ----- a tap on a cell -----

void ShopPage::OnSelectContentField(int index) {
    if (index < 0 || index >= kCellCount)
        return;
    ContentField* field = contentFields[size_t(index)];
    // The markers decide what a tap means: a Use tag equips the item, no lock tag means it is
    // already in use, and a lock leads to a purchase or a video by the cell's parity.
    if (Shown(field->useStatus)) {
        Play(AudioController::Sounds().Equip);
        ChooseContent(index);
        ChangeOptions(m_nowChosen, index);
        SaveRecord();
        return;
    }
    if (!Shown(field->lockedStatus))
        return;  // the item in use
    if (index % 2 == 0) {
        OnBuyBtnClick(index);
        return;
    }
    if (!AdsManager::IsRewardVideoReady()) {
        // The video may have gone since the page opened. Greying the cell disables its button, so
        // the next tap is refused and shows the no-video tip.
        field->ConditionFalseLock();
        return;
    }
    Play(AudioController::Sounds().Click);
    // The kind is copied because the open tab may change before the reward arrives, and the handle
    // is used because the page itself may be destroyed.
    const ItemType kind = m_nowChosen;
    const engine::Node::Handle page = handle();
    AdsManager::ShowRewardVideo(AdsDefine::RewardExtraBottle, [page, kind, index] {
        auto* shop = page.GetAs<ShopPage>();
        if (!shop)
            return;
        shop->ChooseContent(index);
        UnlockAndSelect(kind, index);
        shop->m_nowChosen = kind;
        ChangeOptions(kind, index);
        Record().totalADNum += 1;
        SaveRecord();
    });
}

void ShopPage::OnBuyBtnClick(int index) {
    const int balance = Record().CoinCount();
    // Enough for every kind's price, whichever tab is open.
    if (balance < _bgCoinCost) {
        engine::Log::Info("no cash1");
        return;
    }
    if (balance < _bottleCoinCost) {
        engine::Log::Info("no cash2");
        return;
    }
    if (balance < _capCoinCost) {
        engine::Log::Info("no cash3");
        return;
    }
    Play(AudioController::Sounds().RandomResult);
    // Six or more owned names of this kind stop the purchase before any coins are taken; five
    // still let it go on.
    if (OwnedNames(m_nowChosen).size() > 5)
        return;
    contentFields[size_t(index)]->Select();
    UnlockAndSelect(m_nowChosen, index);
    // The checks above ensure the balance covers every kind's price, so this can't go below zero:
    // 700 coins less a price of 500 leaves 200.
    Record().SetCoinCount(balance - PriceOf(m_nowChosen));
    ChangeOptions(m_nowChosen, index);
    // Gives the item in use until now its Use tag back; Select above changed only the bought cell.
    ChooseContent(index);
    ShowCoinCount();
    SaveRecord();
    // Runs after the coins are taken, so cells the smaller balance can't pay for turn grey at
    // once.
    RefreshCoinCostContent();
}

// ----- free coins -----

void ShopPage::OnWatchBtnClick() {
    Play(AudioController::Sounds().Click);
    const engine::Node::Handle page = handle();
    AdsManager::ShowRewardVideo(AdsDefine::Free_Coins_shop, [page] {
        auto* shop = page.GetAs<ShopPage>();
        if (!shop)
            return;
        Record().totalADNum += 1;
        shop->ShowCoinCount();
        SaveRecord();
        shop->RefreshCoinCostContent();
        if (FlyCoinPage* flyCoins = FlyCoinPage::Instance()) {
            // The page is looked up again when the flight ends, as it may have been destroyed
            // while the coins were in the air.
            flyCoins->Fly(shop->watchBtn->position(), shop->_watchCoinGain, [page] {
                if (auto* target = page.GetAs<ShopPage>())
                    target->OnFlyOver();
            });
        } else {
            engine::Log::Error("ShopPage: no flying-coin page; the free coins arrive at once");
            // The credit comes first because OnFlyOver prints the total it finds in the record.
            shop->CreditFreeCoins();
            shop->OnFlyOver();
            return;
        }
        // Credited as the coins set off (the counter has taken the old total), so quitting
        // during the flight keeps the coins the advert paid for.
        shop->CreditFreeCoins();
    });
}

void ShopPage::SayNoVideo() {
    // A refusal is explained only while no video is ready; otherwise the tip would be untrue.
    if (AdsManager::IsRewardVideoReady())
        return;
    if (auto* tips = UIController::GetPage<TipsPage>(UIPageId::Tips)) {
        tips->SetTip(Loc::Term("idt_NoVideo"));
        UIController::Open(UIPageId::Tips);
    }
}

void ShopPage::CreditFreeCoins() {
    RecordData& record = Record();
    // The balance is read at this moment, not when the video started, so coins gained or spent
    // meanwhile are kept. The counter on the page is left to OnFlyOver.
    record.SetCoinCount(record.CoinCount() + _watchCoinGain);
    SaveRecord();
}

// Adds no coins, as CreditFreeCoins has done that; it only saves and brings the counter up to the
// new total.
void ShopPage::OnFlyOver() {
    SaveRecord();
    ShowCoinCount();
}

// ----- closing -----

void ShopPage::OnCloseClick() {
    Play(AudioController::Sounds().Close);
    engine::TweenManager::Kill(Slider());
    // Slides back to where OnOpen starts from. The controller closes the page only when the slide
    // completes, so it stays visible on its way out, while the record is saved at once.
    engine::Tween::To([this] { return anchoredPosition(); },
                      [this](engine::Vec2 p) { SetAnchoredPosition(p); }, engine::Vec2{0, size().y},
                      kSlideSeconds)
        .SetTarget(Slider())
        .SetUpdate(true)
        .OnComplete([] { UIController::Close(UIPageId::Shop); });
    SaveRecord();
}

void ShopPage::ShowCoinCount() {
    coinCount->SetText(Loc::CountText(Record().CoinCount()));
}

}  // namespace decant
