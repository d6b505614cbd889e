/*
 * Builds the panel, close button and list that the wallet and the withdrawal record have in
 * common, so the two pages line up. Each function adds its widget to the given parent, which owns
 * it, and returns a plain pointer for the caller to finish; AddCloseButton attaches no handler.
 */
#include "ui/wallet/wallet_widgets.h"

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "ui/pages/main_page_widgets.h"
#include "ui/ui_build.h"
#include "ui/ui_style.h"
#include "ui/wallet/wallet_style.h"

namespace decant::wallet_widgets {

using engine::RectLayout;

engine::Image* AddPagePanel(engine::Widget& parent) {
    auto* panel = parent.AddChild<engine::Image>("panel");
    // The margins run left, bottom, right, top, so the banner's height goes into the second one.
    panel->SetLayout(
        RectLayout::Stretch(wallet_style::kPanelSide,
                            engine::Canvas::kBannerHeight + wallet_style::kPanelBottomAboveBanner,
                            wallet_style::kPanelSide, wallet_style::kPanelTop));
    // Opaque, unlike the other panels: the record lies exactly over the wallet, and the wallet
    // over the settle page, whose texts would show through.
    panel->SetColor(engine::Color::White());
    panel->SetCornerRadius(ui_style::kPanelCorner);
    return panel;
}

engine::Button* AddCloseButton(engine::Widget& parent, engine::Color discColor,
                               engine::Color cross) {
    // A full touch target round a smaller disc.
    const float size = wallet_style::kCloseButtonSize;
    auto* button = parent.AddChild<engine::Button>("closeBtn");
    // The centre sits 140 / 2 + 6 = 76 units in from both edges, which leaves a gap of 6 between
    // the button and the corner.
    button->SetLayout(RectLayout::Anchored({1, 1}, {-size / 2 - 6, -size / 2 - 6}, {size, size}));
    button->SetColor(engine::Color::Clear());
    auto* disc = button->AddChild<engine::Image>("disc");
    // An inset of 22 on each side leaves a disc of 140 - 44 = 96 units. The presses belong to the
    // transparent button around it.
    disc->SetLayout(RectLayout::Stretch(22, 22, 22, 22));
    disc->SetColor(discColor);
    disc->SetCornerRadius(size);
    disc->SetRaycastTarget(false);
    ui_build::AddGlyph(*disc, "icon", wallet_style::icon::kTimes, RectLayout::Stretch(),
                       size * 0.34f, cross);
    return button;
}

engine::ScrollView* AddList(engine::Widget& panel, const std::string& name,
                            const std::string& contentName, float top) {
    auto* list = panel.AddChild<engine::ScrollView>(name);
    list->SetLayout(RectLayout::Stretch(30, 30, 30, top));
    list->content()->SetName(contentName);
    return list;
}

}  // namespace decant::wallet_widgets
