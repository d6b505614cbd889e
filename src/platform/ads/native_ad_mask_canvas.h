#pragma once

#include "platform/ads/top_overlay.h"

namespace decant {

// "NativeAdMaskCanvas": while the host shows an image advert over the game, this layer takes
// every tap so none reaches the pages or the board beneath.
class NativeAdMaskCanvas : public TopOverlay {
public:
    NativeAdMaskCanvas();

    // A new mask on the main canvas, inactive until shown; null without a canvas.
    static NativeAdMaskCanvas* Create();
};

}  // namespace decant
