#pragma once

#include <cstdlib>
#include <filesystem>

namespace testsupport {

// The game's real asset folder: the build's copy when CTest names it (DECANT_ASSETS_DIR), else the
// source tree's, so the audio tests also run when started by hand.
inline std::filesystem::path GameAssetFolder() {
    if (const char* dir = std::getenv("DECANT_ASSETS_DIR"); dir && *dir)
        return dir;
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "assets";
}

// The clip names the game plays (its audio wrapper looks them up by these names).
inline const char* const kGameClipNames[] = {
    "Bottle",     "Pour1",         "Pour2", "Pour3",     "Pour4",        "FillUp", "Victory",
    "Click",      "Open",          "Close", "Random",    "RandomResult", "Equip",  "PopUp",
    "Withdrawal", "PourNegeative", "Fail",  "GetReward", "Percentage"};

}  // namespace testsupport
