/*
 * Offers the ways on after a lost challenge, choosing the retry button by the kind of challenge on
 * each opening. Every button handler takes the m_leaving lock and ends in Leave, which shrinks the
 * panel, closes the page and only then runs the handler's last step. A sign-in retry and giving up
 * leave the board straight away, whereas the advert retry keeps it and raises the retry allowance
 * in GameController. The page reads the level and the challenge flags from GameController and the
 * counters from the saved record.
 */
#include "ui/challenge/challenge_level_failed_page.h"

#include "board/bottles_manager.h"
#include "engine/tween.h"
#include "engine/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "flow/game_controller.h"
#include "platform/ads/ads_define.h"
#include "platform/ads/ads_manager.h"
#include "puzzle/level_data.h"
#include "record/record_manager.h"
#include "ui/audio_controller.h"
#include "ui/challenge/challenge_widgets.h"
#include "ui/loc_text.h"
#include "ui/pages/main_page.h"
#include "ui/pages/main_page_widgets.h"
#include "ui/ui_build.h"
#include "ui/ui_controller.h"
#include "ui/ui_style.h"

namespace decant {

namespace {

using engine::Color;
using engine::RectLayout;
using namespace challenge_widgets;

constexpr engine::Vec2 kPanelSize{880, 900};
// The buttons' centres above the panel's foot: the lower one keeps a margin of 60 from it.
constexpr float kGiveUpY = 125;
// The retry button is 150 high, so it spans 220 to 370 above the foot; the lower one, 130 high,
// ends at 190, which leaves 30 between them.
constexpr float kRetryY = 295;

}  // namespace

ChallengeLevelFailedPage::ChallengeLevelFailedPage() : UIBasePage(UIPageId::ChallengeLevelFailed) {
    BuildLayout();
    _trans->SetLocalScale({0, 0});
    SetAlpha(0);
    clickBtn->onClick.AddListener([this] { OnClick(); });
    signInRetryBtn->onClick.AddListener([this] { OnSignInRetry(); });
    challengeRetryBtn->onClick.AddListener([this] { OnChallengeRetry(); });
    // Must follow BuildLayout: ButtonClick takes its looks from the button's children, which have
    // to exist by then.
    challengeRetryButtonClick = ButtonClick(*challengeRetryBtn);
}

void ChallengeLevelFailedPage::BuildLayout() {
    auto* panel = challenge_widgets::AddPopupPanel(*this, _trans, kPanelSize, {0, 80});
    auto* halo = level_widgets::AddBadge(*panel, "halo", {0, kPanelSize.y / 2 - 140}, 190,
                                         Color::Hex("#FFE3E0"));
    ui_build::AddGlyph(*halo, "icon", icon::kFrown, RectLayout::Stretch(), 110, kFailed);
    ui_build::AddTermText(*panel, "title", "idt_ChallengeFailed",
                          RectLayout::Anchored({0.5f, 1}, {0, -300}, {820, 90}),
                          ui_style::kTitleSize - 8, ui_style::kInk);
    // The term given here is only a starting value; OnOpen sets it again from the level's
    // restriction.
    reasonText = ui_build::AddTermText(*panel, "reasonText", "idt_OutOfMoves",
                                       RectLayout::Anchored({0.5f, 1}, {0, -390}, {820, 60}),
                                       ui_style::kBodySize, ui_style::kInk.WithAlpha(0.7f));

    // Both retry buttons share this rectangle, so exactly one may be active at a time; OnOpen sees
    // to that.
    const RectLayout retry = RectLayout::Anchored({0.5f, 0}, {0, kRetryY}, {600, 150});
    signInRetryBtn =
        AddWideButton(*panel, "signInRetryBtn", "idt_Retry", retry, ui_style::kPrimary);
    // Label and film in one child, so the button's looks are its own.
    challengeRetryBtn = panel->AddChild<engine::Button>("challengeRetryBtn");
    challengeRetryBtn->SetLayout(retry);
    challengeRetryBtn->SetColor(ui_style::kAdvert);
    challengeRetryBtn->SetGradient(Color::Hex("#E08E00"), ui_style::kAdvert);
    challengeRetryBtn->SetCornerRadius(ui_style::kButtonCorner);
    auto* content = challengeRetryBtn->AddChild<engine::Widget>("content");
    content->SetLayout(RectLayout::Stretch());
    ui_build::AddGlyph(*content, "film", icon::kFilm,
                       RectLayout::Anchored({0, 0.5f}, {70, 0}, {60, 60}), 40);
    ui_build::AddTermText(*content, "label", "idt_Continue", RectLayout::Stretch(110, 0, 30, 0),
                          ui_style::kButtonLabelSize, Color::White());
    clickBtn = AddWideButton(*panel, "clickBtn", "idt_GiveUp",
                             RectLayout::Anchored({0.5f, 0}, {0, kGiveUpY}, {600, 130}),
                             level_widgets::kMenuButton);
}

void ChallengeLevelFailedPage::OnOpen() {
    m_leaving = false;
    AudioController::PlaySound(AudioController::Sounds().Fail);
    AnimateOpen(_trans, kFadeSeconds, kScaleInSeconds);

    const LevelData* level = GameController::LevelData();
    // A missing level falls back to the out-of-moves text, as does any restriction other than
    // time.
    reasonText->SetTerm(level && level->restrictType == RestrictType::Time ? "idt_TimeUp"
                                                                           : "idt_OutOfMoves");
    const bool signIn = GameController::enterChallengeLevel();
    signInRetryBtn->SetActive(signIn);
    challengeRetryBtn->SetActive(!signIn);
    if (!signIn) {
        // Readiness is sampled once per opening; an advert that becomes ready while the page is up
        // does not change the button's look.
        if (AdsManager::IsRewardVideoReady())
            challengeRetryButtonClick.BtnActive();
        else
            challengeRetryButtonClick.BtnForbid();
    }
}

// Only starts the tween and returns, so code after a call to Leave runs before `then`. The page is
// closed first, which lets `then` start a level without this popup on top; an empty `then` is
// skipped.
void ChallengeLevelFailedPage::Leave(std::function<void()> then) {
    engine::Tween::ScaleTo(_trans, 0.0f, kScaleOutSeconds)
        .SetUpdate(true)
        .OnComplete([then = std::move(then)] {
            UIController::Close(UIPageId::ChallengeLevelFailed);
            if (then)
                then();
        });
}

void ChallengeLevelFailedPage::OnSignInRetry() {
    AudioController::PlayClick();
    if (m_leaving)
        return;
    m_leaving = true;
    if (BottlesManager::HasInstance())
        BottlesManager::Instance().Leave();
    // The board is left at once, but the restart waits for the shrink. GETRewardTimes is read at
    // that later moment and serves as the index of the challenge to start.
    Leave([] { GameController::Instance().StartChallengeLevel(Record().GETRewardTimes); });
}

void ChallengeLevelFailedPage::OnChallengeRetry() {
    AudioController::PlayClick();
    // The lock is only tested here and taken in the advert's callback, so an advert that never
    // calls back leaves the other buttons usable. The callback tests it again, because the player
    // may have given up in the meantime; then nothing is granted or counted.
    if (m_leaving)
        return;
    AdsManager::ShowRewardVideo(AdsDefine::RewardChallengeRetry, [this] {
        if (m_leaving)
            return;
        m_leaving = true;
        Leave([] {
            const LevelData* level = GameController::LevelData();
            if (!level)
                return;
            if (level->restrictType == RestrictType::Steps) {
                // The allowance adds up over retries: for a level of 20 steps, retrySteps goes
                // from 0 to 20 after the first advert and to 40 after the second. The board is not
                // left, so play goes on from the same position.
                GameController::SetRetrySteps(GameController::retrySteps() + level->steps);
                MainPage::UpdateChallengeSteps();
            } else if (level->restrictType == RestrictType::Time) {
                GameController::SetRetryTime(GameController::retryTime() + float(level->time));
            }
        });
        // Runs while the panel is still shrinking, so the advert is counted and saved before the
        // extra steps or time are granted.
        Record().totalADNum += 1;
        RecordManager::Instance().Save();
    });
}

void ChallengeLevelFailedPage::OnClick() {
    AudioController::PlayClick();
    if (m_leaving)
        return;
    m_leaving = true;
    if (BottlesManager::HasInstance())
        BottlesManager::Instance().Leave();
    RecordData& record = Record();
    // The same step back as on the exit page: 12 becomes 11 before NextLevel(true) is called.
    record.SetCurLevelIndex(record.CurLevelIndex() - 1);
    record.MaxCurLevelIndex -= 1;
    UIController::Close(UIPageId::Main);
    Leave([] {
        // Both flags are cleared because this page serves both kinds of challenge, and they are
        // cleared before NextLevel(true) so that it starts with neither set.
        GameController::SetEnterChallengeLevel(false);
        GameController::SetEnterNormalChallengeLevel(false);
        GameController::NextLevel(true);
    });
}

}  // namespace decant
