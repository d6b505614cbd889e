/*
 * Builds the pieces the offer pages share, each as a child of the widget the caller passes in, and
 * returns a raw pointer to it for the caller to wire up. No click listener is attached here. The
 * plain images drawn on top of a button or panel stop being raycast targets, so a tap on them
 * reaches the widget beneath.
 */
#include "ui/pages/offer_widgets.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "ui/loc_text.h"
#include "ui/pages/main_page_widgets.h"
#include "ui/ui_build.h"
#include "ui/ui_style.h"

namespace decant::offer_widgets {

using engine::Color;
using engine::RectLayout;

RectLayout FromTop(float y, engine::Vec2 size, float x) {
    return RectLayout::Anchored({0.5f, 1}, {x, y}, size);
}

engine::Button* AddCloseButton(engine::Widget& panel, const std::string& name) {
    // A touch target of 140 units around the visible disc.
    auto* button = panel.AddChild<engine::Button>(name);
    // Both offsets are negative because they count from the panel's top right corner, anchor (1,
    // 1), and have to lead inwards.
    button->SetLayout(RectLayout::Anchored({1, 1}, {-90, -90}, {140, 140}));
    button->SetColor(Color::Clear());
    auto* disc = button->AddChild<engine::Image>("disc");
    disc->SetLayout(RectLayout::Anchored({0.5f, 0.5f}, {0, 0},
                                         {kCloseButtonSize * 0.8f, kCloseButtonSize * 0.8f}));
    disc->SetColor(Color::Hex("#C9CED8"));
    // The disc is 120 * 0.8 = 96 units wide and its radius 120 * 0.4 = 48 is exactly half, which
    // makes it a circle. Change the two factors together.
    disc->SetCornerRadius(kCloseButtonSize * 0.4f);
    disc->SetRaycastTarget(false);
    ui_build::AddGlyph(*disc, "icon", icon::kTimes, RectLayout::Stretch(), 52);
    return button;
}

engine::Image* AddHalo(engine::Widget& panel, uint32_t glyph, float diameter) {
    auto* halo = panel.AddChild<engine::Image>("halo");
    halo->SetLayout(RectLayout::Anchored({0.5f, 1}, {0, 0}, {diameter, diameter}));
    halo->SetColor(kHalo);
    halo->SetCornerRadius(diameter / 2);
    halo->SetRaycastTarget(false);
    auto* ring = halo->AddChild<engine::Image>("ring");
    // At the default diameter of 220 the inset is 17.6 on every side, so the halo's pale rim shows
    // around a gradient disc 184.8 wide.
    const float inset = diameter * 0.08f;
    ring->SetLayout(RectLayout::Stretch(inset, inset, inset, inset));
    ring->SetGradient(Color::Hex("#3D6FE0"), Color::Hex("#6F97F5"));
    ring->SetCornerRadius(diameter / 2);
    ring->SetRaycastTarget(false);
    ui_build::AddGlyph(*ring, "icon", glyph, RectLayout::Stretch(), diameter * 0.42f);
    return halo;
}

engine::Button* AddAdvertButton(engine::Widget& parent, const std::string& name,
                                const std::string& term, const RectLayout& layout) {
    auto* button = parent.AddChild<engine::Button>(name);
    button->SetLayout(layout);
    button->SetColor(ui_style::kAdvert);
    button->SetGradient(kAdvertEdge, ui_style::kAdvert);
    button->SetCornerRadius(ui_style::kButtonCorner);
    auto* face = button->AddChild<engine::Widget>("activeState");
    face->SetLayout(RectLayout::Stretch());
    ui_build::AddGlyph(*face, "film", level_widgets::icon::kFilm,
                       RectLayout::Anchored({0, 0.5f}, {80, 0}, {80, 80}), 50);
    // The left inset of 130, against 40 on the right, leaves room for the film glyph.
    ui_build::AddTermText(*face, "label", term, RectLayout::Stretch(130, 0, 40, 0),
                          ui_style::kButtonLabelSize, Color::White());
    return button;
}

}  // namespace decant::offer_widgets
