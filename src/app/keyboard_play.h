#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/backend.h"
#include "engine/node.h"
#include "ui/pages/key_help.h"

namespace engine {
class App;
class Canvas;
class Widget;
}  // namespace engine

namespace decant {

// The game played with the keys or a gamepad: one focus, on a bottle of the board or on a
// control of the pages, shown by a ring once a key is used (a press of the pointer hides it).
// The arrows move it to the nearest bottle or control that way, so they follow the rows of a
// two-row or wall board and step from the board down to its buttons; Tab and Shift+Tab go
// through the controls in order, the board one stop among them. Activate taps the focused
// bottle or presses the focused control, Alternate taps a bottle's tap; a digit taps that bottle
// (1 the first, 0 the tenth) on boards of up to ten; Undo and Restart press the level page's
// buttons, so their rules and offers apply as for a finger. The back key closes the key help or
// the page on top that has a close button, and otherwise keeps its own meaning.
// Every tap and press goes through the canvas's input router, the route (and the recording) of
// a finger.
class KeyboardPlay {
public:
    // The close buttons the back key presses, by their field names.
    static constexpr const char* kCloseNames[] = {"closeBtn", "returnBtn"};
    // The buttons focus goes to first on their page: its way on.
    static constexpr const char* kFirstFocusNames[] = {"startBtn", "nextLevelBtn"};
    static constexpr int kMaxDigitBottles = 10;

    explicit KeyboardPlay(engine::Canvas& canvas);
    ~KeyboardPlay();
    KeyboardPlay(const KeyboardPlay&) = delete;
    KeyboardPlay& operator=(const KeyboardPlay&) = delete;

    void OnCommand(const engine::PlatformEvent& event);
    // The back key; true when it was used here.
    bool OnBack();
    // Any pointer event of the window, before the input router: a press hides the ring, and
    // while the key help shows, closes it. True when the event was used here (the press that
    // closed the help, and the rest of that press).
    bool OnPointer(const engine::PlatformEvent& event);

    void ShowHelp();
    void CloseHelp();
    bool helpShowing() const;

    // What has the focus: a bottle's index, or a control; neither before the first key.
    std::optional<int> focusedBottle() const;
    engine::Widget* focusedControl() const;
    bool ringShown() const { return m_ringShown; }
    // The focus's screen rectangle when it is still valid (a ring to draw round).
    std::optional<engine::Rect> FocusRect() const;

private:
    struct Stop {
        int bottle = -1;  // >= 0: a bottle
        engine::Widget* control = nullptr;
        engine::Rect rect;
    };
    // The bottles a tap reaches now (no page over them) and the focusable controls.
    std::vector<Stop> Stops() const;
    bool Matches(const Stop& stop) const;
    void FocusOn(const Stop& stop);
    // Where focus goes when it has none or lost it: the board when no page lies over it, else
    // the way on of the page on top (kFirstFocusNames), else its first control.
    void FocusFirst(const std::vector<Stop>& stops);
    void Move(engine::InputCommand direction);
    void Cycle(int step);
    void Activate(bool alternate);
    void TapDigit(int digit);
    bool ClickIfFocusable(const std::string& path);
    void RaiseOverlays();
    // The bottles' rectangles for their number keys while the ring shows on the board.
    std::vector<std::optional<engine::Rect>> NumberedBottles() const;

    engine::Canvas& m_canvas;
    KeyHelpTable m_table;
    engine::Node::Handle m_ring;
    engine::Node::Handle m_help;
    engine::Node::Handle m_numbers;
    int m_bottle = -1;
    engine::Node::Handle m_control;
    bool m_ringShown = false;
    bool m_swallowingPress = false;  // the press that closed the help, until it is released
};

// Hands the app loop's keys, gamepad buttons and back key to `keyboard`, and its pointer to
// `keyboard` first, then to the canvas's input router.
void InstallKeyboardPlay(engine::App& app, KeyboardPlay& keyboard, engine::Canvas& canvas);

}  // namespace decant
