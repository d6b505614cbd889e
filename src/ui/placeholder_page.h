#pragma once

#include "ui/ui_base_page.h"

namespace decant {

// Holds the place of a page whose own work has not been built yet, so every id is registered and
// drawn in its slot. Pages that stay open over play (Main, FlyCoin) are empty and let every tap
// through to the board; the others cover the board with a panel naming the page and a "closeBtn"
// that closes it, so a flow that opens one can be left again.
class PlaceholderPage : public UIBasePage {
public:
    explicit PlaceholderPage(UIPageId id);

    void OnOpen() override;
};

}  // namespace decant
