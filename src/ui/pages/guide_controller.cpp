#include "ui/pages/guide_controller.h"

#include <algorithm>
#include <optional>

#include "board/game_events.h"

#include "board/bottles_manager.h"
#include "board/camera_controller.h"
#include "board/game_content.h"
#include "engine/camera.h"
#include "engine/tween_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "flow/game_controller.h"
#include "puzzle/level_data.h"
#include "record/record_manager.h"
#include "record/time_controller.h"
#include "ui/loc_text.h"
#include "ui/pages/main_page_widgets.h"
#include "ui/ui_build.h"
#include "ui/ui_style.h"

namespace decant {

namespace {

using engine::RectLayout;

// The database's bottle size is in sprite pixels at this many pixels per world unit.
constexpr float kSpritePixelsPerUnit = 100;
constexpr float kTextPulseScale = 1.2f;
constexpr float kTextPulseHalfCycle = 1.0f;
constexpr float kHandPulseScale = 1.4f;
constexpr float kHandPulseHalfCycle = 0.6f;
constexpr float kHandSize = 150;
// Wide enough for two lines of the longest hint, narrow enough that the pulse (1.2) keeps it on
// a 9:16 screen.
constexpr float kHintWidth = 840;
constexpr float kHintHeight = 150;
constexpr float kHintFontSize = 42;
// Heights above the middle of the screen, where the camera centres the board (a taller phone
// adds its room above and below): the first-level text and the hints sit above a one-row board,
// the "no more bottles" text between the rows of a full two-row board.
constexpr float kUpperTextY = 410;
constexpr float kBetweenRowsTextY = 40;
// Under the board's lowest bottle, above the help buttons: two smaller lines with a gentler
// pulse, so neither touches the bottles or the buttons. The gap is in world units.
constexpr float kBelowBoardGap = 0.12f;
// Above the board across a wide window: clear of a selected bottle's lift, in world units.
constexpr float kAboveBoardGap = 0.3f;
constexpr float kBelowBoardHeight = 96;
constexpr float kBelowBoardFontSize = 36;
constexpr float kBelowBoardPulseScale = 1.06f;

engine::Tween Pulse(engine::Node* node, float scale, float halfCycle) {
    return engine::Tween::ScaleTo(node, scale, halfCycle)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetUpdate(true)
        .SetAmbient()
        .Pause();
}

LocText* AddGuideText(engine::Node& parent, const char* name, const char* term, float y) {
    auto* text = parent.AddChild<LocText>(name, term);
    text->SetLayout(RectLayout::Anchored({0.5f, 0.5f}, {0, y}, {kHintWidth, kHintHeight}));
    text->SetFontSize(kHintFontSize);
    text->SetWrap(true);
    text->SetColor(engine::Color::White());
    text->SetShadow(ui_style::kTextShadow.WithAlpha(0.75f), 4);
    text->SetActive(false);
    return text;
}

// Half the height of the bottle picture as drawn: the hand points at the bottle's foot.
float BottleHalfHeight(const BottleController& bottle) {
    const float spriteHeight = GameContent::LevelDatabase().BottleSize.y / kSpritePixelsPerUnit;
    return spriteHeight * bottle.lossyScale().y / 2;
}

// The first two bottles of the board, or null when it holds fewer (the start page is still up).
const std::vector<BottleController*>* FirstTwoBottles() {
    if (!BottlesManager::HasInstance())
        return nullptr;
    const auto& bottles = BottlesManager::bottleControllers();
    return bottles.size() >= 2 ? &bottles : nullptr;
}

// The first ordinary level (by index) that `has` holds for; -1 when none.
int FirstOrdinaryLevel(bool (*has)(const LevelData&)) {
    const auto& levels = GameController::LevelDatabase().LevelData;
    for (size_t i = 0; i < levels.size(); ++i) {
        if (has(levels[i]))
            return int(i);
    }
    return -1;
}

bool HasLockBottle(const LevelData& level) {
    for (const BottleData& bottle : level.BottleData) {
        if (bottle.bottleType == BottleType::Lock)
            return true;
    }
    return false;
}

bool IsFirstNormalChallenge() {
    return GameController::enterNormalChallengeLevel() &&
           GameController::CurNormalChallengeLevelIndex() == 0 &&
           !RecordManager::RecordData().IsRewardGot(0);
}

// The introduction the level on the board calls for, or null.
const char* LevelIntroTerm() {
    if (IsFirstNormalChallenge())
        return "idt_TapGuide";
    if (GameController::enterChallengeLevel() || GameController::enterNormalChallengeLevel())
        return nullptr;
    const int index = GameController::LevelIndexOnBoard();
    if (index == FirstOrdinaryLevel(HasLockBottle))
        return "idt_LockTip";
    if (index == FirstOrdinaryLevel([](const LevelData& l) { return l.playType == PlayType::Tap; }))
        return "idt_TapGuide";
    return nullptr;
}

}  // namespace

GuideController::GuideController() {
    m_timers = AddChild("timedSteps");
    BuildParts();
    firstTextAnim = Pulse(firstLevelGuide, kTextPulseScale, kTextPulseHalfCycle);
    textAnim = Pulse(guideText, kTextPulseScale, kTextPulseHalfCycle);
    challengetTxtAnim = Pulse(normalChallengeGudie, kTextPulseScale, kTextPulseHalfCycle);
    m_belowBoardPulse = Pulse(normalChallengeGudie, kBelowBoardPulseScale, kTextPulseHalfCycle);
    handAnim = Pulse(hand1, kHandPulseScale, kHandPulseHalfCycle);
    TimeController::StartGame();
}

GuideController::~GuideController() {
    if (m_listening)
        engine::Messenger::RemoveListener(events::OnFirstGuideUpdate, m_listener);
}

void GuideController::BuildParts() {
    firstLevelGuide = AddGuideText(*this, "firstLevelGuide", "idt_TapBottleGuide", kUpperTextY);
    guideText = AddGuideText(*this, "guideText", "idt_tip1", kUpperTextY);
    normalChallengeGudie =
        AddGuideText(*this, "normalChallengeGudie", "idt_BottleAmountReachMax", kBetweenRowsTextY);
    // Anchored at the bottom-left corner, so its position is the canvas point under the hand.
    hand1 = ui_build::AddGlyph(*this, "hand1", level_widgets::icon::kHandPointer,
                               RectLayout::Anchored({0, 0}, {}, {kHandSize, kHandSize}, {0.42f, 1}),
                               kHandSize * 0.8f);
    hand1->SetShadow(ui_style::kTextShadow.WithAlpha(0.6f), 5);
    hand1->SetActive(false);
}

void GuideController::OnEnable() {
    if (!m_listening) {
        m_listener = engine::Messenger::AddListener(
            events::OnFirstGuideUpdate, [this](int index) { FirstGuideTextUpdate(index); });
        m_listening = true;
    }
    guideText->SetActive(false);
    m_handPlaced = false;
    FirstLevelGuide();
}

void GuideController::OnDisable() {
    if (m_listening) {
        engine::Messenger::RemoveListener(events::OnFirstGuideUpdate, m_listener);
        m_listening = false;
    }
    engine::TweenManager::Kill(Timers());
}

void GuideController::Update() {
    FollowHand();
    PlaceUpperTexts();
    if (m_textBelowBoard && normalChallengeGudie->activeSelf())
        PlaceTextBelowBoard();
}

void GuideController::PlaceUpperTexts() {
    // A board across a wide window stands taller than a phone's one row: the texts above it keep
    // just clear of its highest neck (a lifted bottle included), else their place on a phone.
    std::optional<float> y;
    engine::Camera* camera = engine::Camera::main();
    engine::Canvas* canvas = guideText->canvas();
    if (camera && canvas && CameraController::HasInstance() &&
        CameraController::Instance().boardAcrossWindow() && BottlesManager::HasInstance() &&
        !BottlesManager::bottleControllers().empty()) {
        float highest = BottlesManager::bottleControllers().front()->originPos().y;
        for (const BottleController* bottle : BottlesManager::bottleControllers())
            highest = std::max(highest, bottle->topLeftPivot()->position().y);
        const engine::Vec2 fromBottom =
            camera->WorldToScreenPoint({camera->position().x, highest + kAboveBoardGap});
        const engine::Vec2 screen{fromBottom.x, camera->screenSize().y - fromBottom.y};
        y = canvas->ScreenToCanvas(screen).y;
    }
    for (LocText* text : {firstLevelGuide, guideText}) {
        text->SetLayout(
            y ? RectLayout::Anchored({0.5f, 0}, {0, *y}, {kHintWidth, kHintHeight}, {0.5f, 0})
              : RectLayout::Anchored({0.5f, 0.5f}, {0, kUpperTextY}, {kHintWidth, kHintHeight}));
    }
}

void GuideController::PlaceTextBelowBoard() {
    engine::Camera* camera = engine::Camera::main();
    engine::Canvas* canvas = normalChallengeGudie->canvas();
    if (!camera || !canvas || !BottlesManager::HasInstance())
        return;
    const auto& bottles = BottlesManager::bottleControllers();
    if (bottles.empty())
        return;
    float lowest = bottles.front()->bottomLeftPivot()->position().y;
    for (const BottleController* bottle : bottles)
        lowest = std::min(lowest, bottle->bottomLeftPivot()->position().y);
    const engine::Vec2 fromBottom =
        camera->WorldToScreenPoint({camera->position().x, lowest - kBelowBoardGap});
    const engine::Vec2 screen{fromBottom.x, camera->screenSize().y - fromBottom.y};
    const float y = canvas->ScreenToCanvas(screen).y;
    normalChallengeGudie->SetLayout(
        RectLayout::Anchored({0.5f, 0}, {0, y}, {kHintWidth, kBelowBoardHeight}, {0.5f, 1}));
}

void GuideController::FollowHand() {
    if (!hand1->activeSelf())
        return;
    engine::Camera* camera = engine::Camera::main();
    engine::Canvas* canvas = hand1->canvas();
    if (!camera || !canvas)
        return;
    const engine::Vec2 fromBottom = camera->WorldToScreenPoint(m_handWorld.xy());
    const engine::Vec2 screen{fromBottom.x, camera->screenSize().y - fromBottom.y};
    hand1->SetAnchoredPosition(canvas->ScreenToCanvas(screen));
}

// ----- help 1: the first level -----

void GuideController::FirstLevelGuide() {
    if (RecordManager::RecordData().CurLevelIndex() != 0)
        return;
    firstTextAnim.Restart();
    handAnim.Restart();
    m_placement.Kill();
    m_placement = engine::Sequence::Create()
                      .SetTarget(Timers())
                      .AppendInterval(kHandDelay)
                      .AppendCallback([this] { PlaceHandUnderFirstBottle(); });
}

void GuideController::RestartFirstLevelGuide() {
    if (RecordManager::RecordData().CurLevelIndex() != 0)
        return;
    firstLevelGuide->SetTerm("idt_TapBottleGuide");
    // The board counts taps for the whole run; the next one is this start's first.
    m_restartTap = BottlesManager::HasInstance() ? BottlesManager::firstClick() : -1;
    FirstLevelGuide();
}

void GuideController::PlaceHandUnderFirstBottle() {
    if (!AimHandAtFirstBottle())
        return;
    hand1->SetActive(true);
    firstLevelGuide->SetActive(true);
    FollowHand();
}

bool GuideController::AimHandAtFirstBottle() {
    const auto* bottles = FirstTwoBottles();
    if (!bottles)
        return false;
    const BottleController& first = *bottles->front();
    const engine::Vec3 at = first.position();
    m_handWorld = {at.x, at.y - BottleHalfHeight(first), m_handWorld.z};
    m_handPlaced = true;
    return true;
}

void GuideController::FirstGuideTextUpdate(int index) {
    firstLevelGuide->SetActive(false);
    if (m_restartTap >= 0 && index == m_restartTap && BottlesManager::HasInstance() &&
        BottlesManager::firstClick() == index) {
        index = 0;
    }
    m_restartTap = -1;
    if (index != 0) {
        firstTextAnim.Pause();
        return;
    }
    firstLevelGuide->SetTerm("idt_Pour");
    m_placement.Kill();
    m_handMove.Kill();
    m_handMove = engine::Sequence::Create()
                     .SetTarget(Timers())
                     .AppendInterval(kHandMoveDelay)
                     .AppendCallback([this] {
                         // A tap before the hand was first placed leaves no height to keep: take
                         // the one the placement would have given.
                         if (!m_handPlaced)
                             AimHandAtFirstBottle();
                         MoveHandToSecondBottle();
                     });
}

void GuideController::MoveHandToSecondBottle() {
    const auto* bottles = FirstTwoBottles();
    if (!bottles)
        return;
    m_handWorld.x = (*bottles)[1]->position().x;
    hand1->SetActive(true);
    FollowHand();
}

// ----- help 2: the hints after a refused pour -----

void GuideController::BottleGuideDisplay() {
    RecordData& record = RecordManager::RecordData();
    const bool full = GameController::IsBottleFull();
    const bool wrong = GameController::IsColorWrong();
    const bool applies = ((full && record.bottleFull < kHintShowLimit) ||
                          (wrong && record.colorWrong < kHintShowLimit)) &&
                         GameController::CurLevelIndex() < kHintLevelLimit;
    if (!applies) {
        guideText->SetActive(false);
        // A quick second tap can come before the hand has moved on: it stays hidden.
        m_handMove.Kill();
        hand1->SetActive(false);
        handAnim.Pause();
        textAnim.Pause();
        return;
    }
    textAnim.Restart();
    guideText->SetActive(true);
    if (full) {
        guideText->SetTerm("idt_tip1");
        record.bottleFull += 1;
    } else {
        guideText->SetTerm("idt_tip2");
        record.colorWrong += 1;
    }
}

// ----- help 3: no more bottles, tap bottles -----

void GuideController::BottleTapGuideDisplay() {
    if (IsFirstNormalChallenge()) {
        ShowBoardText("idt_TapGuide", true);
    } else {
        ShowBoardText("idt_BottleAmountReachMax", false);
    }
}

void GuideController::BottleTapGuideHide() {
    m_lockedHintEnd.Kill();
    normalChallengeGudie->SetActive(false);
    challengetTxtAnim.Pause();
    m_belowBoardPulse.Pause();
}

void GuideController::ShowLevelIntro() {
    m_lockedHintEnd.Kill();
    if (const char* term = LevelIntroTerm()) {
        ShowBoardText(term, true);
    } else {
        BottleTapGuideHide();
    }
}

void GuideController::ShowBottleLocked() {
    ShowBoardText("idt_BottleLocked", true);
    m_lockedHintEnd.Kill();
    m_lockedHintEnd = engine::Sequence::Create()
                          .SetTarget(Timers())
                          .AppendInterval(kLockedHintSeconds)
                          .AppendCallback([this] { ShowLevelIntro(); });
}

void GuideController::ShowBoardText(const char* term, bool below) {
    m_textBelowBoard = below;
    if (below) {
        PlaceTextBelowBoard();
    } else {
        normalChallengeGudie->SetLayout(
            RectLayout::Anchored({0.5f, 0.5f}, {0, kBetweenRowsTextY}, {kHintWidth, kHintHeight}));
    }
    normalChallengeGudie->SetFontSize(below ? kBelowBoardFontSize : kHintFontSize);
    normalChallengeGudie->SetTerm(term);
    normalChallengeGudie->SetActive(true);
    (below ? challengetTxtAnim : m_belowBoardPulse).Pause();
    normalChallengeGudie->SetLocalScale({1, 1});
    (below ? m_belowBoardPulse : challengetTxtAnim).Restart();
}

}  // namespace decant
