#pragma once

#include <array>
#include <string>

#include "engine/color.h"

namespace decant {

// What BottleView draws of one bottle, as the bottle's rules leave it after each change: kept by
// the bottle (tests read it without drawing), read only by its view.
struct BottleLook {
    static constexpr int kQuestionMarkCount = 3;
    static constexpr int kBandCount = 4;

    std::array<bool, kQuestionMarkCount> questionMarkShown{};
    std::array<engine::Color, kBandCount> bandColors{};
    // World-y offsets from the bottle centre.
    std::array<float, kBandCount> bandHeights{};
    float waterLevel = -10;
    float topSpacePercent = 0.2f;
    bool bubblesShown = false;
    int tapSpriteIndex = 0;  // the frame of the tap animation
    std::string bottleSprite, waterSprite, waveMaskSprite, capSprite;
};

}  // namespace decant
