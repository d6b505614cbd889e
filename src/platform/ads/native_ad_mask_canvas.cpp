#include "platform/ads/native_ad_mask_canvas.h"

#include "engine/ui/image.h"

namespace decant {

NativeAdMaskCanvas::NativeAdMaskCanvas() : TopOverlay("NativeAdMaskCanvas") {
    // Clear but still a raycast target: the host draws the advert, we only hold the taps.
    auto* blocker = AddChild<engine::Image>("blocker");
    blocker->SetLayout(engine::RectLayout::Stretch());
    blocker->SetFillsWindow(true);
    blocker->SetColor(engine::Color::Clear());
    blocker->SetRaycastTarget(true);
}

NativeAdMaskCanvas* NativeAdMaskCanvas::Create() {
    auto* mask = CreateOnMainCanvas<NativeAdMaskCanvas>();
    if (mask)
        mask->SetActive(false);
    return mask;
}

}  // namespace decant
