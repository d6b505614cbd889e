#include "board/board_hooks.h"

#include <string>

#include "board/bottles_manager.h"
#include "engine/log.h"

namespace decant::board_hooks {

void ReportMissing(const char* slot) {
    // Once per board: the board keeps what it has reported, so a new board reports again.
    if (BottlesManager::HasInstance() && !BottlesManager::Instance().NoteMissingHook(slot))
        return;
    engine::Log::Info(std::string("BoardHooks: ") + slot + " is not set");
}

}  // namespace decant::board_hooks
