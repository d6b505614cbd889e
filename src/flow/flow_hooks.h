#pragma once

#include <functional>
#include <string>

#include "flow/ui_page_id.h"

namespace decant {

// The flow's back-references to the page layer, which sits above it: the page controller fills
// them when it starts. Until then a call is logged once per slot and does nothing (a closed page).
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
};

}  // namespace decant
