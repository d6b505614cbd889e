#pragma once

#include <cstdint>
#include <string>

#include "engine/color.h"
#include "ui/button_click.h"
#include "ui/ui_base_page.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace decant {

class LocText;

// What one help offer is: its look, its advert and what it grants.
struct HelpOfferLook {
    const char* titleTerm;  // the panel's title
    const char* tipTerm;    // what the player gets
    uint32_t glyph;         // the help's icon on the panel
};

// The offer of a help that has run out (an extra bottle, five undos) or is paid for each use (a
// hint): for a rewarded advert or for coins (600 unless the help says otherwise). The advert's reward arrives after the page has closed, while the main page is
// up; a coin purchase grants at once. Subclasses say when the advert may be offered, its
// placement and the two grants.
//
// Widgets keep the field names: "ExtraUndo/trans/panel/clickBtn" (child 1 "forbidState" is the
// marker of an advert that cannot be watched), ".../coinBtn" (child 0 "priceText"),
// ".../returnBtn", ".../coinInfo", "ExtraUndo/coinPanel/coinText".
class HelpOfferPage : public UIBasePage {
public:
    static constexpr int kPrice = 600;
    // The price label on a purse that cannot pay it.
    static constexpr engine::Color kPriceShortColor{1.0f, 0.35f, 0.31f, 1};

    HelpOfferPage(UIPageId id, const HelpOfferLook& look);

    void OnOpen() override;

    void UpdateCoinBtn();
    void OnClick();
    void OnCoin();
    void Close();

    // ----- layout references -----
    engine::Button* clickBtn = nullptr;
    engine::Button* coinBtn = nullptr;
    engine::Button* returnBtn = nullptr;
    ButtonClick _clickBtnScript;
    engine::Widget* _trans = nullptr;
    engine::CanvasGroup* _canvasGroup = nullptr;
    LocText* coinInfo = nullptr;
    engine::Text* coinText = nullptr;
    engine::Text* priceText = nullptr;
    engine::Widget* coinBtnForbidState = nullptr;  // carried by the layout; the logic leaves it

protected:
    virtual bool CanOfferAdvert() const = 0;
    virtual const char* AdvertPlacement() const = 0;
    // In the advert's callback, after the page has closed.
    virtual void GrantForAdvert() = 0;
    // After the price has been checked; takes the coins itself, in the order the help needs.
    virtual void GrantForCoins() = 0;
    // Whether the help can be taken at all right now (a full board takes no bottle).
    virtual bool CanGrant() const { return true; }
    virtual int Price() const { return kPrice; }

    // Shared by the grants.
    void TakePrice();

private:
    void BuildLayout(const HelpOfferLook& look);
};

}  // namespace decant
