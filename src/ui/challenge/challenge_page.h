#pragma once

#include <vector>

#include "ui/button_click.h"
#include "ui/ui_base_page.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace decant {

class ChallengePageContentField;

// The sign-in calendar: the rewards of the current week in seven days, which days are claimed
// and which can be played now, and the button that starts the next sign-in challenge. Reopened
// after a won challenge, it flies the won coins into its counter, credits them and closes.
//
// Widgets: "Challenge/content/panel/clickBtn", ".../closeBtn", ".../contentFields/<day>/btnGet",
// "Challenge/coinPanel/coinText", "Challenge/aMask".
class ChallengePage : public UIBasePage {
public:
    static constexpr int kCells = 7;
    // Game seconds between the coins' arrival and the page closing.
    static constexpr float kCloseDelay = 0.6f;

    ChallengePage();

    void OnOpen() override;

    void OnClick();
    void Close();
    void SetContentFieldData();
    void CheckContentField();
    void OnFlyOver();

    // ----- layout references -----
    engine::Button* clickBtn = nullptr;
    engine::Button* closeBtn = nullptr;
    std::vector<ChallengePageContentField*> contentFields;
    engine::Text* coinText = nullptr;
    engine::Image* aMask = nullptr;
    engine::Widget* _trans = nullptr;
    ButtonClick buttonClick;

private:
    void BuildLayout();
    void FlyCoins();
    engine::Node* Timers() const { return m_timers; }

    engine::Node* m_timers = nullptr;
};

}  // namespace decant
