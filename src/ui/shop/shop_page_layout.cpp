// The shop's widgets: a scrim over the board and a panel clear of the banner strip, holding the
// title, the close button and the coin balance, three tabs, the grid of six cells, and the price
// and free-coin buttons at its foot.
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/icon_glyphs.h"
#include "ui/loc_text.h"
#include "ui/pages/main_page_widgets.h"
#include "ui/shop/content_field.h"
#include "ui/shop/shop_page.h"
#include "ui/ui_build.h"
#include "ui/ui_style.h"

namespace decant {

namespace {

using engine::Color;
using engine::RectLayout;
using engine::Vec2;
using namespace level_widgets;

// The panel's insets from the canvas: the top row holds the coin counter (where the flying coins
// land, as on every level page) and the close button; the bottom one keeps above the banner.
constexpr float kSideInset = 30, kTopInset = 200, kBottomInset = 190;
constexpr Vec2 kTabSize{310, 120};
constexpr float kTabsY = -220;  // from the panel's top
constexpr Vec2 kCellSize{300, 390};
constexpr float kCellGap = 24;
constexpr float kRowGap = 70;
constexpr float kGridTop = -300;
constexpr Vec2 kFootButton{430, 150};
constexpr float kFootY = 120;  // from the panel's bottom
const Color kTab = Color::Hex("#5B6B8C");
constexpr float kScrimOverscan = 4000;

// Positions from the panel's top centre and bottom centre, for widgets that are children of the
// page (their names then read "Shop/buyBtn", "Shop/contentFields/2/contentFieldBtn").
RectLayout FromTop(Vec2 position, Vec2 size) {
    return RectLayout::Anchored({0.5f, 1}, {position.x, position.y - kTopInset}, size);
}
RectLayout FromBottom(Vec2 position, Vec2 size) {
    return RectLayout::Anchored({0.5f, 0}, {position.x, position.y + kBottomInset}, size);
}

engine::Button* AddTab(engine::Widget& parent, const std::string& name, const std::string& term,
                       float x) {
    auto* tab = parent.AddChild<engine::Button>(name);
    tab->SetLayout(FromTop({x, kTabsY}, kTabSize));
    tab->SetColor(kTab);
    tab->SetCornerRadius(kTabSize.y / 2);
    // Child 0: the highlight of the current tab.
    auto* highlight = tab->AddChild<engine::Image>("highlight");
    highlight->SetLayout(RectLayout::Stretch());
    highlight->SetGradient(ui_style::kPrimaryEdge, ui_style::kPrimary);
    highlight->SetCornerRadius(kTabSize.y / 2);
    highlight->SetRaycastTarget(false);
    auto* label = ui_build::AddTermText(*tab, "label", term, RectLayout::Stretch(),
                                        ui_style::kButtonLabelSize, Color::White());
    label->SetShadow(ui_style::kTextShadow, 2);
    return tab;
}

// A face of the free-coin button: the film glyph and the label, bright or dimmed.
engine::Widget* AddWatchFace(engine::Button& button, const std::string& name, Color color) {
    auto* face = button.AddChild<engine::Widget>(name);
    face->SetLayout(RectLayout::Stretch());
    ui_build::AddGlyph(*face, "film", icon::kFilm,
                       RectLayout::Anchored({0, 0.5f}, {70, 0}, {70, 70}), 46, color);
    ui_build::AddTermText(*face, "label", "idt_FreeCoins", RectLayout::Stretch(110, 0, 20, 0),
                          ui_style::kButtonLabelSize * 0.9f, color);
    return face;
}

}  // namespace

void ShopPage::BuildLayout() {
    // The scrim reaches past the canvas, so on a wide window the letter-box strips are dimmed too.
    ui_build::AddScrim(*this)->SetLayout(
        RectLayout::Stretch(-kScrimOverscan, -kScrimOverscan, -kScrimOverscan, -kScrimOverscan));
    auto* panel = AddChild<engine::Image>("panel");
    panel->SetLayout(RectLayout::Stretch(kSideInset, kBottomInset, kSideInset, kTopInset));
    // Opaque: the HUD below would show through the cells' gaps.
    panel->SetColor(ui_style::kPanel.WithAlpha(1));
    panel->SetCornerRadius(ui_style::kPanelCorner);

    ui_build::AddTermText(*this, "title", "idt_Shop", FromTop({0, -75}, {600, 100}),
                          ui_style::kTitleSize, ui_style::kInk);
    closeBtn = AddRoundButton(*this, "closeBtn", icon::kTimes, {1, 1},
                              {-kSideInset - 80, -kTopInset - 75}, 140, Color::Hex("#8A93A6"));
    coinCount = AddCoinPill(*this, "coinPanel", "coinIcon", "coinCount").count;

    backgroundBtn = AddTab(*this, "backgroundBtn", "idt_Backgrounds", -(kTabSize.x + 20));
    bottleBtn = AddTab(*this, "bottleBtn", "idt_Bottles", 0);
    capBtn = AddTab(*this, "capBtn", "idt_Caps", kTabSize.x + 20);

    // The grid takes the room between the tabs and the foot buttons, its two rows centred in it.
    auto* grid = AddChild<engine::Widget>("contentFields");
    const float gridWidth = 3 * kCellSize.x + 2 * kCellGap;
    const float sideInset = (engine::Canvas::kReferenceSize.x - gridWidth) / 2;
    grid->SetLayout(RectLayout::Stretch(sideInset, kBottomInset + kFootY + kFootButton.y / 2 + 30,
                                        sideInset, kTopInset - kGridTop));
    for (int i = 0; i < kCellCount; ++i) {
        const int column = i % 3, row = i / 3;
        auto* field = grid->AddChild<ContentField>(i, kCellSize);
        const float y = (kCellSize.y + kRowGap) / 2 * (row == 0 ? 1.0f : -1.0f);
        field->SetLayout(
            RectLayout::Anchored({(float(column) + 0.5f) / 3, 0.5f}, {0, y}, kCellSize));
        contentFields[size_t(i)] = field;
    }

    // The tab's price: bright when the balance reaches it.
    buyBtn = AddChild<engine::Button>("buyBtn");
    buyBtn->SetLayout(FromBottom({-(kFootButton.x / 2 + 20), kFootY}, kFootButton));
    buyBtn->SetGradient(ui_style::kPrimaryEdge, ui_style::kPrimary);
    buyBtn->SetCornerRadius(ui_style::kButtonCorner);
    AddCoin(*buyBtn, "coin", RectLayout::Anchored({0.5f, 0.5f}, {-80, 0}, {84, 84}));
    unlockcoinCostText = buyBtn->AddChild<engine::Text>("unlockcoinCostText", "500");
    unlockcoinCostText->SetLayout(RectLayout::Anchored({0.5f, 0.5f}, {50, 0}, {180, 120}));
    unlockcoinCostText->SetFontSize(ui_style::kNumberSize * 0.8f);
    unlockcoinCostText->SetColor(Color::White());
    unlockcoinCostText->SetShadow(ui_style::kTextShadow, 2);

    // Free coins by an advert; child 0 shows while an advert is ready, child 1 while not.
    watchBtn = AddChild<engine::Button>("watchBtn");
    watchBtn->SetLayout(FromBottom({kFootButton.x / 2 + 20, kFootY}, kFootButton));
    watchBtn->SetGradient(Color::Hex("#E08E00"), ui_style::kAdvert);
    watchBtn->SetCornerRadius(ui_style::kButtonCorner);
    AddWatchFace(*watchBtn, "activeState", Color::White());
    AddWatchFace(*watchBtn, "forbidState", Color::White().WithAlpha(0.6f))->SetActive(false);
}

}  // namespace decant
