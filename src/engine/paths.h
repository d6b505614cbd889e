#pragma once

#include <filesystem>

namespace engine {

// Where the game reads its assets and keeps its files. The app sets both at start-up from the
// command line, the environment or the platform; tests point them at temporary folders.
class Paths {
public:
    static const std::filesystem::path& DataFolder() { return s_data; }
    static void SetDataFolder(std::filesystem::path folder) { s_data = std::move(folder); }
    static const std::filesystem::path& AssetFolder() { return s_assets; }
    static void SetAssetFolder(std::filesystem::path folder) { s_assets = std::move(folder); }

private:
    static inline std::filesystem::path s_data;
    static inline std::filesystem::path s_assets;
};

}  // namespace engine
