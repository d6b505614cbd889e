/*
 * Reads and writes the quick-taps option in the engine's settings.
 */
#include "flow/quick_taps_setting.h"

#include "board/bottles_manager.h"
#include "engine/settings.h"
#include "record/record_manager.h"

namespace decant::quick_taps {

bool Chosen() {
    if (!engine::Settings::HasKey(kSettingKey)) {
        const bool newPlayer = Record().MaxCurLevelIndex == 0;
        // Saving the decision fixes it: levels won later do not switch a new player's default off.
        engine::Settings::SetInt(kSettingKey, newPlayer ? 1 : 0);
    }
    return engine::Settings::GetInt(kSettingKey, 1) != 0;
}

void Choose(bool on) {
    engine::Settings::SetInt(kSettingKey, on ? 1 : 0);
    BottlesManager::Instance().SetQuickTaps(on);
}

}  // namespace decant::quick_taps
