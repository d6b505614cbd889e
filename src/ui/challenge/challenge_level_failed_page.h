#pragma once

#include <functional>

#include "ui/button_click.h"
#include "ui/ui_base_page.h"

namespace engine {
class Button;
}

namespace decant {

class LocText;

// A challenge level ran out of moves or time. A sign-in challenge can be restarted for free; a
// normal challenge can go on with its allowance granted again after a rewarded advert. Giving up
// returns to the ordinary level the challenge interrupted.
class ChallengeLevelFailedPage : public UIBasePage {
public:
    static constexpr float kFadeSeconds = 1.0f;
    static constexpr float kScaleInSeconds = 0.6f;
    static constexpr float kScaleOutSeconds = 0.4f;

    ChallengeLevelFailedPage();

    void OnOpen() override;

    void OnClick();
    void OnSignInRetry();
    void OnChallengeRetry();

    // ----- layout references -----
    engine::Button* clickBtn = nullptr;
    engine::Button* signInRetryBtn = nullptr;
    engine::Button* challengeRetryBtn = nullptr;
    LocText* reasonText = nullptr;
    engine::Widget* _trans = nullptr;
    ButtonClick challengeRetryButtonClick;

private:
    void BuildLayout();
    // Scales the panel away, then closes the page and runs `then`.
    void Leave(std::function<void()> then);

    bool m_leaving = false;  // one way out per opening
};

}  // namespace decant
