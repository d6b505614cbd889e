#pragma once

#include "ui/ui_base_page.h"

namespace engine {
class Image;
}

namespace decant {

// A full-screen cover over every other page that swallows taps: the advert handlers show it while
// the host's interstitial is up. Opening and closing do nothing more.
class MaskPage : public UIBasePage {
public:
    MaskPage();

    engine::Image* mask = nullptr;
};

}  // namespace decant
