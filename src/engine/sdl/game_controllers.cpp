/*
 * Keeps a list of open pads in step with SDL's device events and turns button presses and
 * left-stick movement into platform events. Translate is the way in: added and removed devices go
 * to Open and Close, stick motion goes to Axis, and button presses are mapped on the spot. Each
 * pad remembers its stick's last lean per axis, so a push that is held gives one command and not a
 * stream of them. Events from pads that are not in the list give nothing.
 */
#include "engine/sdl/game_controllers.h"

#include <algorithm>
#include <string>

#include "engine/log.h"

namespace engine {

namespace {

PlatformEvent Command(InputCommand command) {
    PlatformEvent event{PlatformEvent::Kind::Command, {}, {}};
    event.command = command;
    return event;
}

// The lean of one axis after a move to `value`, from its previous lean.
int Lean(int previous, int value) {
    if (value >= GameControllers::kPressAt)
        return 1;
    if (value <= -GameControllers::kPressAt)
        return -1;
    // Between the two thresholds the previous lean holds: 12000 stays 0 on the way out, but stays
    // 1 after a reading of 17000 until the value falls to 9000 or less.
    return std::abs(value) <= GameControllers::kReleaseAt ? 0 : previous;
}

}  // namespace

GameControllers::~GameControllers() {
    // Pad holds a bare SDL handle and does not close it itself, so this must run while SDL's
    // controller subsystem is still up.
    for (Pad& pad : m_pads)
        SDL_GameControllerClose(pad.controller);
}

// The pointer goes into m_pads, so an Open or Close can invalidate it; use it only within the
// current event.
GameControllers::Pad* GameControllers::Find(SDL_JoystickID id) {
    auto it = std::find_if(m_pads.begin(), m_pads.end(), [id](const Pad& p) { return p.id == id; });
    return it == m_pads.end() ? nullptr : &*it;
}

void GameControllers::Open(int deviceIndex) {
    // The added event carries a device index while pads are kept by instance id, hence the
    // conversion. A pad announced twice is opened once.
    if (Find(SDL_JoystickGetDeviceInstanceID(deviceIndex)))
        return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Log::Warning(std::string("Gamepad: cannot open (") + SDL_GetError() + ")");
        return;
    }
    Pad pad;
    pad.controller = controller;
    // The instance id stays with the device while it is plugged in, and the later button, axis and
    // removal events carry it.
    pad.id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    m_pads.push_back(pad);
    const char* name = SDL_GameControllerName(controller);
    Log::Info(std::string("Gamepad connected: ") + (name ? name : "unnamed"));
}

void GameControllers::Close(SDL_JoystickID id) {
    auto it = std::find_if(m_pads.begin(), m_pads.end(), [id](const Pad& p) { return p.id == id; });
    if (it == m_pads.end())
        return;
    // Closed before the erase, which would drop the only copy of the handle.
    SDL_GameControllerClose(it->controller);
    m_pads.erase(it);
    Log::Info("Gamepad disconnected");
}

bool GameControllers::Axis(const SDL_ControllerAxisEvent& axis, PlatformEvent& event) {
    Pad* pad = Find(axis.which);
    if (!pad)
        return false;
    const bool horizontal = axis.axis == SDL_CONTROLLER_AXIS_LEFTX;
    if (!horizontal && axis.axis != SDL_CONTROLLER_AXIS_LEFTY)
        return false;
    int& lean = horizontal ? pad->leanX : pad->leanY;
    const int now = Lean(lean, axis.value);
    // A return to the centre is no press, but a swing straight from -1 to 1 is a new one.
    const bool pressed = now != 0 && now != lean;
    // Stored even when no command results: the return to 0 is what lets the next push count.
    lean = now;
    if (!pressed)
        return false;
    // SDL's y axis grows downwards.
    if (horizontal)
        event = Command(now > 0 ? InputCommand::Right : InputCommand::Left);
    else
        event = Command(now > 0 ? InputCommand::Down : InputCommand::Up);
    return true;
}

bool GameControllers::Translate(const SDL_Event& sdl, PlatformEvent& event) {
    using C = InputCommand;
    switch (sdl.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // Here `which` is a device index; in the other events handled below it is an instance
            // id.
            Open(sdl.cdevice.which);
            return false;
        case SDL_CONTROLLERDEVICEREMOVED:
            Close(sdl.cdevice.which);
            return false;
        case SDL_CONTROLLERAXISMOTION:
            return Axis(sdl.caxis, event);
        case SDL_CONTROLLERBUTTONDOWN:
            if (!Find(sdl.cbutton.which))
                return false;
            switch (sdl.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_DPAD_UP:
                    event = Command(C::Up);
                    return true;
                case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
                    event = Command(C::Down);
                    return true;
                case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
                    event = Command(C::Left);
                    return true;
                case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
                    event = Command(C::Right);
                    return true;
                case SDL_CONTROLLER_BUTTON_A:
                    event = Command(C::Activate);
                    return true;
                case SDL_CONTROLLER_BUTTON_B:
                    event = {PlatformEvent::Kind::Back, {}, {}};
                    return true;
                case SDL_CONTROLLER_BUTTON_X:
                    event = Command(C::Undo);
                    return true;
                case SDL_CONTROLLER_BUTTON_Y:
                    event = Command(C::Restart);
                    return true;
                case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
                    event = Command(C::Alternate);
                    return true;
                case SDL_CONTROLLER_BUTTON_BACK:
                case SDL_CONTROLLER_BUTTON_START:
                    event = Command(C::Help);
                    return true;
                default:
                    return false;
            }
        default:
            return false;
    }
}

}  // namespace engine
