// The settings page's "Dead-end warning" row: a switch for the strip that says when the board
// can no longer be won.
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "flow/dead_end_warning_setting.h"
#include "ui/audio_controller.h"
#include "ui/icon_glyphs.h"
#include "ui/shell/info_page.h"
#include "ui/shell/shell_widgets.h"

namespace decant {

void InfoPage::BuildDeadEndWarningRow(engine::Widget& panel, float y, engine::Vec2 size) {
    deadEndWarningBtn = shell_widgets::AddPanelLinkButton(
        panel, "deadEndWarningBtn", "idt_DeadEndWarning", icon::kLightbulb,
        engine::RectLayout::Anchored({0.5f, 0.5f}, {0, y}, size));
    deadEndWarningSwitch = shell_widgets::AddRowSwitch(*deadEndWarningBtn);
    deadEndWarningBtn->onClick.AddListener([this] { OnDeadEndWarningClick(); });
}

void InfoPage::OnDeadEndWarningClick() {
    AudioController::PlaySound(AudioController::Sounds().Click);
    const bool on = !dead_end_warning::Chosen();
    dead_end_warning::Choose(on);
    ShowDeadEndWarning(on);
}

void InfoPage::ShowDeadEndWarning(bool on) {
    shell_widgets::ShowRowSwitch(*deadEndWarningSwitch, on);
}

}  // namespace decant
