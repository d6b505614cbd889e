#pragma once

#include "ui/button_click.h"
#include "ui/ui_base_page.h"

namespace engine {
class Button;
}

namespace decant {

// A second offer to double a normal challenge's reward, shown when its result page is closed.
// Either answer closes it and tells the result page (the confirm event or the close event).
class NormalChallengeConfirmPage : public UIBasePage {
public:
    NormalChallengeConfirmPage();

    void OnOpen() override;

    void Close();
    void OnReward();

    engine::Button* closeBtn = nullptr;
    engine::Button* confirmBtn = nullptr;
    ButtonClick confirmButtonClick;

private:
    void BuildLayout();
};

}  // namespace decant
