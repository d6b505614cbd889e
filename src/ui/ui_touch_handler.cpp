/*
 * Install hooks the board into the canvas's input, and from then on each unclaimed press runs
 * through OnPointerClick. The point is converted from the camera's screen to the world, Raycast
 * finds the bottle and the part that was met, and the board is told through isTapClicked and
 * CheckHitBottle. The handler keeps no state of its own; the bottles are read afresh from
 * BottlesManager on each press.
 */
#include "ui/ui_touch_handler.h"

#include "board/bottles_manager.h"
#include "board/tap_controller.h"
#include "engine/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input.h"

namespace decant {

namespace {

bool TapColliderContains(const BottleController& bottle, engine::Vec2 world) {
    // A bottle without a marker, or with a hidden one, can be hit only on its body.
    const engine::Node* marker = bottle.tapMarker();
    if (!marker || !marker->activeInHierarchy())
        return false;
    engine::Vec2 local = marker->InverseTransformPoint(world);
    // Measured in the marker's space with the edge included: a local point (0.18, 0.24) has length
    // 0.3 and still hits.
    return local.Length() <= UITouchHandler::kTapColliderRadius;
}

bool BodyColliderContains(const BottleController& bottle, engine::Vec2 world) {
    // In the bottle's space x runs from -0.45 to 0.45 and y from -1.6 to 1.6, so (0.4, 1.5) is
    // inside and (0.5, 0) is not.
    return UITouchHandler::kBodyCollider.Contains(bottle.InverseTransformPoint(world));
}

}  // namespace

void UITouchHandler::Install(engine::Canvas& canvas) {
    canvas.input().SetWorldReceiver(
        [](engine::Vec2 point) { UITouchHandler::OnPointerClick(point); });
}

std::optional<BoardHit> UITouchHandler::Raycast(engine::Vec2 worldPoint) {
    const auto& bottles = BottlesManager::bottleControllers();
    // Two passes on purpose: every marker is tried before any body, so a marker wins even where a
    // later bottle's body overlaps it. Each pass runs backwards because later bottles lie on top.
    for (auto it = bottles.rbegin(); it != bottles.rend(); ++it) {
        if ((*it)->activeInHierarchy() && TapColliderContains(**it, worldPoint))
            return BoardHit{*it, true};
    }
    for (auto it = bottles.rbegin(); it != bottles.rend(); ++it) {
        if ((*it)->activeInHierarchy() && BodyColliderContains(**it, worldPoint))
            return BoardHit{*it, false};
    }
    return std::nullopt;
}

void UITouchHandler::OnPointerClick(engine::Vec2 cameraScreenPoint) {
    auto world = engine::MainCameraWorldPoint(cameraScreenPoint);
    if (!world)
        return;
    auto hit = Raycast(*world);
    if (!hit)
        return;
    BottlesManager& board = BottlesManager::Instance();
    // The flag is written in both branches, so the last press's value never lingers, and before
    // CheckHitBottle, so the board has it when it handles the bottle.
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
