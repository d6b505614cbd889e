#pragma once

#include <functional>
#include <set>
#include <string>

#include "flow/ui_page_id.h"

namespace decant {

// The flow's back-references to the page layer, which sits above it: the wiring fills them once
// the pages exist. Until then a call is logged once per slot and does nothing (a closed page).
// They belong to the game's GameController (one set per game); the static calls reach the
// current one's.
struct FlowHooks {
    std::function<void(UIPageId)> openPage;
    std::function<void(UIPageId)> closePage;
    std::function<bool(UIPageId)> isPageOpened;
    // The start-up language choice, given the system language.
    std::function<void(const std::string&)> changeLanguage;

    static void Set(FlowHooks hooks);
    static void Reset() { Set({}); }

    static void OpenPage(UIPageId id);
    static void ClosePage(UIPageId id);
    static bool IsPageOpened(UIPageId id);
    static void ChangeLanguage(const std::string& language);

private:
    // The current GameController's, and the empty slots it has reported.
    static FlowHooks& Stored();
    static std::set<std::string>& Reported();
    static void ReportMissing(const char* slot);
};

}  // namespace decant
