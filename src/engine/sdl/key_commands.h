#pragma once

#include <SDL.h>

#include <optional>

#include "engine/backend.h"

namespace engine {

// The keyboard's part of the game's input: the key a player pressed as the command it asks for
// (arrows move, Space/Enter press, Z undo, ...), or nothing for keys the game leaves alone.
// Escape and the phone's back key are the Back event; F11 and Alt+Enter toggle full screen
// (IsFullscreenToggle) and are no command.
std::optional<PlatformEvent> KeyEvent(const SDL_Keysym& key);
bool IsFullscreenToggle(const SDL_Keysym& key);

}  // namespace engine
