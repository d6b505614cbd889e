// The settings page's "Quick taps" row: a switch for remembering a tap on a moving bottle.
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "flow/quick_taps_setting.h"
#include "ui/audio_controller.h"
#include "ui/shell/info_page.h"
#include "ui/shell/shell_style.h"
#include "ui/shell/shell_widgets.h"
#include "ui/ui_build.h"
#include "ui/ui_style.h"

namespace decant {

namespace {

using engine::RectLayout;
using engine::Vec2;

constexpr Vec2 kRowSize{760, 130};
constexpr Vec2 kSwitchSize{130, 72};
constexpr float kKnobSize = 58;
constexpr float kKnobInset = 7;
constexpr engine::Color kSwitchOff = engine::Color::Hex("#C5CBD6");

}  // namespace

void InfoPage::BuildQuickTapsRow(engine::Widget& panel, float y) {
    quickTapsBtn = shell_widgets::AddPanelLinkButton(
        panel, "quickTapsBtn", "idt_QuickTaps", shell_style::icon::kHandUp,
        RectLayout::Anchored({0.5f, 0.5f}, {0, y}, kRowSize));
    quickTapsSwitch = quickTapsBtn->AddChild<engine::Image>("switch");
    quickTapsSwitch->SetLayout(RectLayout::Anchored({1, 0.5f}, {-30, 0}, kSwitchSize, {1, 0.5f}));
    quickTapsSwitch->SetCornerRadius(kSwitchSize.y / 2);
    quickTapsSwitch->SetRaycastTarget(false);
    auto* knob = quickTapsSwitch->AddChild<engine::Image>("knob");
    knob->SetColor(engine::Color::White());
    knob->SetCornerRadius(kKnobSize / 2);
    knob->SetRaycastTarget(false);
    quickTapsBtn->onClick.AddListener([this] { OnQuickTapsClick(); });
}

void InfoPage::OnQuickTapsClick() {
    AudioController::PlaySound(AudioController::Sounds().Click);
    const bool on = !quick_taps::Chosen();
    quick_taps::Choose(on);
    ShowQuickTaps(on);
}

void InfoPage::ShowQuickTaps(bool on) {
    quickTapsSwitch->SetColor(on ? ui_style::kPrimary : kSwitchOff);
    auto* knob = quickTapsSwitch->FindAs<engine::Widget>("knob");
    const float x = on ? -kKnobInset : kKnobInset;
    knob->SetLayout(RectLayout::Anchored({on ? 1.0f : 0.0f, 0.5f}, {x, 0}, {kKnobSize, kKnobSize},
                                         {on ? 1.0f : 0.0f, 0.5f}));
}

}  // namespace decant
