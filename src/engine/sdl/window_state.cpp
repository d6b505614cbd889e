/*
 * Keeps the window's size, position and mode between runs as flat integer settings, and adapts a
 * restored state to the displays now attached. Loading yields either a state with a large enough
 * size or nothing, and saving writes the same keys back. Fitting works on its arguments alone: it
 * picks a home display by overlap, then limits the size to that display.
 */
#include "engine/sdl/window_state.h"

#include <algorithm>

#include "engine/settings.h"

namespace engine {

namespace {

constexpr const char* kX = "windowX";
constexpr const char* kY = "windowY";
constexpr const char* kWidth = "windowWidth";
constexpr const char* kHeight = "windowHeight";
constexpr const char* kFullscreen = "windowFullscreen";
constexpr const char* kMaximized = "windowMaximized";

// Enough of the window to grab its title bar and drag it back.
constexpr float kMinVisible = 64;

// Negative when the spans are apart. A window at x = -500, 540 wide, on a display from 0 to 1920
// gives min(40, 1920) - max(-500, 0) = 40, which is below kMinVisible.
float Overlap(float a, float aw, float b, float bw) {
    return std::min(a + aw, b + bw) - std::max(a, b);
}

}  // namespace

std::optional<WindowState> LoadWindowState() {
    if (!Settings::HasKey(kWidth) || !Settings::HasKey(kHeight))
        return std::nullopt;
    WindowState state;
    state.width = Settings::GetInt(kWidth);
    state.height = Settings::GetInt(kHeight);
    if (state.width < WindowState::kMinWidth || state.height < WindowState::kMinHeight)
        return std::nullopt;
    // One coordinate alone is no position; the window is then centred.
    if (Settings::HasKey(kX) && Settings::HasKey(kY))
        state.position = Vec2{float(Settings::GetInt(kX)), float(Settings::GetInt(kY))};
    state.fullscreen = Settings::GetInt(kFullscreen) != 0;
    state.maximized = Settings::GetInt(kMaximized) != 0;
    return state;
}

void SaveWindowState(const WindowState& state) {
    Settings::SetInt(kWidth, state.width);
    Settings::SetInt(kHeight, state.height);
    if (state.position) {
        Settings::SetInt(kX, int(state.position->x));
        Settings::SetInt(kY, int(state.position->y));
    } else {
        // Old coordinates must go, or the next load would pair them with this size.
        Settings::DeleteKey(kX);
        Settings::DeleteKey(kY);
    }
    Settings::SetInt(kFullscreen, state.fullscreen ? 1 : 0);
    Settings::SetInt(kMaximized, state.maximized ? 1 : 0);
}

WindowState FitToDisplays(WindowState state, const std::vector<Rect>& displays) {
    const Rect* home = nullptr;
    if (state.position) {
        for (const Rect& display : displays) {
            const float w = Overlap(state.position->x, float(state.width), display.x, display.w);
            const float h = Overlap(state.position->y, float(state.height), display.y, display.h);
            // The top edge must be on the display too: a window hanging from above it has its
            // title bar out of reach.
            const bool topOnScreen =
                state.position->y >= display.y && state.position->y < display.y + display.h;
            if (w >= kMinVisible && h >= kMinVisible && topOnScreen) {
                // The first display that qualifies wins, even if a later one shows more of the
                // window.
                home = &display;
                break;
            }
        }
        if (!home)
            state.position.reset();
    }
    if (!home && !displays.empty())
        home = &displays.front();
    // Without a display to measure, the size stays as it was.
    if (home && home->w > 0 && home->h > 0) {
        state.width = std::min(state.width, int(home->w));
        state.height = std::min(state.height, int(home->h));
    }
    return state;
}

}  // namespace engine
