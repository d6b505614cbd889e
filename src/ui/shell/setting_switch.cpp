/*
 * Adds an on/off switch to a settings row and paints its state. AddSwitchRow hangs a track and
 * knob on a panel link button but leaves the track's colour and the knob's place to ShowSwitch,
 * which must therefore run before the row is seen. ShowSwitch finds both parts by the names given
 * here.
 */
#include "ui/shell/setting_switch.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/shell/shell_widgets.h"
#include "ui/ui_style.h"

namespace decant::shell_widgets {

namespace {

using engine::RectLayout;
using engine::Vec2;

constexpr Vec2 kSwitchSize{130, 72};
constexpr float kSwitchInset = 30;
constexpr float kKnobSize = 58;
constexpr float kKnobInset = 7;
constexpr engine::Color kSwitchOff = engine::Color::Hex("#C5CBD6");

}  // namespace

engine::Button* AddSwitchRow(engine::Widget& parent, const std::string& name,
                             const std::string& term, uint32_t codepoint,
                             const RectLayout& layout) {
    auto* row = AddPanelLinkButton(parent, name, term, codepoint, layout);
    // The label stops short of the switch.
    const float height = layout.sizeDelta.y;
    auto* label = row->FindAs<engine::Text>("label");
    // The right margin is 130 + 30 + 16 = 176: the switch reaches 160 in from the row's right
    // edge, and 16 stay free.
    label->SetLayout(RectLayout::Stretch(height, 0, kSwitchSize.x + kSwitchInset + 16, 0));
    auto* track = row->AddChild<engine::Image>("switch");
    track->SetLayout(RectLayout::Anchored({1, 0.5f}, {-kSwitchInset, 0}, kSwitchSize, {1, 0.5f}));
    track->SetCornerRadius(kSwitchSize.y / 2);
    track->SetRaycastTarget(false);
    auto* knob = track->AddChild<engine::Image>("knob");
    knob->SetColor(engine::Color::White());
    knob->SetCornerRadius(kKnobSize / 2);
    knob->SetRaycastTarget(false);
    return row;
}

void ShowSwitch(engine::Button& row, bool on) {
    auto* track = row.FindAs<engine::Image>("switch");
    track->SetColor(on ? ui_style::kPrimary : kSwitchOff);
    auto* knob = track->FindAs<engine::Widget>("knob");
    const float x = on ? -kKnobInset : kKnobInset;
    const float side = on ? 1.0f : 0.0f;
    // Anchor and pivot share a side, so the inset runs from edge to edge: when on, the knob's
    // right edge sits 7 inside the track's, matching the (72 - 58) / 2 = 7 above and below.
    knob->SetLayout(
        RectLayout::Anchored({side, 0.5f}, {x, 0}, {kKnobSize, kKnobSize}, {side, 0.5f}));
}

}  // namespace decant::shell_widgets
