#pragma once

// Header-only: the support library links only the engine, and this needs the board.

#include <cstdlib>
#include <filesystem>

#include "board/game_content.h"
#include "engine/paths.h"
#include "support/placed.h"

namespace testsupport {

// The asset folder the board's tests read: DECANT_ASSETS_DIR when set (ctest sets it to the
// build's copy), else the source tree's assets/.
inline std::filesystem::path BoardAssetsFolder() {
    if (const char* dir = std::getenv("DECANT_ASSETS_DIR"); dir && *dir)
        return dir;
    return std::filesystem::path(DECANT_PROJECT_DIR) / "assets";
}

// Points engine::Paths at BoardAssetsFolder() and loads the starter content into the test's
// GameContent (placed when there is none).
inline void LoadStarterContent() {
    engine::Paths::SetAssetFolder(BoardAssetsFolder());
    Place<decant::GameContent>().LoadAssets();
}

}  // namespace testsupport
