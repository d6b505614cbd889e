// The settings page's "Dead-end warning" row: a switch for the strip that says when the board
// can no longer be won.
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "flow/dead_end_warning_setting.h"
#include "ui/audio_controller.h"
#include "ui/icon_glyphs.h"
#include "ui/shell/info_page.h"
#include "ui/shell/setting_switch.h"

namespace decant {

void InfoPage::BuildDeadEndWarningRow(engine::Widget& panel, const engine::RectLayout& layout) {
    deadEndWarningBtn = shell_widgets::AddSwitchRow(panel, "deadEndWarningBtn",
                                                    "idt_DeadEndWarning", icon::kLightbulb, layout);
    deadEndWarningBtn->onClick.AddListener([this] { OnDeadEndWarningClick(); });
}

void InfoPage::OnDeadEndWarningClick() {
    AudioController::PlaySound(AudioController::Sounds().Click);
    const bool on = !dead_end_warning::Chosen();
    dead_end_warning::Choose(on);
    ShowDeadEndWarning(on);
}

void InfoPage::ShowDeadEndWarning(bool on) {
    shell_widgets::ShowSwitch(*deadEndWarningBtn, on);
}

}  // namespace decant
