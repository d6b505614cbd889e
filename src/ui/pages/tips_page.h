#pragma once

#include <string>

#include "ui/ui_base_page.h"

namespace engine {
class Text;
}

namespace decant {

// A short notice that closes itself after `delayCloseTime` seconds of real time. It lets taps
// through to what lies below.
class TipsPage : public UIBasePage {
public:
    TipsPage();

    void OnOpen() override;
    void Update() override;

    // The notice to show; the opener sets it.
    void SetTip(std::string text);

    float delayCloseTime = 0.7f;
    float openedRealtime = 0;

private:
    engine::Text* m_tipText = nullptr;
};

}  // namespace decant
