#pragma once

#include <string>

namespace engine {
class Canvas;
}

namespace decant {

// The bot's visit of the settings page from a level, as a curious player's: it switches the
// sound off and on again, switches the game speed (normal and double in turn from one visit to
// the next), opens both policy links, picks the next language of the list (so a long run speaks
// every one; every other visit shuts the list once by its close button first) and closes the page,
// checking after each press that the game did what the button says and, after the language, that no
// showing label lacks its text.
class AutoPlayerSettings {
public:
    // Real seconds between two presses: the page scales in and out in 0.3 s.
    static constexpr double kStepSeconds = 0.5;
    // Real seconds the whole visit may take.
    static constexpr double kTimeoutSeconds = 10;

    explicit AutoPlayerSettings(engine::Canvas& canvas) : m_canvas(canvas) {}

    // Starts a visit from the main page; false when its settings button cannot be pressed.
    bool Start();
    // One step of the visit under way; true while it goes on.
    bool Step();
    bool underWay() const { return m_stage != Stage::Idle; }
    // The first press the game answered wrongly.
    const std::string& failure() const { return m_failure; }
    int visits() const { return m_visits; }

private:
    enum class Stage {
        Idle,
        Opening,
        SoundOff,
        SoundOn,
        Speed,
        QuickTapsSwitched,
        QuickTapsBack,
        WarningSwitched,
        WarningBack,
        Links,
        AccessibilityOpened,
        AccessibilityChosen,
        LanguageList,
        LanguageListClosed,
        LanguagePicked,
        Closing
    };

    bool Press(const std::string& button);
    void Fail(const std::string& why);
    // Opens the list's next language after the current one; false when it cannot.
    bool PickNextLanguage();
    // Presses the sheet's buttons that set this visit's accessibility options; false on a failure.
    bool ChooseAccessibility();
    // Fails unless the game applies and keeps what was chosen.
    bool CheckAccessibility();
    // Fails on the first showing label that shows its term key for want of a text.
    bool CheckLabelsTranslated();

    engine::Canvas& m_canvas;
    Stage m_stage = Stage::Idle;
    double m_nextStep = 0;
    double m_started = 0;
    bool m_soundBefore = true;
    int m_speedBefore = 1;
    std::string m_languagePicked;
    std::string m_languageBefore;  // set once the list has been shut unpicked in this visit
    bool m_quickTapsChosenBefore = true;
    bool m_quickTapsBefore = false;  // in effect on the board
    bool m_warningBefore = true;
    int m_visits = 0;
    std::string m_failure;
};

}  // namespace decant
