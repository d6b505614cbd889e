#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace decant {

// The game's state as one JSON object, for scripted runs and tests:
//   scene      "Game"
//   frame      frames stepped since start-up
//   timeScale  the game speed
//   openPages  the visible pages' ids in drawing order, bottom first (the topmost page last)
//   level      {"index": its index in its kind's list, "kind": "ordinary" | "challenge" | "normal"}
//   board      per bottle in board order: {"type", "layers": [[amount, colorIndex], ...] bottom
//              first, "state"}
//   moves      the size of the move stack
//   record     the player record's JSON as a save would write it
//   clickable  what a script can `click` now: {"path", "interactable"} per control a tap at its
//              centre reaches, bottom first; "interactable" false is a locked button
nlohmann::ordered_json GameStateJson();

// Writes GameStateJson() to `path` (atomically); false with the reason in `error`.
bool WriteStateDump(const std::filesystem::path& path, std::string* error = nullptr);

}  // namespace decant
