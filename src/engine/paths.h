#pragma once

#include <filesystem>

#include "engine/engine_state.h"

namespace engine {

// Where the game reads its assets and keeps its files. The app sets both at start-up from the
// command line, the environment or the platform; tests point them at temporary folders.
class Paths {
public:
    static const std::filesystem::path& DataFolder() { return S().data; }
    static void SetDataFolder(std::filesystem::path folder) { S().data = std::move(folder); }
    static const std::filesystem::path& AssetFolder() { return S().assets; }
    static void SetAssetFolder(std::filesystem::path folder) { S().assets = std::move(folder); }

private:
    static PathsState& S() { return EngineState::Get().paths; }
};

}  // namespace engine
