#pragma once

#include "ui/ui_base_page.h"

namespace engine {
class Button;
class Image;
class Text;
class Widget;
}  // namespace engine

namespace decant {

class AccessibilityChoice;
class LanguageChoice;
class LocText;

// The settings page, opened from the main page: the sound switch, the game speed switch
// (normal / double), the quick-taps switch, the language, the user agreement and privacy policy,
// the accessibility options, and the app's version. It animates in and out in real time, hides the
// banner while open (showing it again on closing from level index 2 on) and shows an interstitial
// when one is ready.
class InfoPage : public UIBasePage {
public:
    // The banner comes back on closing from this ordinary level index on.
    static constexpr int kBannerFromLevelIndex = 2;

    InfoPage();

    void OnOpen() override;
    void OnClose() override;

    // ----- buttons -----
    void OnCloseClick();
    void OnSoundBtnClick();
    void OnUserProtocolClick();
    void OnPrivacyPolicyClick();
    void OnSpeedUpClick();
    void OnQuickTapsClick();
    void OnDeadEndWarningClick();
    // Public for a layout to call; nothing wires it.
    void OnUserCenterClick();

    // ----- layout references -----
    engine::Button* closeBtn = nullptr;
    engine::Button* soundBtn = nullptr;
    // The sound button's picture: the atlas's soundOn / soundOff sprite, or, while the atlas has
    // none, its glyph child "icon".
    engine::Image* soundImage = nullptr;
    engine::Button* userProtocol = nullptr;
    engine::Button* privacyPolicy = nullptr;
    // The game speed button; child 1 is the marker shown while double speed is on.
    engine::Button* shopBtn = nullptr;
    engine::Widget* kefuInfo = nullptr;
    engine::Text* versionCode = nullptr;
    LocText* textSpeedUp = nullptr;
    LanguageChoice* language = nullptr;            // its row and the list it opens
    AccessibilityChoice* accessibility = nullptr;  // its row and the sheet it opens
    // The "Quick taps" switch: its row, and the knob's track whose colour and knob show the state.
    engine::Button* quickTapsBtn = nullptr;
    engine::Image* quickTapsSwitch = nullptr;
    // The "Dead-end warning" switch, built the same way.
    engine::Button* deadEndWarningBtn = nullptr;
    engine::Widget* trans = nullptr;  // the panel that scales in and out
    engine::CanvasGroup* canvasGroup = nullptr;
    engine::Text* pIdText = nullptr;  // carried; nothing writes them
    engine::Text* playerIdText = nullptr;

private:
    void BuildLayout();
    void WireButtons();
    // The picture of the sound state.
    void ShowSound(bool on);
    // The label and marker of a speed factor.
    void ShowSpeed(bool doubleSpeed);
    // The quick-taps row (info_page_quick_taps.cpp).
    void BuildQuickTapsRow(engine::Widget& panel, const engine::RectLayout& layout);
    void ShowQuickTaps(bool on);
    // The dead-end warning's row (info_page_dead_end_warning.cpp).
    void BuildDeadEndWarningRow(engine::Widget& panel, const engine::RectLayout& layout);
    void ShowDeadEndWarning(bool on);

    bool m_closing = false;
};

}  // namespace decant
