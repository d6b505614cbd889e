#pragma once

#include "ui/ui_base_page.h"

namespace engine {
class Button;
}

namespace decant {

// Asks the player to rate the game in the store (registered; no flow opens it). Rating notes it
// in the record, so the game can tell that the player went to the store.
class RatePage : public UIBasePage {
public:
    RatePage();

    void OnOpen() override;

    void OnClickBtn();
    void OnReturnBtn();

    engine::Button* clickBtn = nullptr;
    engine::Button* returnBtn = nullptr;

private:
    engine::Widget* m_panel = nullptr;
};

}  // namespace decant
