/*
 * Builds the shared widgets from plain images, buttons and texts, keeping no state of its own.
 * Each function attaches a root to the given parent, styles it, adds any inner parts and returns
 * pointers into that tree for the caller to adjust. Circles are square layouts whose corner radius
 * is half the side.
 */
#include "ui/pages/main_page_widgets.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/loc_text.h"
#include "ui/ui_build.h"
#include "ui/ui_style.h"

namespace decant::level_widgets {

namespace {

using engine::Color;
using engine::RectLayout;
using engine::Vec2;

constexpr float kEdgeShade = 0.78f;

Color Darker(Color c) {
    return {c.r * kEdgeShade, c.g * kEdgeShade, c.b * kEdgeShade, c.a};
}

}  // namespace

engine::Button* AddRoundButton(engine::Widget& parent, const std::string& name, uint32_t codepoint,
                               Vec2 anchor, Vec2 position, float diameter, Color color) {
    auto* button = parent.AddChild<engine::Button>(name);
    button->SetLayout(RectLayout::Anchored(anchor, position, {diameter, diameter}));
    button->SetColor(color);
    button->SetGradient(Darker(color), color);
    button->SetCornerRadius(diameter / 2);
    // Added before the caller can attach anything else, which keeps the glyph at child 0. Its size
    // follows the button: a diameter of 150 gives 63.
    ui_build::AddGlyph(*button, "icon", codepoint, RectLayout::Stretch(), diameter * 0.42f);
    return button;
}

engine::Image* AddBadge(engine::Widget& parent, const std::string& name, Vec2 offset,
                        float diameter, Color color) {
    auto* badge = parent.AddChild<engine::Image>(name);
    badge->SetLayout(RectLayout::Anchored({0.5f, 0.5f}, offset, {diameter, diameter}));
    badge->SetColor(color);
    badge->SetCornerRadius(diameter / 2);
    badge->SetRaycastTarget(false);
    return badge;
}

engine::Image* AddCoin(engine::Widget& parent, const std::string& name, const RectLayout& layout) {
    auto* coin = parent.AddChild<engine::Image>(name);
    coin->SetLayout(layout);
    coin->SetColor(kCoinRim);
    coin->SetCornerRadius(layout.sizeDelta.x / 2);
    coin->SetRaycastTarget(false);
    auto* face = coin->AddChild<engine::Image>("face");
    // The rim is what the inset leaves uncovered. It is taken from sizeDelta.x, so the layout
    // needs a fixed, square size: 88 wide gives a rim of 8.8.
    const float inset = layout.sizeDelta.x * 0.1f;
    face->SetLayout(RectLayout::Stretch(inset, inset, inset, inset));
    face->SetGradient(Color::Hex("#F5B52E"), Color::Hex("#FFE08A"));
    face->SetCornerRadius(layout.sizeDelta.x / 2);
    face->SetRaycastTarget(false);
    return coin;
}

CoinPill AddCoinPill(engine::Widget& parent, const std::string& pillName,
                     const std::string& coinName, const std::string& countName) {
    CoinPill parts;
    parts.pill = parent.AddChild<engine::Image>(pillName);
    parts.pill->SetLayout(RectLayout::Anchored({0, 1}, kCoinPillPosition, kCoinPillSize));
    parts.pill->SetColor(kPill);
    parts.pill->SetCornerRadius(kCoinPillSize.y / 2);
    parts.pill->SetRaycastTarget(false);
    // Leaves 8 units above and below the coin: a pill 104 high gets a coin of 88, spanning x = 8
    // to 96.
    const float coinSize = kCoinPillSize.y - 16;
    parts.coin =
        AddCoin(*parts.pill, coinName,
                RectLayout::Anchored({0, 0.5f}, {8 + coinSize / 2, 0}, {coinSize, coinSize}));
    parts.count = parts.pill->AddChild<engine::Text>(countName, "0");
    // The number starts at 112, clear of the coin, and is centred in the remaining 184 units, not
    // in the whole pill.
    parts.count->SetLayout(RectLayout::Stretch(coinSize + 24, 0, 24, 0));
    parts.count->SetFontSize(ui_style::kNumberSize * 0.85f);
    parts.count->SetAlignment(engine::HAlign::Center, engine::VAlign::Middle);
    parts.count->SetShadow(ui_style::kTextShadow, 3);
    return parts;
}

LocText* AddCaption(engine::Widget& parent, const std::string& name, const std::string& term,
                    Vec2 offset, float width) {
    auto* caption = parent.AddChild<LocText>(name, term);
    // The offset is to the caption's centre: at -105 its top edge is at -83, just below a button
    // of radius 75.
    caption->SetLayout(RectLayout::Anchored({0.5f, 0.5f}, offset, {width, 44}));
    caption->SetFontSize(ui_style::kSmallSize);
    caption->SetColor(Color::White());
    caption->SetShadow(ui_style::kTextShadow, 3);
    return caption;
}

}  // namespace decant::level_widgets
