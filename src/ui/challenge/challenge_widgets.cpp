/*
 * Builds the widgets shared by the challenge pages and the miniature board of LevelPreview. The
 * Add functions create a child under the given parent, style it and return it, so a page only
 * wires up clicks and texts. LevelPreview keeps a single tile as the root of its drawing: Show
 * replaces that tile and, given a level, has BuildMiniature choose a grid and fill it with bottles
 * and coloured layers. Layer colours come from the level database, so it must be available by the
 * time a level is shown.
 */
#include "ui/challenge/challenge_widgets.h"

#include <algorithm>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "flow/game_controller.h"
#include "puzzle/level_data.h"
#include "ui/pages/main_page_widgets.h"
#include "ui/ui_build.h"
#include "ui/ui_style.h"

namespace decant::challenge_widgets {

namespace {

using engine::Color;
using engine::RectLayout;
using engine::Vec2;

constexpr float kCloseSize = 96;
constexpr float kTilePadding = 18;
constexpr int kMaxRows = 4;
constexpr float kUnitsPerBottle = 4;

// Scales the three colour channels to 78% and keeps alpha, so a translucent colour stays equally
// translucent.
Color Darker(Color color) {
    return {color.r * 0.78f, color.g * 0.78f, color.b * 0.78f, color.a};
}

}  // namespace

engine::Image* AddPanel(engine::Widget& parent, const std::string& name, Vec2 size, Vec2 position) {
    auto* panel = ui_build::AddPanel(parent, name, size, position);
    panel->SetColor(ui_style::kPanel.WithAlpha(1));
    return panel;
}

engine::Image* AddPopupPanel(engine::Widget& page, engine::Widget*& trans, Vec2 size,
                             Vec2 position) {
    ui_build::AddScrim(page);
    trans = page.AddChild<engine::Widget>("content");
    trans->SetLayout(RectLayout::Stretch());
    return AddPanel(*trans, "panel", size, position);
}

void AddTrophyHeader(engine::Widget& panel, engine::Vec2 panelSize, float titleWidth) {
    auto* halo = level_widgets::AddBadge(panel, "halo", {0, panelSize.y / 2 - 150}, 200,
                                         engine::Color::Hex("#FFF1CC"));
    ui_build::AddGlyph(*halo, "trophy", icon::kTrophy, engine::RectLayout::Stretch(), 110,
                       engine::Color::Hex("#F5A623"));
    ui_build::AddTermText(panel, "title", "idt_ChallengeSuccess",
                          engine::RectLayout::Anchored({0.5f, 1}, {0, -310}, {titleWidth, 90}),
                          ui_style::kTitleSize - 8, ui_style::kInk);
}

engine::Button* AddCloseButton(engine::Widget& parent, const std::string& name, Vec2 position) {
    return level_widgets::AddRoundButton(parent, name, icon::kTimes, {1, 1}, position, kCloseSize,
                                         level_widgets::kMenuButton);
}

engine::Button* AddWideButton(engine::Widget& parent, const std::string& name,
                              const std::string& term, const RectLayout& layout, Color color) {
    auto* button = ui_build::AddTermButton(parent, name, term, layout, color);
    button->SetGradient(Darker(color), color);
    return button;
}

engine::Image* AddIconDisc(engine::Widget& parent, const std::string& name, uint32_t glyph,
                           const RectLayout& layout, Color color) {
    // Radius and glyph size both derive from sizeDelta, so the layout has to carry a real size
    // there. A 120 by 120 disc gets radius 60 and a glyph of 60; with unequal sides the shorter
    // one decides and the shape becomes a capsule.
    auto* disc = parent.AddChild<engine::Image>(name);
    disc->SetLayout(layout);
    disc->SetColor(color);
    disc->SetCornerRadius(std::min(layout.sizeDelta.x, layout.sizeDelta.y) / 2);
    disc->SetRaycastTarget(false);
    ui_build::AddGlyph(*disc, "icon", glyph, RectLayout::Stretch(),
                       std::min(layout.sizeDelta.x, layout.sizeDelta.y) * 0.5f);
    return disc;
}

engine::Text* AddInkText(engine::Widget& parent, const std::string& name, const RectLayout& layout,
                         float size, const std::string& text) {
    auto* label = parent.AddChild<engine::Text>(name, text);
    label->SetLayout(layout);
    label->SetFontSize(size);
    label->SetColor(ui_style::kInk);
    return label;
}

// ----- the preview -----

LevelPreview::LevelPreview(std::string name, Vec2 size)
    : engine::Widget(std::move(name)), m_size(size) {
    SetLayout(RectLayout::Anchored({0.5f, 0.5f}, {0, 0}, size));
    SetRaycastTarget(false);
}

// Can be called repeatedly, as a page does at each opening. The picture name is only stored; what
// appears depends on the level alone.
void LevelPreview::Show(const std::string& pictureName, const LevelData* level) {
    m_pictureName = pictureName;
    // The whole miniature hangs under the tile, so removing it clears the former bottles and
    // layers in one step.
    if (m_tile)
        RemoveChild(m_tile);
    m_tile = AddChild<engine::Image>("tile");
    m_tile->SetLayout(RectLayout::Stretch());
    m_tile->SetColor(kBoardTile);
    m_tile->SetCornerRadius(28);
    m_tile->SetRaycastTarget(false);
    if (level)
        BuildMiniature(*level);
}

// Works in two passes: first the row count that gives the widest bottle, then one glass per bottle
// with its layers. Five bottles on a 700 by 700 preview leave 664 by 664 inside the padding; one
// row allows a width of 82.3, two rows 99.6, three rows 66.4, so two rows win, with three bottles
// above and two below.
void LevelPreview::BuildMiniature(const LevelData& level) {
    const int count = level.BottleCount();
    if (count <= 0)
        return;
    const Vec2 inner{m_size.x - 2 * kTilePadding, m_size.y - 2 * kTilePadding};
    // As many rows as make the bottles largest in the tile's shape.
    int rows = 1;
    float bottleW = 0;
    for (int r = 1; r <= kMaxRows; ++r) {
        // Rounds up, so a partly filled last row still counts: 5 bottles in 2 rows need 3 columns.
        const int columns = (count + r - 1) / r;
        const float w = std::min(inner.x / float(columns) * 0.62f, inner.y / float(r) * 0.3f);
        // A tie keeps the smaller row count, so another row is taken only when it makes the
        // bottles wider. This also rules out a grid whose last row would be empty.
        if (w > bottleW) {
            bottleW = w;
            rows = r;
        }
    }
    const int perRow = (count + rows - 1) / rows;
    const float slotW = inner.x / float(perRow);
    const float slotH = inner.y / float(rows);
    // Height is limited by the slot and by the bottle's proportions. In the five-bottle example
    // the slot gives 272.2 and the width 338.6, so 272.2 is used.
    const float bottleH = std::min(slotH * 0.82f, bottleW * 3.4f);
    const PuzzleDatabase& database = GameController::LevelDatabase();
    for (int i = 0; i < count; ++i) {
        const int row = i / perRow, column = i % perRow;
        // The last row takes what is left over and is centred by its own count: two bottles in
        // slots of 221.3 start at -221.3 and have their centres at -110.7 and 110.7.
        const int inRow = row == rows - 1 ? count - perRow * (rows - 1) : perRow;
        const float rowLeft = -slotW * float(inRow) / 2;
        const Vec2 centre{rowLeft + slotW * (float(column) + 0.5f),
                          inner.y / 2 - slotH * (float(row) + 0.5f)};
        auto* glass = m_tile->AddChild<engine::Image>(std::to_string(i));
        glass->SetLayout(RectLayout::Anchored({0.5f, 0.5f}, centre, {bottleW, bottleH}));
        glass->SetColor(Color::White().WithAlpha(0.22f));
        glass->SetCornerRadius(bottleW * 0.3f);
        glass->SetRaycastTarget(false);
        // Bottles from FullBottleCount on stay empty glasses. The second test covers a level whose
        // data list is shorter than its bottle count.
        if (i >= level.FullBottleCount || size_t(i) >= level.BottleData.size())
            continue;
        // Layers are stored surface first; draw them up from the bottom.
        const auto& layers = level.BottleData[size_t(i)].WaterLayers;
        // Four units fill the glass except for a margin of a tenth of the width at the bottom and
        // at the top: (272.2 - 19.9) / 4 gives about 63.1 per unit.
        const float unitH = (bottleH - bottleW * 0.2f) / kUnitsPerBottle;
        float filled = bottleW * 0.1f;
        for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
            // A negative amount counts as zero, so it cannot pull the next layer down over the
            // previous one.
            const float h = unitH * std::max(layer->Amount, 0.0f);
            auto* band = glass->AddChild<engine::Image>("layer");
            band->SetLayout(
                RectLayout::Anchored({0.5f, 0}, {0, filled + h / 2}, {bottleW * 0.78f, h}));
            band->SetColor(database.PaletteColor(layer->ColorIndex));
            band->SetRaycastTarget(false);
            filled += h;
        }
        // Reached only for bottles that have data here, and added after the layers.
        if (level.BottleData[size_t(i)].bottleType == BottleType::Lock) {
            ui_build::AddGlyph(*glass, "lock", icon::kLock, RectLayout::Stretch(), bottleW * 0.6f);
        }
    }
}

}  // namespace decant::challenge_widgets
