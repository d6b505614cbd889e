// The wallet's widgets: a scrim, then a panel clear of the banner strip with a red header (title,
// close button, cash pool, info button, record button) above the scrolling ladder of tiers.
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "ui/loc_text.h"
#include "ui/pages/main_page_widgets.h"
#include "ui/ui_build.h"
#include "ui/ui_style.h"
#include "ui/wallet/wallet_page.h"
#include "ui/wallet/wallet_style.h"
#include "ui/wallet/wallet_widgets.h"

namespace decant {

namespace {

using engine::Color;
using engine::RectLayout;
namespace icon = wallet_style::icon;

constexpr float kHeaderInset = 24;
constexpr float kHeaderHeight = 460;
// 24 + 460 + 110 = 594. The header ends at 484, and the 110 units after it are the strip for the
// list's caption.
constexpr float kListTop = kHeaderInset + kHeaderHeight + 110;  // from the panel's top
constexpr engine::Vec2 kRecordButton{460, 120};
constexpr engine::Vec2 kInfoButton{140, 140};

// Offsets count from the parent's top edge, so y is negative to go down. anchorX picks the
// horizontal reference: 0.5 is the middle, and 1 the right edge, from which a negative x leads
// inwards.
RectLayout FromTop(float y, engine::Vec2 size, float x = 0, float anchorX = 0.5f) {
    return RectLayout::Anchored({anchorX, 1}, {x, y}, size);
}

}  // namespace

void WalletPage::BuildLayout() {
    // The scrim is a child of the page and not of content, so the opening, which scales trans,
    // leaves it at full size while the panel grows.
    ui_build::AddScrim(*this);
    auto* content = AddChild<engine::Widget>("content");
    content->SetLayout(RectLayout::Stretch());
    trans = content;

    engine::Image* panel = wallet_widgets::AddPagePanel(*content);

    auto* header = panel->AddChild<engine::Image>("header");
    RectLayout headerLayout;
    headerLayout.anchorMin = {0, 1};
    headerLayout.anchorMax = {1, 1};
    headerLayout.pivot = {0.5f, 1};
    headerLayout.anchoredPosition = {0, -kHeaderInset};
    // The header is stretched between the panel's sides, so the width here is a correction: -48
    // leaves 24 free on either side. The height has no stretch and is the plain 460.
    headerLayout.sizeDelta = {-2 * kHeaderInset, kHeaderHeight};
    header->SetLayout(headerLayout);
    header->SetGradient(wallet_style::kHeaderLow, wallet_style::kHeaderHigh);
    // 48 - 10 = 38, a tighter curve than the panel's for a header that lies inside its corner.
    header->SetCornerRadius(ui_style::kPanelCorner - 10);
    header->SetRaycastTarget(false);

    ui_build::AddTermText(*header, "title", "idt_MyWallet", FromTop(-70, {640, 90}), 60,
                          Color::White());
    // Only the widget is made here; the WalletPage constructor adds the handlers of this button,
    // infoBtn and recordText once the layout is complete.
    closeBtn =
        wallet_widgets::AddCloseButton(*header, Color::Black().WithAlpha(0.18f), Color::White());

    ui_build::AddTermText(*header, "cashPoolCaption", "idt_CashPool", FromTop(-165, {640, 50}),
                          ui_style::kBodySize, Color::White().WithAlpha(0.85f));
    // The "0" stands only until the first refresh writes the cash pool.
    cashPoolText = header->AddChild<engine::Text>("cashPoolText", "0");
    // A 104-unit line is 124 high with this font.
    cashPoolText->SetLayout(FromTop(-255, {700, 130}));
    cashPoolText->SetFontSize(104);
    cashPoolText->SetColor(Color::White());
    cashPoolText->SetShadow(ui_style::kTextShadow);

    infoBtn = header->AddChild<engine::Button>("infoBtn");
    infoBtn->SetLayout(FromTop(-255, kInfoButton, -90, 1));
    // The button's own background is clear, so just the 56-unit glyph shows while the button
    // measures 140 by 140.
    infoBtn->SetColor(Color::Clear());
    ui_build::AddGlyph(*infoBtn, "icon", icon::kInfo, RectLayout::Stretch(), 56,
                       Color::White().WithAlpha(0.9f));

    recordText = header->AddChild<engine::Button>("recordText");
    recordText->SetLayout(FromTop(-385, kRecordButton));
    recordText->SetColor(Color::White().WithAlpha(0.22f));
    // Half the height of 120 gives a radius of 60, which rounds the ends into half circles.
    recordText->SetCornerRadius(kRecordButton.y / 2);
    ui_build::AddGlyph(*recordText, "icon", icon::kHistory,
                       RectLayout::Anchored({0, 0.5f}, {60, 0}, {60, 60}), 40);
    ui_build::AddTermText(*recordText, "label", "idt_WithdrawRecord",
                          RectLayout::Stretch(90, 0, 24, 0), ui_style::kBodySize, Color::White());

    auto* caption = ui_build::AddTermText(*panel, "listCaption", "idt_WithdrawCashAmount",
                                          FromTop(-(kListTop - 55), {860, 60}), ui_style::kBodySize,
                                          ui_style::kInk);
    caption->SetAlignment(engine::HAlign::Left, engine::VAlign::Middle);

    myScrollRect = wallet_widgets::AddList(*panel, "myScrollRect", "walletContentFields", kListTop);
    // The rows become children of the scroll view's content, and StackRows sets that widget's
    // height, which is what makes the list scroll.
    contentFieldFather = myScrollRect->content();

    // Hidden until InfoTextMove lets it rise from the list's caption to the header's foot.
    auto* info = panel->AddChild<engine::Image>("infoTransform");
    // The same offset as the caption, -(594 - 55) = -539. The rise of 64 takes it to -475, just
    // past the header's foot at 484.
    info->SetLayout(FromTop(-(kListTop - 55), {860, 90}));
    info->SetColor(wallet_style::kNotice);
    info->SetCornerRadius(45);
    // The notice takes no presses while it is shown over the panel.
    info->SetRaycastTarget(false);
    ui_build::AddTermText(*info, "text", "idt_WatchAdGetWithdrawal",
                          RectLayout::Stretch(24, 0, 24, 0), ui_style::kSmallSize, Color::White());
    info->SetActive(false);
    infoTransform = info;
}

}  // namespace decant
