/*
 * Forwards each static operation to the slots of whichever bridge is current at that moment, so
 * with no bridge the process aborts.
 */
#include "platform/mask_page_hooks.h"

#include "platform/platform_bridge.h"

namespace decant {

void MaskPageHooks::Set(std::function<void()> open, std::function<void()> close) {
    PlatformBridge::Current().maskPage() = {std::move(open), std::move(close)};
}

void MaskPageHooks::Open() {
    PlatformBridge::Current().maskPage().Open();
}

void MaskPageHooks::Close() {
    PlatformBridge::Current().maskPage().Close();
}

}  // namespace decant
