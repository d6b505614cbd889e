/*
 * One row of the withdrawal record, made of a card with three text columns over it. The
 * constructor builds the widgets once; UpdateItem can then refill them as often as the row is
 * reused, taking the wording of the state from StatusTerm.
 */
#include "ui/wallet/record_content_field.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/language_list.h"
#include "ui/loc.h"
#include "ui/ui_style.h"
#include "ui/wallet/tier_ladder.h"
#include "ui/wallet/wallet_style.h"

namespace decant {

namespace {

constexpr int kLastStatus = 6;

engine::Text* AddColumn(engine::Widget& row, const char* name, float from, float to,
                        engine::HAlign align, engine::Color color) {
    auto* text = row.AddChild<engine::Text>(name);
    engine::RectLayout layout;
    layout.anchorMin = {from, 0};
    layout.anchorMax = {to, 1};
    layout.sizeDelta = {0, 0};
    text->SetLayout(layout);
    text->SetFontSize(ui_style::kSmallSize);
    text->SetColor(color);
    text->SetAlignment(align, engine::VAlign::Middle);
    return text;
}

}  // namespace

RecordContentField::RecordContentField(std::string name) : engine::Widget(std::move(name)) {
    auto* card = AddChild<engine::Image>("card");
    card->SetLayout(engine::RectLayout::Stretch());
    card->SetColor(wallet_style::kRow);
    card->SetCornerRadius(28);
    card->SetRaycastTarget(false);
    cashText =
        AddColumn(*this, "cashText", 0.04f, 0.32f, engine::HAlign::Left, wallet_style::kCash);
    // The amount is larger than the size AddColumn gives each column.
    cashText->SetFontSize(ui_style::kBodySize);
    timeText = AddColumn(*this, "timeText", 0.32f, 0.68f, engine::HAlign::Center, ui_style::kInk);
    stateText =
        AddColumn(*this, "stateText", 0.68f, 0.96f, engine::HAlign::Right, wallet_style::kQuiet);
}

std::string RecordContentField::StatusTerm(int status) {
    // The check keeps unknown statuses from becoming terms: 6 gives "idt_WithdrawRecordStatus6", 7
    // gives an empty string, which UpdateItem takes as "leave the state text alone".
    if (status < 0 || status > kLastStatus)
        return {};
    return "idt_WithdrawRecordStatus" + std::to_string(status);
}

void RecordContentField::UpdateItem(double cash, const std::string& time, int status) {
    cashText->SetText(AmountText(cash) + Loc::Term("idt_RMB"));
    timeText->SetText(Loc::CurrentLanguageInfo().DateText(time));
    if (const std::string term = StatusTerm(status); !term.empty())
        stateText->SetText(Loc::Term(term));
}

}  // namespace decant
