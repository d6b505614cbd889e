/*
 * Turns a press on the board into a tap on a bottle. Install routes the canvas's world presses to
 * OnPointerClick, which converts the screen point to a world point, asks Raycast for a hit and,
 * with quick taps on, falls back to AwayBottleAt. The outcome goes to BottlesManager; the handler
 * itself holds no state.
 */
#include "ui/ui_touch_handler.h"

#include "board/bottles_manager.h"
#include "board/tap_controller.h"
#include "engine/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input.h"

namespace decant {

namespace {

// A bottle without a marker, or with a hidden one, can't be hit here. The distance is measured in
// the marker's own space, so a scaled marker scales its disc too.
bool TapColliderContains(const BottleController& bottle, engine::Vec2 world) {
    const engine::Node* marker = bottle.tapMarker();
    if (!marker || !marker->activeInHierarchy())
        return false;
    engine::Vec2 local = marker->InverseTransformPoint(world);
    return local.Length() <= UITouchHandler::kTapColliderRadius;
}

bool BodyColliderContains(const BottleController& bottle, engine::Vec2 world) {
    return UITouchHandler::kBodyCollider.Contains(bottle.InverseTransformPoint(world));
}

}  // namespace

void UITouchHandler::Install(engine::Canvas& canvas) {
    canvas.input().SetWorldReceiver(
        [](engine::Vec2 point) { UITouchHandler::OnPointerClick(point); });
}

std::optional<BoardHit> UITouchHandler::Raycast(engine::Vec2 worldPoint) {
    const auto& bottles = BottlesManager::bottleControllers();
    for (auto it = bottles.rbegin(); it != bottles.rend(); ++it) {
        if ((*it)->activeInHierarchy() && TapColliderContains(**it, worldPoint))
            return BoardHit{*it, true};
    }
    // A second pass, not a second test in the first loop: a marker of an early bottle must win
    // over the body of a later one that covers it.
    for (auto it = bottles.rbegin(); it != bottles.rend(); ++it) {
        if ((*it)->activeInHierarchy() && BodyColliderContains(**it, worldPoint))
            return BoardHit{*it, false};
    }
    return std::nullopt;
}

BottleController* UITouchHandler::AwayBottleAt(engine::Vec2 worldPoint) {
    for (BottleController* bottle : BottlesManager::bottleControllers()) {
        // Idle bottles are left to Raycast, and PourIn bottles are skipped. The point is taken
        // relative to originPos, so the present tilt and position don't matter.
        if (bottle->activeInHierarchy() && bottle->State() != BottleState::Idle &&
            bottle->State() != BottleState::PourIn &&
            kBodyCollider.Contains(worldPoint - bottle->originPos().xy()))
            return bottle;
    }
    return nullptr;
}

void UITouchHandler::OnPointerClick(engine::Vec2 cameraScreenPoint) {
    auto world = engine::MainCameraWorldPoint(cameraScreenPoint);
    if (!world)
        return;
    BottlesManager& board = BottlesManager::Instance();
    auto hit = Raycast(*world);
    if (!hit && board.QuickTaps()) {
        if (BottleController* away = AwayBottleAt(*world))
            hit = BoardHit{away, false};
    }
    if (!hit) {
        // A press that meets nothing also drops a tap remembered earlier.
        board.ForgetPendingTap();
        return;
    }
    if (hit->tapMarker) {
        engine::Log::Info("raycast tapclicked");
        board.isTapClicked = true;
    } else {
        engine::Log::Info("raycast bottleclicked");
        board.isTapClicked = false;
    }
    board.CheckHitBottle(hit->bottle);
}

}  // namespace decant
