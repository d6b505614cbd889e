/*
 * Builds the pieces the shell's pages share: backdrop, logo, buttons, panel title and row switch.
 * The builders add named children to the given parent and return the new widget, leaving click
 * listeners to the caller. Glyphs and corners are sized from the layout passed in, so one builder
 * serves several sizes.
 */
#include "ui/shell/shell_widgets.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/loc_text.h"
#include "ui/shell/bottle_logo.h"
#include "ui/shell/shell_style.h"
#include "ui/ui_build.h"
#include "ui/ui_style.h"

namespace decant::shell_widgets {

namespace {

using engine::Color;
using engine::RectLayout;
using engine::Vec2;

// Only the colour channels are scaled; alpha passes through, so a translucent colour stays as
// translucent.
Color Darker(Color c, float shade = bottle_logo::kShade) {
    return {c.r * shade, c.g * shade, c.b * shade, c.a};
}

}  // namespace

engine::Image* AddBackdrop(engine::Widget& parent, const std::string& name) {
    auto* backdrop = parent.AddChild<engine::Image>(name);
    backdrop->SetLayout(RectLayout::Stretch());
    backdrop->SetFillsWindow(true);
    backdrop->SetGradient(shell_style::kBackdropLow, shell_style::kBackdropHigh);
    backdrop->SetRaycastTarget(false);
    return backdrop;
}

engine::Widget* AddBottleLogo(engine::Widget& parent, const std::string& name, Vec2 position,
                              float height) {
    // One factor fits the logo's grid to the asked-for height and scales centres, sizes and
    // corners alike, so the proportions hold.
    const float scale = height / bottle_logo::kGridSize.y;
    auto* logo = parent.AddChild<engine::Widget>(name);
    logo->SetLayout(RectLayout::Anchored({0.5f, 0.5f}, position, bottle_logo::kGridSize * scale));
    // Shapes become children in table order and later siblings cover earlier ones, so the order of
    // kShapes is the stacking order.
    for (const bottle_logo::Shape& shape : bottle_logo::kShapes) {
        auto* part = logo->AddChild<engine::Image>(shape.name);
        part->SetLayout(
            RectLayout::Anchored({0.5f, 0.5f}, shape.centre * scale, shape.size * scale));
        part->SetCornerRadius(shape.cornerRadius * scale);
        part->SetColor(shape.color);
        if (shape.shadedBelow)
            part->SetGradient(Darker(shape.color), shape.color);
        part->SetRaycastTarget(false);
    }
    return logo;
}

engine::Button* AddRoundIconButton(engine::Widget& parent, const std::string& name,
                                   uint32_t codepoint, const RectLayout& layout, Color color) {
    auto* button = parent.AddChild<engine::Button>(name);
    button->SetLayout(layout);
    // The width alone gives the diameter, so the layout should be square: 140 by 140 gets a corner
    // radius of 70 and a glyph of 63.
    const float diameter = layout.sizeDelta.x;
    button->SetColor(color);
    button->SetGradient(Darker(color), color);
    button->SetCornerRadius(diameter / 2);
    ui_build::AddGlyph(*button, "icon", codepoint, RectLayout::Stretch(), diameter * 0.45f);
    return button;
}

engine::Button* AddLinkButton(engine::Widget& parent, const std::string& name,
                              const std::string& term, const RectLayout& layout, Color textColor) {
    auto* button = parent.AddChild<engine::Button>(name);
    button->SetLayout(layout);
    // The background is clear, so only the label and its shadow are seen.
    button->SetColor(Color::Clear());
    auto* label = ui_build::AddTermText(*button, "label", term, RectLayout::Stretch(),
                                        ui_style::kBodySize, textColor);
    label->SetShadow(ui_style::kTextShadow, 2);
    return button;
}

engine::Button* AddPanelLinkButton(engine::Widget& parent, const std::string& name,
                                   const std::string& term, uint32_t codepoint,
                                   const RectLayout& layout) {
    auto* button = parent.AddChild<engine::Button>(name);
    button->SetLayout(layout);
    button->SetColor(shell_style::kLinkButton);
    button->SetCornerRadius(ui_style::kButtonCorner);
    // The icon follows the row's height, so the layout must carry a fixed one. At 124 the icon's
    // box is 74.4 wide, centred at 68.2, and ends at 105.4, before the label starts at 124.
    const float height = layout.sizeDelta.y;
    ui_build::AddGlyph(
        *button, "icon", codepoint,
        RectLayout::Anchored({0, 0.5f}, {height * 0.55f, 0}, {height * 0.6f, height * 0.6f}),
        height * 0.3f, shell_style::kSoundTile);
    // The name "label" is relied on: AddSwitchRow and LanguageChoice look the child up by it to
    // narrow its layout.
    ui_build::AddTermText(*button, "label", term, RectLayout::Stretch(height, 0, 24, 0),
                          ui_style::kBodySize, ui_style::kInk);
    return button;
}

// `top` is measured from the panel's top edge to the title's centre, not to its upper edge.
LocText* AddPanelTitle(engine::Widget& panel, const std::string& term, float top) {
    return ui_build::AddTermText(panel, "title", term,
                                 RectLayout::Anchored({0.5f, 1}, {0, -top}, {760, 110}),
                                 ui_style::kTitleSize, ui_style::kInk);
}

namespace {

// These measures serve AddRowSwitch and ShowRowSwitch alone; rows made by AddSwitchRow take theirs
// from setting_switch.cpp.
constexpr Vec2 kSwitchSize{130, 72};
constexpr float kKnobSize = 58;
constexpr float kKnobInset = 7;
constexpr Color kSwitchOff = Color::Hex("#C5CBD6");

}  // namespace

engine::Image* AddRowSwitch(engine::Widget& row) {
    auto* track = row.AddChild<engine::Image>("switch");
    track->SetLayout(RectLayout::Anchored({1, 0.5f}, {-30, 0}, kSwitchSize, {1, 0.5f}));
    track->SetCornerRadius(kSwitchSize.y / 2);
    track->SetRaycastTarget(false);
    auto* knob = track->AddChild<engine::Image>("knob");
    knob->SetColor(Color::White());
    knob->SetCornerRadius(kKnobSize / 2);
    knob->SetRaycastTarget(false);
    return track;
}

// Takes the track that AddRowSwitch returned, not the row. This is also where the knob first gets
// its size and place, so call it once after building as well as on each change.
void ShowRowSwitch(engine::Image& track, bool on) {
    track.SetColor(on ? ui_style::kPrimary : kSwitchOff);
    auto* knob = track.FindAs<engine::Widget>("knob");
    const float x = on ? -kKnobInset : kKnobInset;
    const float side = on ? 1.0f : 0.0f;
    knob->SetLayout(
        RectLayout::Anchored({side, 0.5f}, {x, 0}, {kKnobSize, kKnobSize}, {side, 0.5f}));
}

}  // namespace decant::shell_widgets
