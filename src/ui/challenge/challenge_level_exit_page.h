#pragma once

#include "ui/ui_base_page.h"

namespace engine {
class Button;
}

namespace decant {

// Asks before the player leaves a challenge level. Confirming reopens the list the challenge
// came from (the calendar or the normal challenges) and returns to the ordinary level the
// challenge interrupted; on an ordinary level it does nothing. The cross and the cancel button
// dismiss it and the challenge goes on.
class ChallengeLevelExitPage : public UIBasePage {
public:
    static constexpr float kFadeSeconds = 0.6f;
    static constexpr float kScaleSeconds = 0.4f;

    ChallengeLevelExitPage();

    void OnOpen() override;

    void OnClick();
    void OnCancel();

    // ----- layout references -----
    engine::Button* clickBtn = nullptr;
    engine::Button* returnBtn = nullptr;
    engine::Button* cancelBtn = nullptr;
    engine::Widget* _trans = nullptr;

private:
    void BuildLayout();

    bool m_leaving = false;  // one way out per opening
};

}  // namespace decant
