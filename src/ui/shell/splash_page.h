#pragma once

#include "ui/ui_base_page.h"

namespace engine {
class Widget;
}

namespace decant {

// A logo shown for `duration` seconds where a scene places one, then the record's level starts.
// The page controller does not register it; no scene of the game places it today.
class SplashPage : public UIBasePage {
public:
    SplashPage();

    void Update() override;

    engine::Widget* logo = nullptr;
    float duration = 2;  // seconds of game time left

private:
    bool m_levelStarted = false;
};

}  // namespace decant
