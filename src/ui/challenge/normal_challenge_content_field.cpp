/*
 * Draws one challenge cell and switches it between a locked, an open and a paid look. The
 * constructor builds the widgets once, with the lock, the pass mark and the forbidden face hidden.
 * InitItem then fills in the level number and picture, and UpdateItem, run again at each opening,
 * re-reads the lock and the paid record. The button and its forbidden face share one rectangle,
 * and SetButtonAllowed shows exactly one of them. The click listener is kept by its handle, so it
 * can be replaced or dropped without piling up.
 */
#include "ui/challenge/normal_challenge_content_field.h"

#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "flow/game_controller.h"
#include "record/record_manager.h"
#include "ui/challenge/challenge_rules.h"
#include "ui/challenge/challenge_widgets.h"
#include "ui/loc.h"
#include "ui/loc_text.h"
#include "ui/pages/main_page_widgets.h"
#include "ui/ui_style.h"

namespace decant {

namespace {

using engine::Color;
using engine::RectLayout;
using namespace challenge_widgets;

constexpr engine::Vec2 kPreviewSize{168, 420};
constexpr float kLockedLevelTextX = 18;  // clear of the lock on the left
constexpr float kButtonTextSize = 27;

// Worked out afresh on every call from the player's current level, so a cell that was locked when
// InitItem ran can be open by a later UpdateItem.
bool Locked(int index) {
    return challenge_rules::IsNormalChallengeLocked(
        index, GameController::CurLevelIndex(),
        GameController::LevelDatabase().normalChallengeUnlockLevel);
}

}  // namespace

NormalChallengeContentField::NormalChallengeContentField(int index)
    : engine::Widget(std::to_string(index)) {
    auto* card = AddChild<engine::Image>("card");
    card->SetLayout(RectLayout::Stretch());
    card->SetColor(kCell);
    card->SetCornerRadius(28);
    card->SetRaycastTarget(false);
    lockedBgImg = AddChild<engine::Image>("lockedBgImg");
    lockedBgImg->SetLayout(RectLayout::Stretch());
    lockedBgImg->SetColor(kLockedCell);
    lockedBgImg->SetCornerRadius(28);
    lockedBgImg->SetRaycastTarget(false);
    lockedBgImg->SetActive(false);

    levelText = AddInkText(*this, "levelText",
                           RectLayout::Anchored({0.5f, 1}, {0, -45}, {kSize.x - 16, 60}), 34);
    previewImg = AddChild<LevelPreview>("previewImg", kPreviewSize);
    // The picture's centre lies 90 + 420 / 2 = 300 below the top, so it covers 90 to 510 of the
    // cell's 640. The button, centred 60 above the bottom and 96 tall, covers 532 to 628. The lock
    // and the pass mark share the picture's centre.
    previewImg->SetLayout(
        RectLayout::Anchored({0.5f, 1}, {0, -90 - kPreviewSize.y / 2}, kPreviewSize));
    lockImg = AddIconDisc(*this, "lockImg", icon::kLock,
                          RectLayout::Anchored({0.5f, 1}, {0, -90 - kPreviewSize.y / 2}, {90, 90}),
                          kBadgeDark);
    lockImg->SetActive(false);
    pass = AddIconDisc(*this, "pass", icon::kCheck,
                       RectLayout::Anchored({0.5f, 1}, {0, -90 - kPreviewSize.y / 2}, {100, 100}),
                       kClaimed);
    pass->SetActive(false);

    const RectLayout button = RectLayout::Anchored({0.5f, 0}, {0, 60}, {kSize.x - 16, 96});
    btnChallenge = AddWideButton(*this, "btnChallenge", "idt_challenage_challenage", button,
                                 ui_style::kPrimary);
    // Relies on AddWideButton making the label its first child. The cast is unchecked, so another
    // child in that place would be used as a LocText.
    btnChallengeText = static_cast<LocText*>(btnChallenge->child(0));
    // Two short lines fit where one long label would not ("Not unlocked yet").
    btnChallengeText->SetFontSize(kButtonTextSize);
    btnChallengeText->SetWrap(true);
    // Drawn instead of the button while it is forbidden; it takes the press so nothing happens.
    btnForbidImg = AddChild<engine::Image>("btnForbidImg");
    btnForbidImg->SetLayout(button);
    btnForbidImg->SetColor(ui_style::kDisabled);
    btnForbidImg->SetCornerRadius(ui_style::kButtonCorner);
    btnForbidImg->SetActive(false);
    auto* forbidText = btnForbidImg->AddChild<LocText>("text", "idt_Lock");
    forbidText->SetLayout(RectLayout::Stretch());
    forbidText->SetFontSize(kButtonTextSize);
    forbidText->SetWrap(true);
    btnChallengeText->SetColor(Color::White());
}

// Copies the button's current term to the forbidden face, so callers set btnChallengeText's term
// first; set afterwards, it would leave the old words on that face.
void NormalChallengeContentField::SetButtonAllowed(bool allowed) {
    btnForbidImg->SetActive(!allowed);
    btnChallenge->SetActive(allowed);
    // The forbidden face says what the button would.
    if (auto* text = dynamic_cast<LocText*>(btnForbidImg->child(0)))
        text->SetTerm(btnChallengeText->term());
}

void NormalChallengeContentField::InitItem(int index) {
    const PuzzleDatabase& database = GameController::LevelDatabase();
    const auto& unlock = database.normalChallengeUnlockLevel;
    if (index >= 0 && index < int(unlock.size())) {
        levelText->SetText(Loc::Term("idt_gameplay_level") + std::to_string(unlock[size_t(index)]));
    } else {
        // An index outside the unlock table leaves the label blank and logs an error, and the rest
        // of the cell is still filled in.
        engine::Log::Error("NormalChallengePage: normalChallengeUnlockLevel has no entry " +
                           std::to_string(index));
        levelText->SetText("");
    }
    // The picture list has its own length, so the index is checked again; outside it, Show gets an
    // empty picture name.
    const std::string picture = index >= 0 && index < int(database.previewImage.size())
                                    ? database.previewImage[size_t(index)]
                                    : std::string();
    previewImg->Show(picture, database.GetNormalChallengeLevel(index));
    if (Locked(index)) {
        btnChallengeText->SetTerm("idt_Lock");
        lockedBgImg->SetActive(true);
        SetButtonAllowed(false);
    } else {
        btnChallengeText->SetTerm("idt_challenage_challenage");
        lockedBgImg->SetActive(false);
        SetButtonAllowed(true);
    }
    levelText->SetColor(lockedBgImg->activeSelf() ? Color::White() : kLevelLabel);
    if (lockedBgImg->activeSelf())
        levelText->SetAnchoredPosition({kLockedLevelTextX, levelText->anchoredPosition().y});
}

void NormalChallengeContentField::UpdateItem(int index,
                                             const std::function<void(int)>& onContentClick) {
    if (Locked(index)) {
        lockImg->SetActive(true);
        btnChallengeText->SetTerm("idt_NowIsLocked");
        SetButtonAllowed(false);
    } else {
        btnChallengeText->SetTerm("idt_challenage_challenage");
        // A paid challenge keeps its button visible but not pressable. Payment is final here: the
        // pass mark is switched on and this class never switches it off again.
        const bool paid = RecordManager::RecordData().IsRewardGot(index);
        btnChallenge->SetInteractable(!paid);
        if (paid)
            pass->SetActive(true);
        lockImg->SetActive(false);
        SetButtonAllowed(true);
        // Undoes the sideways shift and white colour that InitItem gives the label of a cell that
        // was locked at the time.
        levelText->SetAnchoredPosition({0, levelText->anchoredPosition().y});
        levelText->SetColor(kLevelLabel);
    }
    // The previous listener goes first; without this, two updates in a row would leave two
    // listeners, and one press would run both.
    ReMoveListener(index, onContentClick);
    // The index is captured by value, so each button reports its own cell. An empty callback is
    // accepted and the press then does nothing.
    m_listener = btnChallenge->onClick.AddListener([onContentClick, index] {
        if (onContentClick)
            onContentClick(index);
    });
}

// The stored handle alone picks the listener, so both arguments are ignored. Zeroing it makes a
// repeated call harmless.
void NormalChallengeContentField::ReMoveListener(int, const std::function<void(int)>&) {
    if (m_listener)
        btnChallenge->onClick.RemoveListener(m_listener);
    m_listener = 0;
}

}  // namespace decant
