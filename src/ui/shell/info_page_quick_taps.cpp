// The settings page's "Quick taps" row: a switch for remembering a tap on a moving bottle.
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "flow/quick_taps_setting.h"
#include "ui/audio_controller.h"
#include "ui/shell/info_page.h"
#include "ui/shell/setting_switch.h"
#include "ui/shell/shell_style.h"

namespace decant {

void InfoPage::BuildQuickTapsRow(engine::Widget& panel, const engine::RectLayout& layout) {
    quickTapsBtn = shell_widgets::AddSwitchRow(panel, "quickTapsBtn", "idt_QuickTaps",
                                               shell_style::icon::kHandUp, layout);
    quickTapsSwitch = quickTapsBtn->FindAs<engine::Image>("switch");
    quickTapsBtn->onClick.AddListener([this] { OnQuickTapsClick(); });
}

void InfoPage::OnQuickTapsClick() {
    AudioController::PlaySound(AudioController::Sounds().Click);
    const bool on = !quick_taps::Chosen();
    quick_taps::Choose(on);
    ShowQuickTaps(on);
}

void InfoPage::ShowQuickTaps(bool on) {
    shell_widgets::ShowSwitch(*quickTapsBtn, on);
}

}  // namespace decant
