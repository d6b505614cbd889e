#pragma once

#include <cstdlib>
#include <filesystem>

namespace testsupport {

// The game's real asset folder: the build's copy, which every test binary's environment names
// (DECANT_ASSETS_DIR, tests/env), else the source tree's.
inline std::filesystem::path GameAssetFolder() {
    if (const char* dir = std::getenv("DECANT_ASSETS_DIR"); dir && *dir)
        return dir;
    return std::filesystem::path(DECANT_PROJECT_DIR) / "assets";
}

}  // namespace testsupport
