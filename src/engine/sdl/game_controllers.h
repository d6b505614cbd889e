#pragma once

#include <SDL.h>

#include <vector>

#include "engine/backend.h"

namespace engine {

// The gamepads through SDL's game controller API, each opened as it is plugged in and closed
// as it goes (SDL announces the ones present at start the same way). Their buttons become the
// keyboard's commands: the d-pad or the left stick moves, A presses, B is the back key, X undo,
// Y restart, the right shoulder a bottle's tap, Back/Start the key help.
// Needs SDL_INIT_GAMECONTROLLER.
class GameControllers {
public:
    // How far the stick must lean (of its full travel) to count as a press, and how far back it
    // must come before the next: the gap keeps a wobbling thumb from repeating.
    static constexpr int kPressAt = 16000;
    static constexpr int kReleaseAt = 9000;

    GameControllers() = default;
    ~GameControllers();
    GameControllers(const GameControllers&) = delete;
    GameControllers& operator=(const GameControllers&) = delete;

    // Handles device, button and stick events; true when `event` was filled with a command or
    // the back key.
    bool Translate(const SDL_Event& sdl, PlatformEvent& event);
    int connected() const { return int(m_pads.size()); }

private:
    struct Pad {
        SDL_GameController* controller = nullptr;
        SDL_JoystickID id = -1;
        int leanX = 0;  // the stick's last direction on each axis: -1, 0 or 1
        int leanY = 0;
    };
    Pad* Find(SDL_JoystickID id);
    void Open(int deviceIndex);
    void Close(SDL_JoystickID id);
    bool Axis(const SDL_ControllerAxisEvent& axis, PlatformEvent& event);

    std::vector<Pad> m_pads;
};

}  // namespace engine
