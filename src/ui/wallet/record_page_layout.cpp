// The record page's widgets: a scrim and the same panel as the wallet's, with the title, the
// close button, the column heads and the scrolling list, and the no-record text in its middle.
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "ui/loc_text.h"
#include "ui/pages/main_page_widgets.h"
#include "ui/ui_build.h"
#include "ui/ui_style.h"
#include "ui/wallet/record_page.h"
#include "ui/wallet/wallet_style.h"
#include "ui/wallet/wallet_widgets.h"

namespace decant {

namespace {

using engine::Color;
using engine::RectLayout;

// Measured from the panel's top edge, where the heads are anchored; negative is downward.
constexpr float kHeadsY = -215;
// Shared by the list and the no-record text, so changing it moves both.
constexpr float kListTop = 270;

LocText* AddColumnHead(engine::Widget& panel, const char* name, const char* term, float from,
                       float to, engine::HAlign align) {
    auto* head = panel.AddChild<LocText>(name, term);
    RectLayout layout;
    // Both anchors sit on the top edge, so the height comes from sizeDelta alone, while the width
    // comes from the `from` and `to` fractions of the panel.
    layout.anchorMin = {from, 1};
    layout.anchorMax = {to, 1};
    layout.anchoredPosition = {0, kHeadsY};
    layout.sizeDelta = {0, 60};
    head->SetLayout(layout);
    head->SetFontSize(ui_style::kSmallSize);
    head->SetColor(wallet_style::kQuiet);
    head->SetAlignment(align, engine::VAlign::Middle);
    return head;
}

}  // namespace

// Sets closeBtn, myScrollRect, contentFieldFather and noInfo, which the constructor and the page's
// methods use without a null check, so it has to run before any of them.
void RecordPage::BuildLayout() {
    // First, so that the panel is drawn over it and its button and list get the pointer before it.
    ui_build::AddScrim(*this);
    engine::Image* panel = wallet_widgets::AddPagePanel(*this);
    // The title is a little smaller than the common title size: 72 * 0.85 = 61.2.
    ui_build::AddTermText(*panel, "title", "idt_WithdrawRecord",
                          RectLayout::Anchored({0.5f, 1}, {0, -100}, {640, 90}),
                          ui_style::kTitleSize * 0.85f, ui_style::kInk);
    closeBtn = wallet_widgets::AddCloseButton(*panel, wallet_style::kRow, ui_style::kInk);

    // The same columns as the rows, inset by the list's margin.
    AddColumnHead(*panel, "cashHead", "idt_WithdrawRecordCash", 0.07f, 0.33f, engine::HAlign::Left);
    AddColumnHead(*panel, "timeHead", "idt_WithdrawRecordTime", 0.33f, 0.67f,
                  engine::HAlign::Center);
    AddColumnHead(*panel, "stateHead", "idt_WithdrawRecordState", 0.67f, 0.93f,
                  engine::HAlign::Right);

    myScrollRect = wallet_widgets::AddList(*panel, "myScrollRect", "recordContentFields", kListTop);
    // Rows are added to the scroll view's content node, and StackRows sets its height so the
    // scroll range matches the visible rows.
    contentFieldFather = myScrollRect->content();

    // A child of the panel, not of the list's content, so it neither scrolls nor counts in the
    // list's height. Being added after the list, it is drawn over it.
    noInfo = panel->AddChild<LocText>("noInfo", "idt_WithdrawRecordec_2");
    // -270 / 2 - 40 = -175 from the panel's centre: half the list's top offset shifts the text
    // toward the middle of the list area, and 40 more leaves room for the icon above.
    noInfo->SetLayout(RectLayout::Anchored({0.5f, 0.5f}, {0, -kListTop / 2 - 40}, {800, 70}));
    noInfo->SetFontSize(ui_style::kBodySize);
    noInfo->SetColor(wallet_style::kQuiet);
    // A child of the text, anchored to its top edge and raised by 90, so it appears and vanishes
    // with noInfo.
    ui_build::AddGlyph(*noInfo, "icon", wallet_style::icon::kInbox,
                       RectLayout::Anchored({0.5f, 1}, {0, 90}, {160, 140}), 120,
                       wallet_style::kTrack);
}

}  // namespace decant
