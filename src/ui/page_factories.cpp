/*
 * Maps a page id to a newly made page that the caller owns.
 */
#include "ui/page_factories.h"

#include "ui/pages/mask_page.h"
#include "ui/pages/tips_page.h"
#include "ui/placeholder_page.h"

namespace decant {

std::unique_ptr<UIBasePage> CreateGamePage(UIPageId id) {
    switch (id) {
        case UIPageId::Tips: return std::make_unique<TipsPage>();
        case UIPageId::Mask: return std::make_unique<MaskPage>();
        case UIPageId::Start: return std::make_unique<StartStandInPage>();
        case UIPageId::Settle: return std::make_unique<SettleStandInPage>();
        // Ids without a case of their own share one class, which is told the id it stands for.
        default: return std::make_unique<PlaceholderPage>(id);
    }
}

}  // namespace decant
