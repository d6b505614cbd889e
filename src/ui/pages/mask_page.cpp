/*
 * The constructor does all the work: one stretched, window-filling image both dims the view and
 * catches the taps.
 */
#include "ui/pages/mask_page.h"

#include "engine/ui/image.h"
#include "ui/ui_style.h"

namespace decant {

MaskPage::MaskPage() : UIBasePage(UIPageId::Mask) {
    mask = AddChild<engine::Image>("mask");
    mask->SetLayout(engine::RectLayout::Stretch());
    mask->SetFillsWindow(true);
    mask->SetColor(ui_style::kScrim);
    mask->SetRaycastTarget(true);
}

}  // namespace decant
