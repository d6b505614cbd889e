#pragma once

#include "ui/ui_base_page.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace decant {

// The game's speed: normal or double, saved at once and applied to the game clock, so board
// animations follow it while the pages keep real time. Shows the speed-up time left.
//
// Widgets keep the field names: "SpeedUp/_trans/panel/normalSpeedBtn", ".../doubleSpeedBtn",
// ".../returnBtn", ".../timePill/timeText".
class SpeedUpPage : public UIBasePage {
public:
    SpeedUpPage();

    void OnOpen() override;
    void Update() override;

    void OnNormalSpeed();
    void OnDoubleSpeed();
    void Close();

    // ----- layout references -----
    engine::Button* returnBtn = nullptr;
    engine::Button* normalSpeedBtn = nullptr;
    engine::Button* doubleSpeedBtn = nullptr;
    engine::Text* timeText = nullptr;
    engine::Widget* _trans = nullptr;
    engine::CanvasGroup* _canvasGroup = nullptr;
    // The mark on the button of the speed in use.
    engine::Widget* normalSpeedMark = nullptr;
    engine::Widget* doubleSpeedMark = nullptr;

private:
    void BuildLayout();
    void ChooseSpeed(int scale);

    int m_shownSeconds = -1;
};

}  // namespace decant
