#include "ui/shell/shell_widgets.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/loc_text.h"
#include "ui/shell/shell_style.h"
#include "ui/ui_build.h"
#include "ui/ui_style.h"

namespace decant::shell_widgets {

namespace {

using engine::Color;
using engine::RectLayout;
using engine::Vec2;

// The logo is drawn on a 300 x 560 grid around its centre and scaled to the asked height.
constexpr float kLogoGridHeight = 560;
constexpr float kLogoGridWidth = 300;

Color Darker(Color c, float shade = 0.78f) {
    return {c.r * shade, c.g * shade, c.b * shade, c.a};
}

struct LogoPainter {
    engine::Widget& logo;
    float scale;

    engine::Image* Shape(const char* name, Vec2 centre, Vec2 size, float radius, Color color) {
        auto* part = logo.AddChild<engine::Image>(name);
        part->SetLayout(RectLayout::Anchored({0.5f, 0.5f}, {centre.x * scale, centre.y * scale},
                                             {size.x * scale, size.y * scale}));
        part->SetCornerRadius(radius * scale);
        part->SetColor(color);
        part->SetRaycastTarget(false);
        return part;
    }
};

}  // namespace

engine::Image* AddBackdrop(engine::Widget& parent, const std::string& name) {
    auto* backdrop = parent.AddChild<engine::Image>(name);
    backdrop->SetLayout(RectLayout::Stretch());
    backdrop->SetGradient(shell_style::kBackdropLow, shell_style::kBackdropHigh);
    backdrop->SetRaycastTarget(false);
    return backdrop;
}

engine::Widget* AddBottleLogo(engine::Widget& parent, const std::string& name, Vec2 position,
                              float height) {
    using namespace shell_style;
    const float scale = height / kLogoGridHeight;
    auto* logo = parent.AddChild<engine::Widget>(name);
    logo->SetLayout(RectLayout::Anchored({0.5f, 0.5f}, position,
                                         {kLogoGridWidth * scale, kLogoGridHeight * scale}));
    LogoPainter paint{*logo, scale};
    // Rims first, then the dark glass over their middles, so the neck joins the body seamlessly.
    paint.Shape("neckRim", {0, 185}, {132, 120}, 30, kGlassRim);
    paint.Shape("bodyRim", {0, -60}, {300, 440}, 96, kGlassRim);
    paint.Shape("neck", {0, 175}, {108, 130}, 20, kGlassInside);
    paint.Shape("body", {0, -60}, {276, 416}, 84, kGlassInside);
    // The bottom layer is rounded like the glass; the layers above hide its upper corners.
    paint.Shape("layer0", {0, -154}, {276, 228}, 84, kLiquidBottom);
    paint.Shape("layer1", {0, -65}, {276, 110}, 0, kLiquidMiddle);
    paint.Shape("layer2", {0, 40}, {276, 100}, 0, kLiquidTop);
    paint.Shape("surface", {0, 86}, {276, 8}, 4, Color::White().WithAlpha(0.28f));
    paint.Shape("highlight", {-100, -30}, {22, 300}, 11, kGlassHighlight);
    paint.Shape("bubble0", {52, 10}, {22, 22}, 11, Color::White().WithAlpha(0.45f));
    paint.Shape("bubble1", {78, -80}, {14, 14}, 7, Color::White().WithAlpha(0.4f));
    auto* cap = paint.Shape("cap", {0, 255}, {156, 50}, 18, kCap);
    cap->SetGradient(Darker(kCap), kCap);
    return logo;
}

engine::Text* AddGlyph(engine::Node& parent, const std::string& name, uint32_t codepoint,
                       const RectLayout& layout, float size, Color color) {
    auto* glyph = parent.AddChild<engine::Text>(name, engine::Text::Icon(codepoint));
    glyph->SetFace(engine::FontFace::Icon);
    glyph->SetLayout(layout);
    glyph->SetFontSize(size);
    glyph->SetColor(color);
    return glyph;
}

engine::Button* AddRoundIconButton(engine::Widget& parent, const std::string& name,
                                   uint32_t codepoint, const RectLayout& layout, Color color) {
    auto* button = parent.AddChild<engine::Button>(name);
    button->SetLayout(layout);
    const float diameter = layout.sizeDelta.x;
    button->SetColor(color);
    button->SetGradient(Darker(color), color);
    button->SetCornerRadius(diameter / 2);
    AddGlyph(*button, "icon", codepoint, RectLayout::Stretch(), diameter * 0.45f);
    return button;
}

engine::Button* AddLinkButton(engine::Widget& parent, const std::string& name,
                              const std::string& term, const RectLayout& layout, Color textColor) {
    auto* button = parent.AddChild<engine::Button>(name);
    button->SetLayout(layout);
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
    const float height = layout.sizeDelta.y;
    AddGlyph(*button, "icon", codepoint,
             RectLayout::Anchored({0, 0.5f}, {height * 0.55f, 0}, {height * 0.6f, height * 0.6f}),
             height * 0.3f, shell_style::kSoundTile);
    ui_build::AddTermText(*button, "label", term, RectLayout::Stretch(height, 0, 24, 0),
                          ui_style::kBodySize, ui_style::kInk);
    return button;
}

LocText* AddPanelTitle(engine::Widget& panel, const std::string& term, float top) {
    return ui_build::AddTermText(panel, "title", term,
                                 RectLayout::Anchored({0.5f, 1}, {0, -top}, {760, 110}),
                                 ui_style::kTitleSize, ui_style::kInk);
}

}  // namespace decant::shell_widgets
