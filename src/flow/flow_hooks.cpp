/*
 * Forwards static calls to the callbacks stored in the current GameController. Each call tests its
 * slot first, because invoking an empty std::function throws; an empty slot is reported instead.
 */
#include "flow/flow_hooks.h"

#include <set>
#include <string>

#include "engine/log.h"
#include "flow/game_controller.h"

namespace decant {

FlowHooks& FlowHooks::Stored() {
    return GameController::Instance().m_flowHooks;
}

std::set<std::string>& FlowHooks::Reported() {
    return GameController::Instance().m_reportedFlowHooks;
}

void FlowHooks::ReportMissing(const char* slot) {
    // The insert succeeds only for a name not yet in the set, which limits the log to one warning
    // per slot.
    if (Reported().insert(slot).second)
        engine::Log::Warning(std::string("FlowHooks: ") + slot + " is not set");
}

void FlowHooks::Set(FlowHooks hooks) {
    Stored() = std::move(hooks);
    // New hooks start with a clean slate, so a slot left empty again is reported again.
    Reported().clear();
}

void FlowHooks::OpenPage(UIPageId id) {
    if (!Stored().openPage)
        return ReportMissing("openPage");
    Stored().openPage(id);
}

void FlowHooks::ClosePage(UIPageId id) {
    if (!Stored().closePage)
        return ReportMissing("closePage");
    Stored().closePage(id);
}

bool FlowHooks::IsPageOpened(UIPageId id) {
    if (!Stored().isPageOpened) {
        ReportMissing("isPageOpened");
        return false;
    }
    return Stored().isPageOpened(id);
}

void FlowHooks::ChangeLanguage(const std::string& language) {
    if (!Stored().changeLanguage)
        return ReportMissing("changeLanguage");
    Stored().changeLanguage(language);
}

}  // namespace decant
