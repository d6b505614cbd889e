// The calendar's widgets: a scrim, a tall panel with the title, six day cells in two rows of
// three and the wide seventh day below them, the start button, and the coin counter at the top
// left where the flying coins land.
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/challenge/challenge_page.h"
#include "ui/challenge/challenge_page_content_field.h"
#include "ui/challenge/challenge_widgets.h"
#include "ui/pages/main_page_widgets.h"
#include "ui/ui_build.h"
#include "ui/ui_style.h"

namespace decant {

namespace {

using engine::Color;
using engine::RectLayout;
using engine::Vec2;

constexpr Vec2 kPanelSize{980, 1400};
constexpr float kPanelY = 40;
constexpr float kColumnSpacing = 300;
constexpr float kFirstRowY = 360;
constexpr float kRowSpacing = 350;
constexpr float kBigCellY = -320;
constexpr float kStartButtonY = -580;

}  // namespace

void ChallengePage::BuildLayout() {
    auto* panel = challenge_widgets::AddPopupPanel(*this, _trans, kPanelSize, {0, kPanelY});
    auto* header = panel->AddChild<engine::Image>("header");
    header->SetLayout(RectLayout::Anchored({0.5f, 1}, {0, -80}, {kPanelSize.x, 160}));
    header->SetColor(level_widgets::kChallengeButton);
    header->SetCornerRadius(ui_style::kPanelCorner);
    header->SetRaycastTarget(false);
    ui_build::AddGlyph(*header, "icon", challenge_widgets::icon::kCalendar,
                       RectLayout::Anchored({0, 0.5f}, {90, 0}, {90, 90}), 60);
    ui_build::AddTermText(*header, "title", "idt_ChallengeLevel",
                          RectLayout::Stretch(150, 0, 150, 0), ui_style::kTitleSize - 8,
                          Color::White());
    closeBtn = challenge_widgets::AddCloseButton(*panel, "closeBtn", {-80, -80});

    auto* fields = panel->AddChild<engine::Widget>("contentFields");
    fields->SetLayout(RectLayout::Stretch());
    for (int day = 0; day < kCells; ++day) {
        auto* cell = fields->AddChild<ChallengePageContentField>(day);
        if (day < kCells - 1) {
            const int row = day / 3, column = day % 3;
            cell->SetLayout(RectLayout::Anchored(
                {0.5f, 0.5f},
                {kColumnSpacing * float(column - 1), kFirstRowY - kRowSpacing * float(row)},
                ChallengePageContentField::kSize));
        } else {
            cell->SetLayout(RectLayout::Anchored({0.5f, 0.5f}, {0, kBigCellY},
                                                 ChallengePageContentField::kBigSize));
        }
        contentFields.push_back(cell);
    }

    // The label is the only child, so the button's looks are its own (allowed and greyed out).
    clickBtn = challenge_widgets::AddWideButton(
        *panel, "clickBtn", "idt_StartChallenge",
        RectLayout::Anchored({0.5f, 0.5f}, {0, kStartButtonY}, {600, 150}), ui_style::kPrimary);

    coinText = level_widgets::AddCoinPill(*this, "coinPanel", "coinIcon", "coinText").count;

    aMask = AddChild<engine::Image>("aMask");
    aMask->SetLayout(RectLayout::Stretch());
    aMask->SetColor(Color::Clear());
    aMask->SetRaycastTarget(true);
    aMask->SetActive(false);
}

}  // namespace decant
