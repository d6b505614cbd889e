#pragma once

#include <filesystem>
#include <string>

namespace decant {

// The game is not the game without these: the rules and levels, the tuning, the host and advert
// configuration, the sounds, the effects, the page timings and the English texts (the fallback of
// every language). The quality levels are the debug console's alone and may be missing. The
// engine's loaders fall back to defaults when one is missing, for tests and tools that need only
// part of the game; the executable refuses to start instead.
inline constexpr const char* kRequiredAssets[] = {
    "data/PuzzleDatabase.json",
    "data/GameDefine.json",
    "data/AppConfigs.json",
    "data/AudioClips.json",
    "data/ParticleDefine.json",
    "data/UIDefine.json",
    "i18n/en.json",
};

// The first required asset missing below `assetFolder` ("data/UIDefine.json"), or empty.
std::string MissingRequiredAsset(const std::filesystem::path& assetFolder);

}  // namespace decant
