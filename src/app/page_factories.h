#pragma once

#include <memory>

#include "flow/ui_page_id.h"

namespace decant {

class UIBasePage;

// The page class of each id, for UIController::Start: one case per page as its work lands; ids
// not built yet get a PlaceholderPage (or a stand-in that keeps the level loop going).
std::unique_ptr<UIBasePage> CreateGamePage(UIPageId id);

}  // namespace decant
