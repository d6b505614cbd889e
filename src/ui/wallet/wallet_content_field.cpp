/*
 * Builds the widgets of one tier row in code: a card, a cash disc, the amount, a bar with its
 * percentage, and a button with a marker laid over it. The constructor sets looks and positions
 * and leaves the amount empty, the percentage at 0% and the marker hidden. The page that owns the
 * row fills them in through the public pointers and availableMarker.
 */
#include "ui/wallet/wallet_content_field.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "ui/loc_text.h"
#include "ui/pages/main_page_widgets.h"
#include "ui/ui_build.h"
#include "ui/ui_style.h"
#include "ui/wallet/wallet_style.h"

namespace decant {

namespace {

using engine::Color;
using engine::RectLayout;

// From the row's left edge, vertically from its middle.
RectLayout FromLeft(engine::Vec2 position, engine::Vec2 size) {
    return RectLayout::Anchored({0, 0.5f}, position, size, {0, 0.5f});
}

constexpr float kTextX = 190;
constexpr engine::Vec2 kBarSize{300, 26};
constexpr engine::Vec2 kButtonSize{240, 140};  // a full touch target

}  // namespace

WalletContentField::WalletContentField(std::string name) : engine::Widget(std::move(name)) {
    auto* card = AddChild<engine::Image>("card");
    card->SetLayout(RectLayout::Stretch());
    card->SetColor(wallet_style::kRow);
    card->SetCornerRadius(36);
    // The card lies behind the whole row, so it is kept out of raycasts and leaves touches to the
    // widgets that need them.
    card->SetRaycastTarget(false);

    auto* disc = level_widgets::AddBadge(*card, "cashIcon", {}, 120, wallet_style::kCashDisc);
    disc->SetLayout(RectLayout::Anchored({0, 0.5f}, {95, 0}, {120, 120}));
    ui_build::AddGlyph(*disc, "icon", wallet_style::icon::kYuan, RectLayout::Stretch(), 64,
                       wallet_style::kCash);

    rmbText = AddChild<engine::Text>("rmbText");
    rmbText->SetLayout(FromLeft({kTextX, 30}, {440, 70}));
    rmbText->SetFontSize(52);
    rmbText->SetColor(ui_style::kInk);
    rmbText->SetAlignment(engine::HAlign::Left, engine::VAlign::Middle);

    persentageSlider = AddChild<engine::Slider>("persentageSlider");
    persentageSlider->SetLayout(FromLeft({kTextX, -38}, kBarSize));
    persentageSlider->background()->SetColor(wallet_style::kTrack);
    // Half the bar's height, 26 / 2 = 13, gives it round ends; the fill takes the same radius to
    // match its track.
    persentageSlider->background()->SetCornerRadius(kBarSize.y / 2);
    persentageSlider->background()->SetRaycastTarget(false);
    persentageSlider->fill()->SetGradient(ui_style::kPrimaryEdge, ui_style::kPrimary);
    persentageSlider->fill()->SetCornerRadius(kBarSize.y / 2);
    persentageSlider->fill()->SetRaycastTarget(false);

    persentageText = AddChild<engine::Text>("persentageText", "0%");
    // The percentage starts 16 units past the bar's right end, at 190 + 300 + 16 = 506, and shares
    // the bar's height of -38.
    persentageText->SetLayout(FromLeft({kTextX + kBarSize.x + 16, -38}, {110, 50}));
    persentageText->SetFontSize(ui_style::kSmallSize);
    persentageText->SetColor(wallet_style::kQuiet);
    persentageText->SetAlignment(engine::HAlign::Left, engine::VAlign::Middle);

    // Grey until the tier is reached; the marker (child 1) then covers it in green.
    getCashBtn = AddChild<engine::Button>("getCashBtn");
    getCashBtn->SetLayout(RectLayout::Anchored({1, 0.5f}, {-150, 0}, kButtonSize));
    getCashBtn->SetColor(ui_style::kDisabled);
    getCashBtn->SetCornerRadius(kButtonSize.y / 2);
    // The label has to be added before the marker, because availableMarker finds the marker by its
    // position among the button's children.
    ui_build::AddTermText(*getCashBtn, "label", "idt_Withdrawal", RectLayout::Stretch(),
                          ui_style::kBodySize, Color::White());
    auto* marker = getCashBtn->AddChild<engine::Image>("marker");
    marker->SetLayout(RectLayout::Stretch());
    marker->SetGradient(ui_style::kPrimaryEdge, ui_style::kPrimary);
    marker->SetCornerRadius(kButtonSize.y / 2);
    // The marker covers the whole button, so it must not catch the presses meant for the button
    // beneath it.
    marker->SetRaycastTarget(false);
    // The marker hides the button's own label, so it carries the same term again.
    ui_build::AddTermText(*marker, "label", "idt_Withdrawal", RectLayout::Stretch(),
                          ui_style::kBodySize, Color::White());
    marker->SetActive(false);
}

engine::Node* WalletContentField::availableMarker() const {
    // Gives null when the button has fewer than two children, so callers test the result before
    // using it.
    const auto& parts = getCashBtn->children();
    return parts.size() > 1 ? parts[1].get() : nullptr;
}

}  // namespace decant
