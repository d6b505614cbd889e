/*
 * Keeps one process-wide set of slot names already logged, so an empty slot is logged once until
 * ResetMissingReports clears the set.
 */
#include "board/board_hooks.h"

#include <set>
#include <string>

#include "engine/log.h"

namespace decant::board_hooks {

namespace {
std::set<std::string>& Reported() {
    static std::set<std::string> reported;
    return reported;
}
}  // namespace

void ReportMissing(const char* slot) {
    if (Reported().insert(slot).second) {
        engine::Log::Info(std::string("BoardHooks: ") + slot + " is not set");
    }
}

void ResetMissingReports() {
    Reported().clear();
}

}  // namespace decant::board_hooks
