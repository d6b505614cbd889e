// The help offer's widgets: a scrim over the board, the coin counter where the main page shows
// it, and a panel with the help's icon, what it gives, the advert button, the coin button and the
// hint of a purse too light for the price.
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/loc.h"
#include "ui/loc_text.h"
#include "ui/pages/help_offer_page.h"
#include "ui/pages/main_page_widgets.h"
#include "ui/pages/offer_widgets.h"
#include "ui/ui_build.h"
#include "ui/ui_style.h"

namespace decant {

namespace {

using engine::Color;
using engine::RectLayout;
using namespace offer_widgets;

// The rows below sit at fixed offsets, the last at -840, so a change of the panel's height means
// going over them as well.
constexpr engine::Vec2 kPanelSize{900, 940};
constexpr float kPanelY = 40;
constexpr float kCoinSize = 84;

}  // namespace

// Runs inside the base constructor, before the listeners are added, so it has to fill in the
// widget fields which the constructor then uses.
void HelpOfferPage::BuildLayout(const HelpOfferLook& look) {
    ui_build::AddScrim(*this);
    // Only this node is scaled by the opening and closing animations. The scrim and the coin
    // counter hang on the page itself and so keep their size while the panel grows.
    auto* trans = AddChild<engine::Widget>("trans");
    trans->SetLayout(RectLayout::Stretch());
    _trans = trans;

    auto* panel = ui_build::AddPanel(*trans, "panel", kPanelSize, {0, kPanelY});
    AddHalo(*panel, look.glyph);
    ui_build::AddTermText(*panel, "title", look.titleTerm, FromTop(-190, {760, 100}),
                          ui_style::kTitleSize, ui_style::kInk);
    auto* tip = ui_build::AddTermText(*panel, "tip", look.tipTerm, FromTop(-300, {760, 110}),
                                      ui_style::kBodySize, ui_style::kInk.WithAlpha(0.75f));
    tip->SetWrap(true);

    clickBtn = AddAdvertButton(*panel, "clickBtn", "idt_WatchAd", FromTop(-470, kWideButton));
    // Child 1: the advert cannot be watched now.
    auto* forbid = clickBtn->AddChild<engine::Widget>("forbidState");
    forbid->SetLayout(RectLayout::Stretch());
    ui_build::AddGlyph(*forbid, "ban", icon::kBan,
                       RectLayout::Anchored({0, 0.5f}, {80, 0}, {80, 80}), 50);
    ui_build::AddTermText(*forbid, "label", "idt_NoVideo", RectLayout::Stretch(130, 0, 40, 0),
                          ui_style::kButtonLabelSize, Color::White());
    // Hidden at first; OnOpen then sets the button's state through ButtonClick on each opening.
    forbid->SetActive(false);

    ui_build::AddTermText(*panel, "or", "idt_Or", FromTop(-590, {600, 60}), ui_style::kSmallSize,
                          ui_style::kInk.WithAlpha(0.55f));

    // The label below starts with kPrice because a subclass's Price() cannot be reached while the
    // base is being constructed. OnOpen writes the real price.
    coinBtn = panel->AddChild<engine::Button>("coinBtn");
    coinBtn->SetLayout(FromTop(-710, kWideButton));
    coinBtn->SetColor(kCoinButton);
    coinBtn->SetGradient(kCoinButtonEdge, kCoinButton);
    coinBtn->SetCornerRadius(ui_style::kButtonCorner);
    // Child 0: the price.
    priceText = coinBtn->AddChild<engine::Text>("priceText", Loc::CountText(kPrice));
    priceText->SetLayout(RectLayout::Anchored({0.5f, 0.5f}, {100, 0}, {220, 120}));
    priceText->SetFontSize(ui_style::kNumberSize);
    priceText->SetAlignment(engine::HAlign::Left, engine::VAlign::Middle);
    // Added after the price on purpose: the price has to stay child 0 of the button.
    level_widgets::AddCoin(*coinBtn, "coin",
                           RectLayout::Anchored({0.5f, 0.5f}, {-70, 0}, {kCoinSize, kCoinSize}));
    coinBtnForbidState = coinBtn->AddChild<engine::Widget>("coinBtnForbidState");
    coinBtnForbidState->SetLayout(RectLayout::Stretch());
    coinBtnForbidState->SetActive(false);

    coinInfo = ui_build::AddTermText(*panel, "coinInfo", "idt_NotEnoughCoins",
                                     FromTop(-840, {800, 60}), ui_style::kSmallSize + 4, kHint);
    // OnCoin shows this line when the purse is below the price, and UpdateCoinBtn hides it again
    // at the next opening.
    coinInfo->SetActive(false);

    returnBtn = AddCloseButton(*panel, "returnBtn");

    // Only the number's text is kept, as OnOpen rewrites it from the record.
    coinText = level_widgets::AddCoinPill(*this, "coinPanel", "coinIcon", "coinText").count;
}

}  // namespace decant
