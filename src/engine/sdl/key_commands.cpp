/*
 * Turns a key and its modifiers into a platform event by a fixed order of tests. Full-screen keys
 * and foreign shortcuts drop out first, digits are then matched by range, and a switch takes the
 * rest.
 */
#include "engine/sdl/key_commands.h"

namespace engine {

namespace {

PlatformEvent Command(InputCommand command, int digit = 0) {
    PlatformEvent event{PlatformEvent::Kind::Command, {}, {}};
    event.command = command;
    event.digit = digit;
    return event;
}

}  // namespace

bool IsFullscreenToggle(const SDL_Keysym& key) {
    const bool enter = key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER;
    return key.sym == SDLK_F11 || (enter && (key.mod & KMOD_ALT));
}

std::optional<PlatformEvent> KeyEvent(const SDL_Keysym& key) {
    using C = InputCommand;
    const bool shift = key.mod & KMOD_SHIFT;
    if (IsFullscreenToggle(key))
        return std::nullopt;
    // Other programs' shortcuts (Ctrl+Q, Alt+F4) are not the game's; Ctrl+Z is.
    if ((key.mod & (KMOD_ALT | KMOD_GUI)) || ((key.mod & KMOD_CTRL) && key.sym != SDLK_z))
        return std::nullopt;
    // The digit codes are consecutive, so SDLK_7 - SDLK_0 gives 7. With Shift held the key goes on
    // to the switch, which ignores it.
    if (key.sym >= SDLK_0 && key.sym <= SDLK_9 && !shift)
        return Command(C::Digit, int(key.sym - SDLK_0));
    if (key.sym >= SDLK_KP_1 && key.sym <= SDLK_KP_9)
        return Command(C::Digit, int(key.sym - SDLK_KP_1) + 1);
    switch (key.sym) {
        case SDLK_AC_BACK:
        case SDLK_ESCAPE:
            return PlatformEvent{PlatformEvent::Kind::Back, {}, {}};
        case SDLK_UP:
            return Command(C::Up);
        case SDLK_DOWN:
            return Command(C::Down);
        case SDLK_LEFT:
            return Command(C::Left);
        case SDLK_RIGHT:
            return Command(C::Right);
        case SDLK_TAB:
            return Command(shift ? C::Previous : C::Next);
        case SDLK_SPACE:
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Command(C::Activate);
        case SDLK_t:
            return Command(C::Alternate);
        case SDLK_z:
            return Command(C::Undo);
        case SDLK_r:
            return Command(C::Restart);
        case SDLK_F1:
        case SDLK_QUESTION:
            return Command(C::Help);
        case SDLK_SLASH:
            // '?' on most layouts is Shift and the slash key.
            if (shift)
                return Command(C::Help);
            return std::nullopt;
        case SDLK_KP_0:
            return Command(C::Digit, 0);
        default:
            return std::nullopt;
    }
}

}  // namespace engine
