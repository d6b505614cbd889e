/*
 * Shows a horizontal strip of challenge cells and passes the pressed one on to the preview page.
 * The cells are built at the first opening and reused; each opening refreshes them and attaches
 * their click listeners, and Close detaches them again. A press stores its index in GameController
 * before the preview page opens, as that page is given no argument.
 */
#include "ui/challenge/normal_challenge_page.h"

#include "engine/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "flow/game_controller.h"
#include "ui/audio_controller.h"
#include "ui/challenge/challenge_widgets.h"
#include "ui/challenge/normal_challenge_content_field.h"
#include "ui/pages/main_page_widgets.h"
#include "ui/ui_build.h"
#include "ui/ui_controller.h"
#include "ui/ui_style.h"

namespace decant {

namespace {

using engine::Color;
using engine::RectLayout;

constexpr engine::Vec2 kPanelSize{1000, 940};
constexpr engine::Vec2 kViewSize{920, 700};

}  // namespace

NormalChallengePage::NormalChallengePage() : UIBasePage(UIPageId::NormalChallenge) {
    BuildLayout();
    _trans->SetLocalScale({0, 0});
    SetAlpha(0);
    closeBtn->onClick.AddListener([this] { Close(); });
    // As wide as the cells, as tall as the view; anchored at the left edge, so the list starts
    // with the first challenge.
    contentFieldFatherVector2 = {float(normalContentFieldsAmount) * kCellPitch, kViewSize.y};
    // Both anchors have x = 0, so the width comes from sizeDelta alone. Vertically they run from 0
    // to 1, so a sizeDelta of 0 means the full height of the parent.
    RectLayout father;
    father.anchorMin = {0, 0};
    father.anchorMax = {0, 1};
    father.pivot = {0, 0.5f};
    father.sizeDelta = {contentFieldFatherVector2.x, 0};
    contentFieldFather->SetLayout(father);
}

void NormalChallengePage::BuildLayout() {
    auto* panel = challenge_widgets::AddPopupPanel(*this, _trans, kPanelSize, {0, 80});
    auto* header = panel->AddChild<engine::Image>("header");
    header->SetLayout(RectLayout::Anchored({0.5f, 1}, {0, -80}, {kPanelSize.x, 160}));
    header->SetColor(level_widgets::kNormalChallengeButton);
    header->SetCornerRadius(ui_style::kPanelCorner);
    // The header is only a backdrop and must not catch presses.
    header->SetRaycastTarget(false);
    ui_build::AddGlyph(*header, "icon", challenge_widgets::icon::kTrophy,
                       RectLayout::Anchored({0, 0.5f}, {90, 0}, {90, 90}), 60);
    ui_build::AddTermText(*header, "title", "idt_NormalChallenge",
                          RectLayout::Stretch(150, 0, 150, 0), ui_style::kTitleSize - 8,
                          Color::White());
    closeBtn = challenge_widgets::AddCloseButton(*panel, "closeBtn", {-80, -80});

    scrollView = panel->AddChild<engine::ScrollView>("scrollView");
    // The view's centre is 30 + 700 / 2 = 380 above the panel's foot, so it covers 30 to 730. The
    // header starts at 940 - 160 = 780, which leaves 50 between them.
    scrollView->SetLayout(RectLayout::Anchored({0.5f, 0}, {0, 30 + kViewSize.y / 2}, kViewSize));
    scrollView->SetHorizontal(true);
    scrollView->SetVertical(false);
    // The scroll view makes this widget itself; it is renamed so that the widget path to the cells
    // has the expected name.
    contentFieldFather = scrollView->content();
    contentFieldFather->SetName("contentFieldFather");
}

void NormalChallengePage::OnOpen() {
    // Cells are created once per run; a fresh page with a flag left over builds them too.
    GameController& flow = GameController::Instance();
    if (!flow.isNormalChallengePageInit() || normalContentFields.empty()) {
        InitItems();
        flow.SetIsNormalChallengePageInit(true);
    }
    AnimateOpen(_trans);
    UpdateItems();
}

// Appends without clearing, so it must run once per page: a second run would add another full set
// of cells over the first.
void NormalChallengePage::InitItems() {
    for (int i = 0; i < normalContentFieldsAmount; ++i) {
        auto* cell = contentFieldFather->AddChild<NormalChallengeContentField>(i);
        // Each cell is centred in its slot: cell 0 at 100, cell 8 at 1700. A width of 188 in a
        // pitch of 200 leaves 12 between neighbours.
        cell->SetLayout(RectLayout::Anchored({0, 0.5f}, {kCellPitch * (float(i) + 0.5f), 0},
                                             NormalChallengeContentField::kSize));
        cell->InitItem(i);
        normalContentFields.push_back(cell);
    }
}

// Runs at every opening, since a challenge may have been unlocked or paid since the last one, and
// since Close took the click listeners away.
void NormalChallengePage::UpdateItems() {
    for (size_t i = 0; i < normalContentFields.size(); ++i)
        normalContentFields[i]->UpdateItem(int(i),
                                           [this](int index) { OnContentButtonClick(index); });
}

// Each cell keeps the handle of its own listener, so an empty function is enough here.
void NormalChallengePage::RemoveListeners() {
    for (size_t i = 0; i < normalContentFields.size(); ++i)
        normalContentFields[i]->ReMoveListener(int(i), {});
}

void NormalChallengePage::OnContentButtonClick(int index) {
    AudioController::PlayClick();
    // The index must be stored before the preview opens, because the preview works on the selected
    // challenge.
    GameController::SetCurNormalChallengeLevelIndex(index);
    Close();
    UIController::Open(UIPageId::FirstNormalChallenge);
}

// The listeners go before the shrinking starts, so a cell pressed during the animation cannot
// select another challenge. The completion callback captures nothing and closes by page id, so it
// does not depend on this object.
void NormalChallengePage::Close() {
    RemoveListeners();
    AudioController::PlayClick();
    engine::Tween::ScaleTo(_trans, 0.0f, kScaleSeconds).SetUpdate(true).OnComplete([] {
        UIController::Close(UIPageId::NormalChallenge);
    });
}

}  // namespace decant
