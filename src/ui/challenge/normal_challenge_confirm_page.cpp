/*
 * Lays out a two-button dialog and turns each press into a broadcast event, keeping no reward data
 * of its own. NormalChallengeSettlePage listens for both events and does the paying, or shows the
 * advert, itself. The constructor builds the widgets once, while OnOpen sets the confirm button
 * again at each opening, according to whether a rewarded video is ready.
 */
#include "ui/challenge/normal_challenge_confirm_page.h"

#include "board/game_events.h"
#include "engine/messenger.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "platform/ads/ads_manager.h"
#include "ui/challenge/challenge_widgets.h"
#include "ui/loc_text.h"
#include "ui/pages/main_page_widgets.h"
#include "ui/ui_build.h"
#include "ui/ui_controller.h"
#include "ui/ui_style.h"

namespace decant {

namespace {

using engine::Color;
using engine::RectLayout;
using namespace challenge_widgets;

constexpr engine::Vec2 kPanelSize{860, 700};
// The buttons' centre above the panel's foot: their margin there matches the one at the sides.
constexpr float kButtonsY = 115;

}  // namespace

NormalChallengeConfirmPage::NormalChallengeConfirmPage()
    : UIBasePage(UIPageId::NormalChallengeConfirm) {
    // BuildLayout creates both buttons, so it must run before the listeners and the ButtonClick,
    // which dereference them.
    BuildLayout();
    closeBtn->onClick.AddListener([this] { Close(); });
    confirmBtn->onClick.AddListener([this] { OnReward(); });
    confirmButtonClick = ButtonClick(*confirmBtn);
}

void NormalChallengeConfirmPage::BuildLayout() {
    ui_build::AddScrim(*this);
    auto* panel = challenge_widgets::AddPanel(*this, "panel", kPanelSize, {0, 80});
    auto* halo = level_widgets::AddBadge(*panel, "halo", {0, kPanelSize.y / 2 - 130}, 170,
                                         Color::Hex("#FFF1CC"));
    level_widgets::AddCoin(*halo, "coin", RectLayout::Anchored({0.5f, 0.5f}, {0, 0}, {100, 100}));
    auto* tip = ui_build::AddTermText(*panel, "tip", "idt_DoubleRewardTip",
                                      RectLayout::Anchored({0.5f, 1}, {0, -320}, {760, 130}),
                                      ui_style::kBodySize + 4, ui_style::kInk);
    tip->SetWrap(true);
    closeBtn = AddWideButton(*panel, "closeBtn", "idt_NoThanks",
                             RectLayout::Anchored({0.5f, 0}, {-200, kButtonsY}, {370, 140}),
                             level_widgets::kMenuButton);
    // Label and film in one child, so the button's looks are its own.
    confirmBtn = panel->AddChild<engine::Button>("confirmBtn");
    // With the close button this makes a symmetric pair: centres at -200 and 200 and a width of
    // 370 leave a gap of 30 between them and 430 - 385 = 45 at each side. The foot margin is the
    // same, 115 - 140 / 2 = 45, so a change to one of these numbers needs the others checked.
    confirmBtn->SetLayout(RectLayout::Anchored({0.5f, 0}, {200, kButtonsY}, {370, 140}));
    confirmBtn->SetColor(ui_style::kAdvert);
    confirmBtn->SetGradient(Color::Hex("#E08E00"), ui_style::kAdvert);
    confirmBtn->SetCornerRadius(ui_style::kButtonCorner);
    auto* content = confirmBtn->AddChild<engine::Widget>("content");
    content->SetLayout(RectLayout::Stretch());
    ui_build::AddGlyph(*content, "film", icon::kFilm,
                       RectLayout::Anchored({0, 0.5f}, {50, 0}, {56, 56}), 36);
    // The film spans 22 to 78 from the left edge (centre 50, width 56), so the left inset of 85
    // keeps the label clear of it.
    ui_build::AddTermText(*content, "label", "idt_DoubleReward", RectLayout::Stretch(85, 0, 15, 0),
                          ui_style::kButtonLabelSize - 8, Color::White());
}

// Readiness can differ from one opening to the next, so it is read here and not in the
// constructor. It is not read again while the dialog stays open.
void NormalChallengeConfirmPage::OnOpen() {
    if (AdsManager::IsRewardVideoReady())
        confirmButtonClick.BtnActive();
    else
        confirmButtonClick.BtnForbid();
}

// The dialog is closed before the broadcast, so the listener starts its coin flight or level
// change after that call. OnReward keeps the same order.
void NormalChallengeConfirmPage::Close() {
    UIController::Close(UIPageId::NormalChallengeConfirm);
    engine::Messenger::Broadcast(events::OnNormalChallengeConfirmClose);
}

void NormalChallengeConfirmPage::OnReward() {
    UIController::Close(UIPageId::NormalChallengeConfirm);
    engine::Messenger::Broadcast(events::OnNormalChallengeConfirmReward);
}

}  // namespace decant
