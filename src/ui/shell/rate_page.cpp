/*
 * Asks the player to rate the game, with a row of stars that are decoration and take no choice.
 * Both buttons close the page through UIController, but only the rate button opens the market and
 * records the press. The constructor keeps the panel in `m_panel` for OnOpen to animate.
 */
#include "ui/shell/rate_page.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "platform/app_manager.h"
#include "record/record_manager.h"
#include "ui/loc_text.h"
#include "ui/shell/shell_style.h"
#include "ui/shell/shell_widgets.h"
#include "ui/ui_build.h"
#include "ui/ui_controller.h"
#include "ui/ui_style.h"

namespace decant {

namespace {

using engine::RectLayout;

constexpr engine::Vec2 kPanelSize{860, 860};
constexpr engine::Vec2 kButtonSize{560, 150};
constexpr int kStars = 5;
// Stars are 120 wide, so a spacing of 130 leaves 10 between neighbours.
constexpr float kStarSpacing = 130;

}  // namespace

RatePage::RatePage() : UIBasePage(UIPageId::Rate) {
    ui_build::AddScrim(*this);
    auto* panel = ui_build::AddPanel(*this, "panel", kPanelSize);
    m_panel = panel;
    shell_widgets::AddPanelTitle(*panel, "idt_Rate");
    auto* stars = panel->AddChild<engine::Widget>("stars");
    stars->SetLayout(RectLayout::Anchored({0.5f, 0.5f}, {0, 175}, {kStarSpacing * kStars, 120}));
    for (int i = 0; i < kStars; ++i) {
        // Centres the row: for five stars x runs -260, -130, 0, 130, 260. Halving as a float keeps
        // an even count centred too, since four stars need an offset of 1.5 spacings.
        const float x = kStarSpacing * (float(i) - float(kStars - 1) / 2);
        ui_build::AddGlyph(*stars, "star" + std::to_string(i), shell_style::icon::kStar,
                           RectLayout::Anchored({0.5f, 0.5f}, {x, 0}, {120, 120}), 96,
                           shell_style::kStarGold);
    }
    auto* tip = ui_build::AddTermText(*panel, "tip", "idt_RateTip",
                                      RectLayout::Anchored({0.5f, 0.5f}, {0, 20}, {720, 130}),
                                      ui_style::kBodySize, ui_style::kInk);
    tip->SetWrap(true);
    clickBtn = ui_build::AddTermButton(*panel, "clickBtn", "idt_Rate",
                                       RectLayout::Anchored({0.5f, 0.5f}, {0, -165}, kButtonSize),
                                       ui_style::kPrimary);
    returnBtn = ui_build::AddTermButton(*panel, "returnBtn", "idt_Later",
                                        RectLayout::Anchored({0.5f, 0.5f}, {0, -330}, kButtonSize),
                                        shell_style::kQuietButton);
    clickBtn->onClick.AddListener([this] { OnClickBtn(); });
    returnBtn->onClick.AddListener([this] { OnReturnBtn(); });
}

void RatePage::OnOpen() {
    // Passing the panel aims the opening animation at it and not at the whole page with its scrim.
    AnimateOpen(m_panel);
}

void RatePage::OnClickBtn() {
    AppManager::GotoMarket();
    // Marks that the button was pressed, whether or not a rating follows, and the save keeps that
    // for later sessions.
    RecordManager::RecordData().RatePageClicked = true;
    RecordManager::Instance().Save();
    UIController::Close(UIPageId::Rate);
}

// Leaves RatePageClicked as it was, so putting the rating off is not recorded.
void RatePage::OnReturnBtn() {
    UIController::Close(UIPageId::Rate);
}

}  // namespace decant
