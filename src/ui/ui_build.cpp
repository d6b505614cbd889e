/*
 * Each builder adds one child to the given parent, applies its layout and the colours, corners and
 * sizes of ui_style, and returns a plain pointer so the caller can adjust it further.
 * AddTermButton is composed from AddTermText, so button labels go through the same translated text
 * widget as free-standing ones. No state is kept between calls; the order of calls only decides
 * the order of the siblings.
 */
#include "ui/ui_build.h"

#include "engine/ui/text.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "ui/loc_text.h"
#include "ui/ui_style.h"

namespace decant::ui_build {

// Add it before the page's other parts: later siblings are drawn over earlier ones and take the
// pointer first, so a scrim added last would cover the page's own buttons.
engine::Image* AddScrim(engine::Widget& parent, const std::string& name) {
    auto* scrim = parent.AddChild<engine::Image>(name);
    scrim->SetLayout(engine::RectLayout::Stretch());
    scrim->SetFillsWindow(true);
    scrim->SetColor(ui_style::kScrim);
    scrim->SetRaycastTarget(true);
    return scrim;
}

engine::Image* AddPanel(engine::Widget& parent, const std::string& name, engine::Vec2 size,
                        engine::Vec2 position) {
    auto* panel = parent.AddChild<engine::Image>(name);
    // The anchor is the parent's centre and y grows upward, so a position of {0, 100} raises the
    // panel by 100 units.
    panel->SetLayout(engine::RectLayout::Anchored({0.5f, 0.5f}, position, size));
    panel->SetColor(ui_style::kPanel);
    panel->SetCornerRadius(ui_style::kPanelCorner);
    return panel;
}

LocText* AddTermText(engine::Widget& parent, const std::string& name, const std::string& term,
                     const engine::RectLayout& layout, float fontSize, engine::Color color) {
    auto* text = parent.AddChild<LocText>(name, term);
    text->SetLayout(layout);
    text->SetFontSize(fontSize);
    text->SetColor(color);
    return text;
}

engine::Button* AddTermButton(engine::Widget& parent, const std::string& name,
                              const std::string& term, const engine::RectLayout& layout,
                              engine::Color color) {
    auto* button = parent.AddChild<engine::Button>(name);
    button->SetLayout(layout);
    button->SetColor(color);
    button->SetCornerRadius(ui_style::kButtonCorner);
    // The label stretches over the whole button, so it follows the button's size. It is white
    // whatever `color` is, so pick a button colour that white text can be read on.
    AddTermText(*button, "label", term, engine::RectLayout::Stretch(), ui_style::kButtonLabelSize,
                engine::Color::White());
    return button;
}

engine::Text* AddGlyph(engine::Node& parent, const std::string& name, uint32_t codepoint,
                       const engine::RectLayout& layout, float size, engine::Color color) {
    auto* glyph = parent.AddChild<engine::Text>(name, engine::Text::Icon(codepoint));
    // The code point is only text until the icon face is chosen; in another face it would not show
    // the intended glyph.
    glyph->SetFace(engine::FontFace::Icon);
    glyph->SetLayout(layout);
    glyph->SetFontSize(size);
    glyph->SetColor(color);
    return glyph;
}

}  // namespace decant::ui_build
