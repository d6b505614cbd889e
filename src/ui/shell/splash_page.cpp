/*
 * Shows the logo over a backdrop that blocks taps, counts its time down in Update, then hides
 * itself and starts the level the record points to. The countdown uses game time, so it stands
 * still while the clock is frozen.
 */
#include "ui/shell/splash_page.h"

#include "engine/time.h"
#include "engine/ui/image.h"
#include "flow/game_controller.h"
#include "record/record_manager.h"
#include "ui/loc_text.h"
#include "ui/shell/shell_widgets.h"
#include "ui/ui_build.h"
#include "ui/ui_style.h"

namespace decant {

SplashPage::SplashPage() : UIBasePage(UIPageId::Splash) {
    auto* backdrop = shell_widgets::AddBackdrop(*this);
    // It covers the board until the level starts.
    backdrop->SetRaycastTarget(true);
    logo = shell_widgets::AddBottleLogo(*this, "logo", {0, 300}, 560);
    auto* title =
        ui_build::AddTermText(*this, "title", "idt_GameName",
                              engine::RectLayout::Anchored({0.5f, 0.5f}, {0, -110}, {1000, 170}),
                              120, engine::Color::White());
    title->SetShadow(ui_style::kTextShadow, 6);
}

void SplashPage::Update() {
    if (m_levelStarted)
        return;
    duration -= engine::Time::deltaTime();
    if (duration > 0)
        return;
    // Set before the level starts, so a further Update cannot start it a second time.
    m_levelStarted = true;
    SetActive(false);
    GameController::Instance().StartLevel(RecordManager::RecordData().CurLevelIndex());
}

}  // namespace decant
