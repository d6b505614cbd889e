#pragma once

#include "engine/tween.h"
#include "ui/ui_base_page.h"

namespace engine {
class Button;
class Widget;
}  // namespace engine

namespace decant {

// The first page of a run, which doubles as the consent screen: pressing its pulsing start
// button accepts the privacy terms (saved once, for a new player) and starts the record's level.
// The agreement and privacy links open their pages; on its second frame the page has the host
// take its launch logo down.
class StartPage : public UIBasePage {
public:
    static constexpr float kPulseScale = 1.4f;
    static constexpr float kPulseHalfCycle = 1;  // seconds

    StartPage();

    void Update() override;

    // The start button.
    void Close();
    void Privacy();
    void User();

    engine::Widget* logo = nullptr;  // the logic does not use it
    engine::Button* startBtn = nullptr;
    engine::Button* privacyBtn = nullptr;
    engine::Button* userBtn = nullptr;

    float frame = 0;  // frame time summed since the page was created (while it shows)
    bool isLogoHide = false;

private:
    void BuildLayout();

    engine::Tween m_pulse;
};

}  // namespace decant
