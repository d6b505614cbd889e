/*
 * Turns a banner position into the text handed to the host; anything but Top reads "Bottom".
 */
#include "platform/ads/ads_handler.h"

namespace decant {

const char* BannerPosName(BannerPos pos) {
    return pos == BannerPos::Top ? "Top" : "Bottom";
}

}  // namespace decant
