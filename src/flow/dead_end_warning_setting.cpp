/*
 * Stores the option as 1 or 0, reads a missing key as on, and passes each change to the board's
 * check.
 */
#include "flow/dead_end_warning_setting.h"

#include "board/bottles_manager.h"
#include "engine/settings.h"

namespace decant::dead_end_warning {

bool Chosen() {
    return engine::Settings::GetInt(kSettingKey, 1) != 0;
}

void Choose(bool on) {
    engine::Settings::SetInt(kSettingKey, on ? 1 : 0);
    BottlesManager::Instance().check().SetWatching(on);
}

}  // namespace decant::dead_end_warning
