#pragma once

#include "ui/ui_base_page.h"

namespace engine {
class Button;
}

namespace decant {

// A plain result page for a first normal challenge: a title and a close button. It is
// registered with the page controller but no flow of the game opens it.
class FirstNormalChallengeSettlePage : public UIBasePage {
public:
    FirstNormalChallengeSettlePage();

    void OnOpen() override;

    engine::Button* closeBtn = nullptr;
    engine::Widget* _trans = nullptr;
};

}  // namespace decant
