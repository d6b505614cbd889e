#pragma once

#include "engine/ease.h"
#include "engine/math.h"
#include "engine/ui/image.h"

namespace decant {

class FlyCoinPage;

// One coin picture of the flying-coin page: it bursts out of the place the coins were earned,
// flies to the page's counter and returns to the page's pool. All its motion runs in real time,
// so the game speed does not hurry it.
class FlyCoin : public engine::Image {
public:
    static constexpr float kSize = 84;
    // UIDefine's outRadius (50) was tuned for coin pictures about a third the size of ours: taken
    // as it stands, five of our coins land in one pile. The burst keeps the asset's proportion
    // of radius to coin instead, so the asset stays the one knob.
    static constexpr float kAssetCoinSize = 28;
    static constexpr float kBurstScale = kSize / kAssetCoinSize;

    explicit FlyCoin(engine::Node::Handle page = {});

    // Places the coin at `localPos` (page space), active and at half size.
    void ResetCoin(engine::Vec2 localPos);
    // The burst from `source`, then the flight to `target` (both in page space).
    void Fly(engine::Vec2 source, engine::Vec2 target);

    float outRadius = 50;  // page units
    float outTimer = 1;    // seconds
    engine::Ease outEase = engine::Ease::Linear;
    float flyTimer = 1;
    engine::Ease flyEase = engine::Ease::Linear;

    // Taken at every reset; nothing reads them.
    engine::Vec2 screenPosition;
    float uiScaleFactor = 1;

    // The flight the coin belongs to: a coin still in the air from an earlier flight must not
    // start the count-up of a newer one.
    int flight = 0;

private:
    void Arrive();

    engine::Node::Handle m_page;
};

}  // namespace decant
