// The settle page's widgets: a scrim over the finished board, a panel with the reward and the
// tier progress, the next-level button above the banner strip and the coin counter at the top
// left, where the flying coins land.
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/icon_glyphs.h"
#include "ui/loc_text.h"
#include "ui/pages/main_page_widgets.h"
#include "ui/pages/settle_page.h"
#include "ui/ui_build.h"
#include "ui/ui_style.h"

namespace decant {

namespace {

using engine::Color;
using engine::RectLayout;
using namespace level_widgets;

constexpr engine::Vec2 kPanelSize{900, 1060};
constexpr float kPanelY = 100;  // above the screen's centre
// Below the screen's centre, just under the panel, so the button stays with it on a taller
// phone; on 9:16 it sits 360 units above the bottom edge, clear of the banner.
constexpr float kNextButtonY = -600;
// The cash tier's share of the panel's height, from the caption to below its button.
constexpr float kCashTierHeight = 360;
constexpr engine::Vec2 kWideButton{600, 160};
// The tier button: an advert that adds progress (amber, with the film), or the way to the
// wallet once the tier is reached (green, with the money).
constexpr Color kAdvertEdge = Color::Hex("#E08E00");

// From the panel's top edge.
RectLayout FromPanelTop(float y, engine::Vec2 size, float x = 0) {
    return RectLayout::Anchored({0.5f, 1}, {x, y}, size);
}

}  // namespace

void SettlePage::BuildLayout() {
    ui_build::AddScrim(*this);
    // The part that scales in; the scrim and the coin counter only fade.
    auto* content = AddChild<engine::Widget>("content");
    content->SetLayout(RectLayout::Stretch());
    _trans = content;

    auto* panel = ui_build::AddPanel(*content, "panel", kPanelSize, {0, kPanelY});
    // From the panel's top edge, as everything above the cash tier is.
    auto* halo = AddBadge(*panel, "halo", {0, -160}, 220, Color::Hex("#FFF1CC"));
    halo->SetLayout(FromPanelTop(-160, {220, 220}));
    ui_build::AddGlyph(*halo, "trophy", icon::kTrophy, RectLayout::Stretch(), 120,
                       Color::Hex("#F5A623"));
    ui_build::AddTermText(*panel, "title", "idt_LevelComplete", FromPanelTop(-330, {820, 100}),
                          ui_style::kTitleSize, ui_style::kInk);

    AddCoin(*panel, "rewardCoin", FromPanelTop(-470, {110, 110}, -85));
    coinAmountText = panel->AddChild<engine::Text>("coinAmountText", "50");
    coinAmountText->SetLayout(FromPanelTop(-470, {240, 130}, 115));
    coinAmountText->SetFontSize(96);
    coinAmountText->SetColor(ui_style::kInk);
    coinAmountText->SetAlignment(engine::HAlign::Left, engine::VAlign::Middle);

    ui_build::AddTermText(*panel, "progressCaption", "idt_WatchAdGetWithdrawal",
                          FromPanelTop(-610, {820, 50}), 34, ui_style::kInk.WithAlpha(0.7f));
    auto* track = panel->AddChild<engine::Image>("progressBar");
    track->SetLayout(FromPanelTop(-680, {680, 40}));
    track->SetColor(Color::Hex("#E3E7EE"));
    track->SetCornerRadius(20);
    track->SetRaycastTarget(false);
    progressFill = track->AddChild<engine::Image>("progressFill");
    progressFill->SetLayout(RectLayout::Stretch());
    progressFill->SetGradient(ui_style::kPrimaryEdge, ui_style::kPrimary);
    progressFill->SetCornerRadius(20);
    progressFill->SetRaycastTarget(false);

    accelerateBtn = panel->AddChild<engine::Button>("accelerateBtn");
    accelerateBtn->SetLayout(FromPanelTop(-850, {600, 150}));
    accelerateBtn->SetColor(ui_style::kAdvert);
    accelerateBtn->SetGradient(kAdvertEdge, ui_style::kAdvert);
    accelerateBtn->SetCornerRadius(ui_style::kButtonCorner);
    ui_build::AddGlyph(*accelerateBtn, "film", icon::kFilm,
                       RectLayout::Anchored({0, 0.5f}, {80, 0}, {80, 80}), 50);
    ui_build::AddGlyph(*accelerateBtn, "money", icon::kMoney,
                       RectLayout::Anchored({0, 0.5f}, {80, 0}, {80, 80}), 50)
        ->SetActive(false);
    accelerateText = ui_build::AddTermText(*accelerateBtn, "accelerateText", "Accelerate",
                                           RectLayout::Stretch(120, 0, 40, 0),
                                           ui_style::kButtonLabelSize, Color::White());

    nextLevelBtn = ui_build::AddTermButton(
        *content, "nextLevelBtn", "idt_NextLevel",
        RectLayout::Anchored({0.5f, 0.5f}, {0, kNextButtonY}, kWideButton), ui_style::kPrimary);
    nextLevelBtn->SetGradient(ui_style::kPrimaryEdge, ui_style::kPrimary);
    ui_build::AddGlyph(*nextLevelBtn, "arrow", icon::kArrowRight,
                       RectLayout::Anchored({1, 0.5f}, {-70, 0}, {70, 70}), 44);

    coinText = AddCoinPill(*this, "coinPanel", "coinIcon", "coinText").count;

    // Over everything: once the next-level button is pressed, no further tap counts.
    aMask = AddChild<engine::Image>("aMask");
    aMask->SetLayout(RectLayout::Stretch());
    aMask->SetColor(Color::Clear());
    aMask->SetRaycastTarget(true);
    aMask->SetActive(false);
}

void SettlePage::FitPanelToCashTier(bool shown) {
    const float cut = shown ? 0 : kCashTierHeight;
    if (auto* panel = FindAs<engine::Widget>("content/panel")) {
        panel->SetLayout(RectLayout::Anchored({0.5f, 0.5f}, {0, kPanelY + cut / 2},
                                              {kPanelSize.x, kPanelSize.y - cut}));
    }
    nextLevelBtn->SetLayout(
        RectLayout::Anchored({0.5f, 0.5f}, {0, kNextButtonY + cut}, kWideButton));
}

void SettlePage::ShowTierButtonAs(bool withdraw) {
    accelerateBtn->Find("film")->SetActive(!withdraw);
    accelerateBtn->Find("money")->SetActive(withdraw);
    if (withdraw) {
        accelerateBtn->SetGradient(ui_style::kPrimaryEdge, ui_style::kPrimary);
    } else {
        accelerateBtn->SetGradient(kAdvertEdge, ui_style::kAdvert);
    }
}

}  // namespace decant
