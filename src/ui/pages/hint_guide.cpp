#include "ui/pages/hint_guide.h"

#include "board/bottles_manager.h"
#include "engine/camera.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "ui/icon_glyphs.h"
#include "ui/ui_build.h"
#include "ui/ui_controller.h"
#include "ui/ui_style.h"

namespace decant {

namespace {

constexpr float kHandSize = 150;
// Below a bottle's foot, in world units: the hand points up at it.
constexpr float kHandBelowFoot = 0.05f;

}  // namespace

HintGuide::HintGuide() : engine::Widget("hintGuide") {
    SetLayout(engine::RectLayout::Stretch());
    // Anchored at the bottom-left corner, so its position is the canvas point under the hand.
    hand = ui_build::AddGlyph(
        *this, "hand", icon::kHandPointer,
        engine::RectLayout::Anchored({0, 0}, {}, {kHandSize, kHandSize}, {0.42f, 1}),
        kHandSize * 0.8f, ui_style::kCoin);
    hand->SetShadow(ui_style::kTextShadow.WithAlpha(0.6f), 5);
    hand->SetRaycastTarget(false);
    hand->SetActive(false);
}

void HintGuide::Request(bool free) {
    if (m_stage == Stage::Showing)
        return;  // the move is on screen already
    // A hint paid for and still being found stays paid.
    const bool paid = m_paid && m_stage == Stage::Finding;
    m_free = free;
    m_paid = paid;
    m_stage = Stage::Finding;
    BottlesManager::Instance().check().RequestHint();
}

void HintGuide::Granted() {
    m_paid = true;
    if (m_stage == Stage::Paying)
        m_stage = Stage::Finding;  // shown at the next frame, for the board as it is then
    BottlesManager::Instance().check().RequestHint();
    if (m_stage == Stage::Idle)
        m_stage = Stage::Finding;
}

bool HintGuide::SaysLost() const {
    const auto answer = BottlesManager::Instance().check().Hint();
    return answer && answer->status == SolveStatus::Unsolvable;
}

void HintGuide::Update() {
    BoardCheck& check = BottlesManager::Instance().check();
    switch (m_stage) {
        case Stage::Idle:
            return;
        case Stage::Finding: {
            const auto answer = check.Hint();
            if (!answer) {
                if (!check.HintPending())
                    m_stage = Stage::Idle;  // the board moved on before the answer came
                return;
            }
            if (!answer->move) {
                // A lost board: the strip says so. A search out of its budget shows nothing.
                if (answer->status != SolveStatus::Unsolvable)
                    engine::Log::Warning("Hint: no move found within the search's budget");
                m_stage = Stage::Idle;
                return;
            }
            if (m_free || m_paid) {
                Show();
                return;
            }
            m_stage = Stage::Paying;
            UIController::Open(UIPageId::Hint);
            return;
        }
        case Stage::Paying:
            // The advert's reward may come after the offer has closed; a board that changed
            // meanwhile takes the offer back.
            if (!check.Hint() && !UIController::IsOpened(UIPageId::Hint))
                m_stage = Stage::Idle;
            return;
        case Stage::Showing: {
            const auto answer = check.Hint();
            if (!answer || !answer->move || BottlesManager::HintSource() < 0)
                return Hide();
            m_handClock += engine::Time::deltaTime();
            PlaceHand();
            return;
        }
    }
}

void HintGuide::Show() {
    const auto answer = BottlesManager::Instance().check().Hint();
    if (!answer || !answer->move)
        return Hide();
    BottlesManager::Instance().ShowHintMove(answer->move->source, answer->move->target);
    m_stage = Stage::Showing;
    m_handClock = 0;
    hand->SetActive(true);
    PlaceHand();
    engine::Log::Info("Hint: " + SolutionText({*answer->move}));
}

void HintGuide::Hide() {
    m_stage = Stage::Idle;
    hand->SetActive(false);
    BottlesManager::Instance().ClearHintMove();
}

void HintGuide::PlaceHand() {
    const auto& bottles = BottlesManager::bottleControllers();
    const bool onTarget = int(m_handClock / kHandSwitchSeconds) % 2 == 1;
    const int index = onTarget ? BottlesManager::HintTarget() : BottlesManager::HintSource();
    engine::Camera* camera = engine::Camera::main();
    engine::Canvas* canvas = hand->canvas();
    if (index < 0 || index >= int(bottles.size()) || !camera || !canvas)
        return;
    const BottleController& bottle = *bottles[size_t(index)];
    const engine::Vec2 foot{bottle.position().x,
                            bottle.bottomLeftPivot()->position().y - kHandBelowFoot};
    const engine::Vec2 fromBottom = camera->WorldToScreenPoint(foot);
    const engine::Vec2 screen{fromBottom.x, camera->screenSize().y - fromBottom.y};
    hand->SetAnchoredPosition(canvas->ScreenToCanvas(screen));
}

}  // namespace decant
