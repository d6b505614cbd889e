#pragma once

#include "engine/ui/image.h"

namespace engine {
class Button;
}

namespace decant {

class LocText;
class MainPage;

// The calm strip above the help row once the board can no longer be won: "No way to finish
// from here", with the ways back (undo, restart) and, when one more bottle would save the board
// and the player may still add one, that. It shows only what a search proved: the check's
// verdict (while the player keeps the warning on) or the hint's own finding.
//
// One slim row, so it fits between the board's lowest bottles and the help row: the message,
// then round buttons with the help row's own icons and short captions. It sits midway in that
// gap, and never lower than just above the help row.
//
// Parts (by name, below "Main/deadEndStrip"): "message", "undoBtn", "restartBtn", "addBottleBtn".
class DeadEndStrip : public engine::Image {
public:
    static constexpr engine::Vec2 kSize{1000, 116};

    // `floor`: the canvas height (from the bottom) of the help row's top.
    DeadEndStrip(MainPage& page, float floor);

    // Shown or hidden for the board as it stands; the hint's finding counts even with the
    // warning off.
    void Refresh(bool hintSaysLost, bool warningOn);

    LocText* message = nullptr;
    engine::Button* undoBtn = nullptr;
    engine::Button* restartBtn = nullptr;
    engine::Button* addBottleBtn = nullptr;

    // Midway between the help row and the lowest bottle on screen.
    void Place();

private:
    void ArrangeButtons();

    MainPage& m_page;
    float m_floor;
};

}  // namespace decant
