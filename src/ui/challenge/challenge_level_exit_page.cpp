/*
 * Runs the confirmation popup as a small state machine: the constructor builds it invisible,
 * OnOpen unlocks and animates it in, and either way out sets m_leaving and shrinks the panel
 * before closing. Confirming does the board, record and page changes at once and leaves
 * NextLevel(true) to the end of the shrink, while cancelling changes nothing but the popup. The
 * two flags in GameController decide which list is opened, so they must still be set when the
 * player confirms.
 */
#include "ui/challenge/challenge_level_exit_page.h"

#include "board/bottles_manager.h"
#include "engine/tween.h"
#include "engine/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "flow/game_controller.h"
#include "record/record_manager.h"
#include "ui/audio_controller.h"
#include "ui/challenge/challenge_widgets.h"
#include "ui/loc_text.h"
#include "ui/pages/guide_controller.h"
#include "ui/pages/main_page_widgets.h"
#include "ui/ui_build.h"
#include "ui/ui_controller.h"
#include "ui/ui_style.h"

namespace decant {

namespace {

using engine::Color;
using engine::RectLayout;
using namespace challenge_widgets;

constexpr engine::Vec2 kPanelSize{880, 760};

}  // namespace

// BuildLayout has to come first, because _trans and the three buttons are null until it fills them
// in.
ChallengeLevelExitPage::ChallengeLevelExitPage() : UIBasePage(UIPageId::ChallengeLevelExit) {
    BuildLayout();
    _trans->SetLocalScale({0, 0});
    SetAlpha(0);
    clickBtn->onClick.AddListener([this] { OnClick(); });
    returnBtn->onClick.AddListener([this] { OnCancel(); });
    cancelBtn->onClick.AddListener([this] { OnCancel(); });
}

void ChallengeLevelExitPage::BuildLayout() {
    auto* panel = challenge_widgets::AddPopupPanel(*this, _trans, kPanelSize, {0, 80});
    auto* halo = level_widgets::AddBadge(*panel, "halo", {0, kPanelSize.y / 2 - 130}, 170,
                                         Color::Hex("#E6EAF2"));
    ui_build::AddGlyph(*halo, "icon", icon::kSignOut, RectLayout::Stretch(), 90,
                       level_widgets::kMenuButton);
    auto* tip = ui_build::AddTermText(*panel, "tip", "idt_ExitChallengeTip",
                                      RectLayout::Anchored({0.5f, 1}, {0, -330}, {760, 150}),
                                      ui_style::kBodySize + 4, ui_style::kInk);
    tip->SetWrap(true);
    returnBtn = AddCloseButton(*panel, "returnBtn", {-70, -70});
    // The two buttons are 370 wide and centred at -200 and 200, so they span -385 to -15 and 15 to
    // 385, a gap of 30.
    cancelBtn = AddWideButton(*panel, "cancelBtn", "idt_Cancel",
                              RectLayout::Anchored({0.5f, 0}, {-200, 110}, {370, 140}),
                              level_widgets::kMenuButton);
    clickBtn =
        AddWideButton(*panel, "clickBtn", "idt_Exit",
                      RectLayout::Anchored({0.5f, 0}, {200, 110}, {370, 140}), ui_style::kPrimary);
}

void ChallengeLevelExitPage::OnOpen() {
    // Without this reset, a page opened again after being dismissed would ignore its buttons.
    m_leaving = false;
    AnimateOpen(_trans, kFadeSeconds, kScaleSeconds);
}

void ChallengeLevelExitPage::OnClick() {
    AudioController::PlayClick();
    if (m_leaving)
        return;
    if (GuideController::HasInstance())
        GuideController::Instance().BottleTapGuideHide();
    UIPageId list;
    if (GameController::enterChallengeLevel()) {
        GameController::SetEnterChallengeLevel(false);
        list = UIPageId::Challenge;
    } else if (GameController::enterNormalChallengeLevel()) {
        GameController::SetEnterNormalChallengeLevel(false);
        list = UIPageId::NormalChallenge;
    } else {
        // Returns before m_leaving is set, so on an ordinary level the cross and the cancel button
        // still work after this press.
        return;
    }
    m_leaving = true;
    if (BottlesManager::HasInstance())
        BottlesManager::Instance().Leave();
    RecordData& record = RecordManager::RecordData();
    // Both indices step back by one before NextLevel(true) runs: a current index of 12 is stored
    // as 11 by then.
    record.SetCurLevelIndex(record.CurLevelIndex() - 1);
    record.MaxCurLevelIndex -= 1;
    UIController::Close(UIPageId::Main);
    UIController::Open(list);
    engine::Tween::ScaleTo(_trans, 0.0f, kScaleSeconds).SetUpdate(true).OnComplete([] {
        UIController::Close(UIPageId::ChallengeLevelExit);
        GameController::NextLevel(true);
    });
}

void ChallengeLevelExitPage::OnCancel() {
    AudioController::PlayClick();
    // Shares the lock with OnClick, so a cancel pressed while the confirmed exit is shrinking
    // cannot start a second tween.
    if (m_leaving)
        return;
    m_leaving = true;
    engine::Tween::ScaleTo(_trans, 0.0f, kScaleSeconds).SetUpdate(true).OnComplete([] {
        UIController::Close(UIPageId::ChallengeLevelExit);
    });
}

}  // namespace decant
