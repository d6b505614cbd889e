#pragma once

#include <optional>
#include <vector>

#include "engine/math.h"

namespace engine {

// Where the window was and how big, kept in settings.json so the next start opens it there.
// The size and position are the window's own (window coordinates, not drawable pixels) as it
// last was while neither full screen nor maximised, so leaving full screen gives it back.
struct WindowState {
    static constexpr int kMinWidth = 270;
    static constexpr int kMinHeight = 480;

    int width = 540;
    int height = 960;
    std::optional<Vec2> position;  // top-left; none: centred on the first display
    bool fullscreen = false;
    bool maximized = false;

    bool operator==(const WindowState&) const = default;
};

// The state the last run saved; nullopt when there is none or it is unusable (too small).
std::optional<WindowState> LoadWindowState();
void SaveWindowState(const WindowState& state);

// The state made to fit the displays there are now (their usable bounds): a position that
// leaves too little of the window on every display is dropped (the window opens centred), and
// a size larger than the display it lands on shrinks to it.
WindowState FitToDisplays(WindowState state, const std::vector<Rect>& displays);

}  // namespace engine
