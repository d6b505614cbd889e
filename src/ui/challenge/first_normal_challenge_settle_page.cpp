/*
 * Builds a small success popup and plays its opening and closing animations. The constructor lays
 * out the panel, wires the close button and leaves the popup shrunk to nothing and transparent,
 * the state from which OnOpen animates it in. It holds no reward or level state, so closing it
 * pays nothing and starts no level.
 */
#include "ui/challenge/first_normal_challenge_settle_page.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "ui/audio_controller.h"
#include "ui/challenge/challenge_widgets.h"
#include "ui/pages/main_page_widgets.h"
#include "ui/ui_build.h"
#include "ui/ui_style.h"

namespace decant {

namespace {

using engine::Color;
using engine::RectLayout;

constexpr engine::Vec2 kPanelSize{860, 640};

}  // namespace

FirstNormalChallengeSettlePage::FirstNormalChallengeSettlePage()
    : UIBasePage(UIPageId::FirstNormalChallengeLevelSettle) {
    // AddPopupPanel fills _trans, which is null until then, so this call must come before anything
    // that uses _trans.
    auto* panel = challenge_widgets::AddPopupPanel(*this, _trans, kPanelSize, {0, 80});
    // The height is taken from the panel size, 640 / 2 - 140 = 180, so the badge keeps its
    // distance from the top edge if the panel is resized.
    auto* halo = level_widgets::AddBadge(*panel, "halo", {0, kPanelSize.y / 2 - 140}, 190,
                                         Color::Hex("#FFF1CC"));
    ui_build::AddGlyph(*halo, "trophy", challenge_widgets::icon::kTrophy, RectLayout::Stretch(),
                       100, Color::Hex("#F5A623"));
    ui_build::AddTermText(*panel, "title", "idt_ChallengeSuccess",
                          RectLayout::Anchored({0.5f, 1}, {0, -310}, {800, 90}),
                          ui_style::kTitleSize - 8, ui_style::kInk);
    closeBtn = challenge_widgets::AddWideButton(
        *panel, "closeBtn", "idt_Close", RectLayout::Anchored({0.5f, 0}, {0, 110}, {480, 140}),
        ui_style::kPrimary);
    closeBtn->onClick.AddListener([this] {
        AudioController::PlaySound(AudioController::Sounds().Click);
        AnimateClose(_trans);
    });
    _trans->SetLocalScale({0, 0});
    SetAlpha(0);
}

void FirstNormalChallengeSettlePage::OnOpen() {
    AnimateOpen(_trans);
}

}  // namespace decant
