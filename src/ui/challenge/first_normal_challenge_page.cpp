/*
 * Previews the current normal challenge and starts it, either directly or after a reward video.
 * The constructor builds the hidden page and connects its buttons; OnOpen then fills in the
 * preview and description and chooses which start button is shown and how it looks. Each start
 * path ends in EnterLevel, while Close leaves without starting. The page keeps no challenge index
 * of its own: it asks GameController whenever it needs one, and the watched flags live in the
 * player record.
 */
#include "ui/challenge/first_normal_challenge_page.h"

#include "board/game_events.h"
#include "engine/log.h"
#include "engine/messenger.h"
#include "engine/tween.h"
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
#include "ui/pages/main_page_widgets.h"
#include "ui/ui_build.h"
#include "ui/ui_controller.h"
#include "ui/ui_style.h"

namespace decant {

namespace {

using engine::Color;
using engine::RectLayout;
using namespace challenge_widgets;

constexpr engine::Vec2 kPanelSize{900, 1300};
constexpr engine::Vec2 kPreviewSize{700, 700};

const char* BoolText(bool value) {
    return value ? "True" : "False";
}

}  // namespace

// BuildLayout has to come first, since it sets the pointers used by everything after it. The page
// starts at scale zero and fully transparent, and OnOpen runs the opening animation.
FirstNormalChallengePage::FirstNormalChallengePage() : UIBasePage(UIPageId::FirstNormalChallenge) {
    BuildLayout();
    _trans->SetLocalScale({0, 0});
    SetAlpha(0);
    closeBtn->onClick.AddListener([this] { Close(); });
    confirmBtn->onClick.AddListener([this] { OnClick(); });
    firstLevelConfirmBtn->onClick.AddListener([this] { OnFirstClick(); });
    confirmButtonClick = ButtonClick(*confirmBtn);
}

void FirstNormalChallengePage::BuildLayout() {
    auto* panel = challenge_widgets::AddPopupPanel(*this, _trans, kPanelSize, {0, 80});
    ui_build::AddTermText(*panel, "title", "idt_NormalChallenge",
                          RectLayout::Anchored({0.5f, 1}, {0, -90}, {700, 100}),
                          ui_style::kTitleSize - 8, ui_style::kInk);
    closeBtn = AddCloseButton(*panel, "closeBtn", {-80, -80});
    previewImg = panel->AddChild<LevelPreview>("previewImg", kPreviewSize);
    // The offset is -180 - 350 = -530 from the panel's top edge, which leaves 180 above the
    // picture for the title and the close button.
    previewImg->SetLayout(
        RectLayout::Anchored({0.5f, 1}, {0, -180 - kPreviewSize.y / 2}, kPreviewSize));
    previewText = ui_build::AddTermText(*panel, "previewText", "idt_Numberofsteps",
                                        RectLayout::Anchored({0.5f, 0}, {0, 330}, {820, 70}),
                                        ui_style::kBodySize + 6, ui_style::kInk);

    // Both start buttons share this place, which works because OnOpen activates exactly one of
    // them.
    const RectLayout button = RectLayout::Anchored({0.5f, 0}, {0, 150}, {600, 150});
    // Its content object holds the label (child 0) and the advert icon (child 1); the button has
    // no other child, so its looks are its own.
    confirmBtn = panel->AddChild<engine::Button>("confirmBtn");
    confirmBtn->SetLayout(button);
    confirmBtn->SetColor(ui_style::kAdvert);
    confirmBtn->SetGradient(Color::Hex("#E08E00"), ui_style::kAdvert);
    confirmBtn->SetCornerRadius(ui_style::kButtonCorner);
    auto* content = confirmBtn->AddChild<engine::Widget>("content");
    content->SetLayout(RectLayout::Stretch());
    ui_build::AddTermText(*content, "label", "idt_challenage_challenage",
                          RectLayout::Anchored({0.5f, 0.5f}, kLabelWithAdvert, {400, 110}),
                          ui_style::kButtonLabelSize, Color::White());
    ui_build::AddGlyph(*content, "adIcon", icon::kFilm,
                       RectLayout::Anchored({0.5f, 0.5f}, {-160, 7}, {70, 70}), 46);
    firstLevelConfirmBtn = AddWideButton(*panel, "firstLevelConfirmBtn",
                                         "idt_challenage_challenage", button, ui_style::kPrimary);
}

// Finds the label by child position and casts without a check, so the order in which BuildLayout
// adds the children must stay as it is. ConfirmAdIcon depends on it in the same way.
engine::Widget* FirstNormalChallengePage::ConfirmLabel() const {
    return static_cast<engine::Widget*>(confirmBtn->child(0)->child(0));
}

engine::Widget* FirstNormalChallengePage::ConfirmAdIcon() const {
    return static_cast<engine::Widget*>(confirmBtn->child(0)->child(1));
}

// Tells whether the record has an entry for this index, not whether the advert was watched. Call
// it before indexing the list; a missing entry leaves an error line.
bool FirstNormalChallengePage::HasAdFlag(int index) const {
    const auto& flags = Record().normalChallengeAdWatched;
    if (index >= 0 && index < int(flags.size()))
        return true;
    engine::Log::Error("FirstNormalChallengePage: normalChallengeAdWatched has no entry " +
                       std::to_string(index));
    return false;
}

void FirstNormalChallengePage::OnOpen() {
    AnimateOpen(_trans);
    const int i = GameController::CurNormalChallengeLevelIndex();
    const PuzzleDatabase& database = GameController::LevelDatabase();
    // An index outside the list gives an empty picture name; the miniature is still drawn if the
    // level exists.
    const std::string picture = i >= 0 && i < int(database.previewDetailImage.size())
                                    ? database.previewDetailImage[size_t(i)]
                                    : std::string();
    previewImg->Show(picture, database.GetNormalChallengeLevel(i));
    SetPreviewText();
    // The order matters: HasAdFlag guards the indexing, and a missing entry counts as not watched.
    const bool watched = HasAdFlag(i) && Record().normalChallengeAdWatched[size_t(i)];
    engine::Log::Info(std::to_string(i) + " " + BoolText(watched));
    if (watched) {
        confirmButtonClick.BtnActive();
        ConfirmLabel()->SetAnchoredPosition(kLabelAlone);
        ConfirmAdIcon()->SetActive(false);
    } else {
        // Both branches set the label position and the icon, because the same widgets may still
        // hold the state of an earlier opening.
        ConfirmLabel()->SetAnchoredPosition(kLabelWithAdvert);
        ConfirmAdIcon()->SetActive(true);
        // Readiness is read only here, at opening, so the button's look does not follow a video
        // that becomes ready later.
        if (AdsManager::IsRewardVideoReady())
            confirmButtonClick.BtnActive();
        else
            confirmButtonClick.BtnForbid();
    }
    // Challenge 0 gets the button without an advert; every other index gets the confirm button
    // prepared above, which stays hidden for 0.
    firstLevelConfirmBtn->SetActive(i == 0);
    confirmBtn->SetActive(i != 0);
}

// Picks the line by the level's restriction. Visibility is set on each call, so a line hidden for
// a missing level returns once a level is found.
void FirstNormalChallengePage::SetPreviewText() {
    const LevelData* level = GameController::LevelDatabase().GetNormalChallengeLevel(
        GameController::CurNormalChallengeLevelIndex());
    // A challenge without a limit still gets a line: an empty term would leave the panel's
    // description blank.
    previewText->SetActive(level != nullptr);
    if (!level)
        return;
    switch (level->restrictType) {
        case RestrictType::Time:
            previewText->SetTerm("idt_Timelimitedchallenge");
            break;
        case RestrictType::Steps:
            previewText->SetTerm("idt_Numberofsteps");
            break;
        case RestrictType::Bottles:
            previewText->SetTerm("idt_Bottlechallenge");
            break;
        case RestrictType::None:
            previewText->SetTerm("idt_Nolimitchallenge");
            break;
    }
}

// Goes straight in when the flag for this challenge is set, otherwise through a reward video.
void FirstNormalChallengePage::OnClick() {
    AudioController::PlayClick();
    const int i = GameController::CurNormalChallengeLevelIndex();
    if (HasAdFlag(i) && Record().normalChallengeAdWatched[size_t(i)]) {
        EnterLevel();
        return;
    }
    // The index is captured by value, so the flag is set for the challenge the video was requested
    // for, even if the current index has changed by then.
    AdsManager::ShowRewardVideo(AdsDefine::RewardNormalChallenge, [this, i] {
        RecordData& record = Record();
        record.totalADNum += 1;
        EnterLevel();
        if (HasAdFlag(i))
            record.normalChallengeAdWatched[size_t(i)] = true;
        // Saving last puts the advert count and the flag into the same write; without a flag
        // entry, the count is still saved.
        RecordManager::Instance().Save();
    });
}

// Serves challenge 0 only: no video is requested, and neither the flag nor the advert count
// changes.
void FirstNormalChallengePage::OnFirstClick() {
    AudioController::PlayClick();
    EnterLevel();
}

// Starts the level before telling listeners, so they run after StartNormalChallengeLevel has been
// called. The page then closes at once, without the shrinking that Close plays.
void FirstNormalChallengePage::EnterLevel() {
    GameController::Instance().StartNormalChallengeLevel(
        GameController::CurNormalChallengeLevelIndex());
    engine::Messenger::Broadcast(events::OnEnterChallengeLevel, true);
    UIController::Close(UIPageId::FirstNormalChallenge);
}

void FirstNormalChallengePage::Close() {
    AudioController::PlayClick();
    // The page is closed only when the shrinking has finished; closing it right away would cut the
    // animation off. The callback captures nothing, so it does not depend on this object.
    engine::Tween::ScaleTo(_trans, 0.0f, kScaleSeconds).SetUpdate(true).OnComplete([] {
        UIController::Close(UIPageId::FirstNormalChallenge);
    });
}

}  // namespace decant
