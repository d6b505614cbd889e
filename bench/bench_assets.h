#pragma once

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

// The build's asset folder: DECANT_ASSETS_DIR, else <build>/assets beside the bench folder.
inline std::filesystem::path BenchAssetFolder() {
    if (const char* env = std::getenv("DECANT_ASSETS_DIR"); env && *env)
        return env;
    std::filesystem::path base;
    if (char* path = SDL_GetBasePath()) {
        base = path;
        SDL_free(path);
    }
    return base / ".." / "assets";
}
