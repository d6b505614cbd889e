#pragma once

#include "support/asset_folder.h"

namespace testsupport {

// The clip names the game plays (its audio wrapper looks them up by these names).
inline const char* const kGameClipNames[] = {
    "Bottle",     "Pour1",         "Pour2", "Pour3",     "Pour4",        "FillUp", "Victory",
    "Click",      "Open",          "Close", "Random",    "RandomResult", "Equip",  "PopUp",
    "Withdrawal", "PourNegeative", "Fail",  "GetReward", "Percentage"};

}  // namespace testsupport
