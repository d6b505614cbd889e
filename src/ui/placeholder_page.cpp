/*
 * Builds from the page id alone either an empty page or a scrim with a titled panel and a close
 * button, and logs each opening.
 */
#include "ui/placeholder_page.h"

#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/ui_build.h"
#include "ui/ui_controller.h"
#include "ui/ui_style.h"

namespace decant {

namespace {

using engine::RectLayout;

bool StaysOpenOverPlay(UIPageId id) {
    return id == UIPageId::Main || id == UIPageId::FlyCoin;
}

// Measured up from the panel's bottom edge: at y 120 the 160-high button spans 40 to 200.
RectLayout BottomButton(float y) {
    return RectLayout::Anchored({0.5f, 0}, {0, y}, {520, 160});
}

}  // namespace

PlaceholderPage::PlaceholderPage(UIPageId id) : UIBasePage(id) {
    if (StaysOpenOverPlay(id))
        return;
    ui_build::AddScrim(*this);
    auto* panel = ui_build::AddPanel(*this, "panel", {840, 600});
    auto* title = panel->AddChild<engine::Text>("title", std::string(ToString(id)));
    title->SetLayout(RectLayout::Anchored({0.5f, 1}, {0, -140}, {760, 120}));
    title->SetFontSize(ui_style::kTitleSize);
    title->SetColor(ui_style::kInk);
    auto* close = ui_build::AddTermButton(*panel, "closeBtn", "idt_Close", BottomButton(120),
                                          ui_style::kPrimary);
    // The id is captured by value because the constructor's parameter is gone by the time of a
    // click.
    close->onClick.AddListener([id] { UIController::Close(id); });
}

void PlaceholderPage::OnOpen() {
    engine::Log::Info("UIController: " + std::string(ToString(pageId())) + " is a placeholder");
}

}  // namespace decant
