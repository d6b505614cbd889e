#pragma once

namespace engine {

// What a key or a gamepad button asks of the game, whatever device gave it. The platform
// translates its keys and buttons into these; the game decides what each does where it is.
enum class InputCommand {
    Up,
    Down,
    Left,
    Right,
    Next,       // Tab: the next control
    Previous,   // Shift+Tab
    Activate,   // Space, Enter, a gamepad's A: press the focused control
    Alternate,  // the focused control's second action (a bottle's tap)
    Undo,
    Restart,
    Help,   // show the keys
    Digit,  // a number key; its value travels with the event
};

}  // namespace engine
