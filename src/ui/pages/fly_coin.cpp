/*
 * Moves one coin picture through a burst and then a flight to the counter, each leg a tween whose
 * completion starts the next step. Coins share the page's m_coinArrived flag: resetting a coin
 * clears it, and the first arrival of the current flight sets it and starts the count-up. The page
 * is held by handle and looked up at each use, since it may be gone by then.
 */
#include "ui/pages/fly_coin.h"

#include <cmath>

#include "engine/random.h"
#include "engine/tween.h"
#include "engine/tween_manager.h"
#include "ui/pages/fly_coin_page.h"
#include "ui/pages/main_page_widgets.h"
#include "ui/ui_controller.h"

namespace decant {

namespace {

constexpr float kStartScale = 0.5f;
constexpr float kDegreesToRadians = 3.14159265358979f / 180;

// Uniform over the unit disc.
engine::Vec2 RandomInsideUnitCircle() {
    const float angle = engine::Random::Range(0.0f, 360.0f) * kDegreesToRadians;
    // The square root keeps points from crowding the centre: a quarter of the values fall below
    // 0.25, giving radii below 0.5, which is a quarter of the disc's area.
    const float radius = std::sqrt(engine::Random::value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

}  // namespace

FlyCoin::FlyCoin(engine::Node::Handle page) : engine::Image("FlyCoin"), m_page(page) {
    SetLayout(engine::RectLayout::Anchored({0.5f, 0.5f}, {}, {kSize, kSize}));
    SetColor(level_widgets::kCoinRim);
    SetCornerRadius(kSize / 2);
    SetRaycastTarget(false);
    auto* face = AddChild<engine::Image>("face");
    const float inset = kSize * 0.1f;
    face->SetLayout(engine::RectLayout::Stretch(inset, inset, inset, inset));
    face->SetGradient(engine::Color::Hex("#F5B52E"), engine::Color::Hex("#FFE08A"));
    face->SetCornerRadius(kSize / 2);
    face->SetRaycastTarget(false);
}

void FlyCoin::ResetCoin(engine::Vec2 localPos) {
    if (auto* page = m_page.GetAs<FlyCoinPage>())
        page->m_coinArrived = false;
    SetActive(true);
    SetLocalPosition({localPos.x, localPos.y, 0});
    SetLocalScale({kStartScale, kStartScale});
    if (auto screen = ScreenRect())
        screenPosition = screen->Center();
    const float scale = UIController::GetUIScaleFactor();
    uiScaleFactor = scale > 0 ? 1 / scale : 1;
}

void FlyCoin::Fly(engine::Vec2 source, engine::Vec2 target) {
    // A coin reused in mid-air would otherwise still be pulled along by its earlier tweens.
    engine::TweenManager::Kill(this);
    ResetCoin(source);
    const engine::Vec2 offset = RandomInsideUnitCircle() * outRadius;
    // The move is relative, so it must follow ResetCoin, which puts the coin at the source.
    engine::Tween::LocalMoveBy(this, {offset.x, offset.y, 0}, outTimer)
        .SetEase(outEase)
        .SetUpdate(true)
        .OnComplete([this, target] {
            engine::Tween::LocalMoveTo(this, {target.x, target.y, 0}, flyTimer)
                .SetEase(flyEase)
                .SetUpdate(true)
                .OnComplete([this] { Arrive(); });
        });
    engine::Tween::ScaleTo(this, 1.0f, outTimer).SetUpdate(true);
}

void FlyCoin::Arrive() {
    auto* page = m_page.GetAs<FlyCoinPage>();
    // Later coins of the same flight, and coins left from an older one, skip the count-up but
    // still go back to the pool below.
    if (page && !page->m_coinArrived && page->IsCurrentFlight(flight)) {
        page->m_coinArrived = true;
        page->OnFlyEnd();
    }
    if (page) {
        page->ReleaseCoin(*this);
    } else {
        SetActive(false);
    }
}

}  // namespace decant
