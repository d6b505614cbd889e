#pragma once

#include <array>

#include "engine/messenger.h"
#include "puzzle/puzzle_types.h"
#include "ui/button_click.h"
#include "ui/ui_base_page.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace decant {

class ContentField;

// The shop of backgrounds, bottle skins and caps: a tab per kind over a grid of six cells, cell i
// showing item i of that kind. Even cells are bought with coins, odd ones unlocked by a rewarded
// advert; cell 0 holds the starter. An owned item is put to use with a tap, which changes the
// board at once. A further button grants free coins after an advert. The page slides down from
// above the screen and back up; ownership and selection live only in the player record, so every
// opening and tab switch rebuilds the cells from it.
class ShopPage : public UIBasePage {
public:
    static constexpr int kCellCount = 6;
    static constexpr float kSlideSeconds = 0.3f;

    ShopPage();
    // A later game (a restart in the same process) must not call into a page that is gone.
    ~ShopPage() override;

    void OnOpen() override;

    // The current tab; kept across openings. A challenge reward moves it to the kind it granted.
    ItemType nowChosen() const { return m_nowChosen; }
    void SetNowChosen(ItemType kind) { m_nowChosen = kind; }
    // Puts item `index` of `kind` to use on the board and records it as the selected one of that
    // kind (the caller saves).
    static void ChangeOptions(ItemType kind, int index);

    // ----- bound actions -----
    void OnCloseClick();
    void OnBackgroundClick();
    void OnBottleClick();
    void OnCapClick();
    void OnWatchBtnClick();
    void OnSelectContentField(int index);

    // ----- steps -----
    void RefreshContents(ItemType itemType);
    void ContentFieldsLock();
    void ContentFieldsCheckInit(ItemType itemType);
    void ChooseContent(int index);
    void RefreshCoinCostContent();
    void UpdateBuyBtn(int ignored = 0);
    void OnBuyBtnClick(int index);
    // The free coins have reached the counter: the balance label catches up.
    void OnFlyOver();

    // ----- layout references -----
    engine::Button* closeBtn = nullptr;
    engine::Button* backgroundBtn = nullptr;
    engine::Button* bottleBtn = nullptr;
    engine::Button* capBtn = nullptr;
    engine::Button* buyBtn = nullptr;
    engine::Button* watchBtn = nullptr;
    ButtonClick watchBtnClick;
    engine::Text* coinCount = nullptr;
    engine::Text* unlockcoinCostText = nullptr;
    std::array<ContentField*, kCellCount> contentFields{};

    // ----- state -----
    int _bgCoinCost = 500;
    int _bottleCoinCost = 500;
    int _capCoinCost = 500;
    int _watchCoinGain = 500;
    bool isRewardReady = false;

private:
    engine::Messenger::Handle m_coinListener = 0;
    engine::Messenger::Handle m_coinLooksListener = 0;

    void BuildLayout();
    void SwitchTab(ItemType kind);
    void ShowTabHighlight(ItemType kind);
    int PriceOf(ItemType kind) const;
    void ShowCoinCount();
    void CreditFreeCoins();
    // A refused tap on an advert cell or the free coins: "No video right now" while none is ready.
    void SayNoVideo();
    // The slide's owner, so a new slide replaces a running one.
    engine::Widget* Slider() { return this; }
    ItemType m_nowChosen = ItemType::Background;
};

}  // namespace decant
