/*
 * Builds a small text panel in the middle of the page and closes the page through UIController
 * once its time is up, which Update finds by comparing the real-time clock with the moment OnOpen
 * noted.
 */
#include "ui/pages/tips_page.h"

#include "engine/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/ui_controller.h"
#include "ui/ui_style.h"

namespace decant {

TipsPage::TipsPage() : UIBasePage(UIPageId::Tips) {
    auto* panel = AddChild<engine::Image>("panel");
    panel->SetLayout(engine::RectLayout::Anchored({0.5f, 0.5f}, {0, 0}, {840, 200}));
    panel->SetColor(ui_style::kInk.WithAlpha(0.85f));
    panel->SetCornerRadius(ui_style::kPanelCorner);
    panel->SetRaycastTarget(false);
    m_tipText = panel->AddChild<engine::Text>("tipText");
    m_tipText->SetLayout(engine::RectLayout::Stretch(40, 20, 40, 20));
    m_tipText->SetFontSize(ui_style::kBodySize);
    m_tipText->SetWrap(true);
}

void TipsPage::OnOpen() {
    openedRealtime = float(engine::Time::realtimeSinceStartup());
    AnimateOpen();
}

void TipsPage::Update() {
    // With the default delay, a page opened at 10.0 s closes at the first update from 10.7 s on.
    if (engine::Time::realtimeSinceStartup() - openedRealtime >= delayCloseTime)
        UIController::Close(UIPageId::Tips);
}

void TipsPage::SetTip(std::string text) {
    m_tipText->SetText(std::move(text));
}

}  // namespace decant
