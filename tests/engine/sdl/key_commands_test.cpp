// Keys to the game's commands: what each key asks for, and the keys left to others.
#include <gtest/gtest.h>

#include "engine/sdl/key_commands.h"

namespace {

using engine::InputCommand;
using Kind = engine::PlatformEvent::Kind;

// The other fields stay zero, so a case rests on the key code and modifiers alone, with no
// scancode.
SDL_Keysym Key(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
    SDL_Keysym key{};
    key.sym = sym;
    key.mod = mod;
    return key;
}

// One expectation per key. A row with neither a command nor back means that KeyEvent must return
// nothing.
struct KeyCase {
    SDL_Keysym key;
    std::optional<InputCommand> command;  // nullopt: no command (see `back`)
    bool back = false;
    // Compared for every command row, so commands other than Digit must leave it at 0.
    int digit = 0;
};

const KeyCase kCases[] = {
    {Key(SDLK_UP), InputCommand::Up},
    {Key(SDLK_LEFT), InputCommand::Left},
    {Key(SDLK_TAB), InputCommand::Next},
    {Key(SDLK_TAB, KMOD_LSHIFT), InputCommand::Previous},
    {Key(SDLK_SPACE), InputCommand::Activate},
    {Key(SDLK_RETURN), InputCommand::Activate},
    {Key(SDLK_KP_ENTER), InputCommand::Activate},
    {Key(SDLK_t), InputCommand::Alternate},
    {Key(SDLK_z), InputCommand::Undo},
    {Key(SDLK_z, KMOD_LCTRL), InputCommand::Undo},
    {Key(SDLK_r), InputCommand::Restart},
    {Key(SDLK_F1), InputCommand::Help},
    {Key(SDLK_SLASH, KMOD_RSHIFT), InputCommand::Help},
    {Key(SDLK_1), InputCommand::Digit, false, 1},
    {Key(SDLK_0), InputCommand::Digit, false, 0},
    {Key(SDLK_KP_9), InputCommand::Digit, false, 9},
    {Key(SDLK_ESCAPE), std::nullopt, true},
    {Key(SDLK_AC_BACK), std::nullopt, true},
    // Left to others: another program's shortcut, full screen, a key the game has no use for.
    {Key(SDLK_r, KMOD_LCTRL), std::nullopt},
    {Key(SDLK_q, KMOD_LCTRL), std::nullopt},
    {Key(SDLK_z, KMOD_LALT), std::nullopt},
    {Key(SDLK_RETURN, KMOD_LALT), std::nullopt},
    {Key(SDLK_F11), std::nullopt},
    {Key(SDLK_SLASH), std::nullopt},
    {Key(SDLK_x), std::nullopt},
};

TEST(KeyCommands, EachKeyAsksForItsCommand) {
    for (const KeyCase& c : kCases) {
        const auto event = engine::KeyEvent(c.key);
        // The same key stands in several rows (z alone, with Ctrl and with Alt), so the modifier
        // is part of the name.
        const std::string name =
            SDL_GetKeyName(c.key.sym) + std::string(" mod ") + std::to_string(c.key.mod);
        // Checked first because back rows hold no command either and would otherwise land in the
        // branch that expects no event.
        if (c.back) {
            ASSERT_TRUE(event) << name;
            EXPECT_EQ(event->kind, Kind::Back) << name;
        } else if (c.command) {
            // Fatal, since the event is read next; a miss ends the test with the later rows
            // unchecked.
            ASSERT_TRUE(event) << name;
            EXPECT_EQ(event->kind, Kind::Command) << name;
            EXPECT_EQ(event->command, *c.command) << name;
            EXPECT_EQ(event->digit, c.digit) << name;
        } else {
            EXPECT_FALSE(event) << name;
        }
    }
    // The table expects no event from F11 and Alt+Enter because they switch full screen; plain
    // Enter stays with Activate.
    EXPECT_TRUE(engine::IsFullscreenToggle(Key(SDLK_F11)));
    EXPECT_TRUE(engine::IsFullscreenToggle(Key(SDLK_RETURN, KMOD_RALT)));
    EXPECT_FALSE(engine::IsFullscreenToggle(Key(SDLK_RETURN)));
}

}  // namespace
