// The settings page's "Quick taps" row: a switch for remembering a tap on a moving bottle.
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "flow/quick_taps_setting.h"
#include "ui/audio_controller.h"
#include "ui/shell/info_page.h"
#include "ui/shell/shell_style.h"
#include "ui/shell/shell_widgets.h"

namespace decant {

// The track kept in quickTapsSwitch has no colour and its knob no place until ShowQuickTaps runs,
// which in turn needs this row built first.
void InfoPage::BuildQuickTapsRow(engine::Widget& panel, float y, engine::Vec2 size) {
    quickTapsBtn = shell_widgets::AddPanelLinkButton(
        panel, "quickTapsBtn", "idt_QuickTaps", shell_style::icon::kHandUp,
        engine::RectLayout::Anchored({0.5f, 0.5f}, {0, y}, size));
    quickTapsSwitch = shell_widgets::AddRowSwitch(*quickTapsBtn);
    quickTapsBtn->onClick.AddListener([this] { OnQuickTapsClick(); });
}

void InfoPage::OnQuickTapsClick() {
    AudioController::PlaySound(AudioController::Sounds().Click);
    // The new state is the reverse of the stored choice, not of what the switch shows, so a tap
    // toggles correctly even if the row was drawn for an older value.
    const bool on = !quick_taps::Chosen();
    quick_taps::Choose(on);
    ShowQuickTaps(on);
}

void InfoPage::ShowQuickTaps(bool on) {
    shell_widgets::ShowRowSwitch(*quickTapsSwitch, on);
}

}  // namespace decant
