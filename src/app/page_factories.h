#pragma once

#include <memory>

#include "flow/ui_page_id.h"

namespace decant {

class UIBasePage;

// The page of each id, for UIController::Start; null for Splash, which the page controller does
// not register.
std::unique_ptr<UIBasePage> CreateGamePage(UIPageId id);

}  // namespace decant
