/*
 * Reads the key table from JSON and builds the overlay that shows it. LoadKeyHelp gets its table
 * through the two from_json functions, which the JSON library finds by argument type, so they have
 * to stay in the same namespace as the row and table types. The overlay's constructor then lays
 * out the whole panel in one go, with an offset that moves down by one row height per line.
 */
#include "ui/pages/key_help.h"

#include <algorithm>

#include "engine/assets.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/loc_text.h"
#include "ui/ui_build.h"
#include "ui/ui_style.h"

namespace decant {

// at() throws on a missing key, so a row without gamepad buttons still needs an empty "gamepad"
// string.
void from_json(const nlohmann::json& json, KeyHelpRow& row) {
    json.at("keys").get_to(row.keys);
    json.at("gamepad").get_to(row.gamepad);
    json.at("action").get_to(row.action);
}

void from_json(const nlohmann::json& json, KeyHelpTable& table) {
    json.at("rows").get_to(table.rows);
}

KeyHelpTable LoadKeyHelp() {
    return engine::Resources::Load<KeyHelpTable>("KeyHelp").value_or(KeyHelpTable{});
}

namespace {

constexpr float kPanelWidth = 1020;
constexpr float kRowHeight = 92;
constexpr float kTitleBand = 190;
constexpr float kFooterBand = 150;
constexpr float kKeysWidth = 300;
constexpr float kPadWidth = 250;
constexpr float kSide = 45;

// Shows the text as it stands, for key and button names; terms to be translated go through
// AddTermText instead. The pivot is the top-left corner, so y is the row's upper edge.
engine::Text* AddCell(engine::Widget& parent, const std::string& name, const std::string& text,
                      float x, float width, float y, engine::Color color) {
    auto* cell = parent.AddChild<engine::Text>(name, text);
    cell->SetLayout(engine::RectLayout::Anchored({0, 1}, {x, y}, {width, kRowHeight}, {0, 1}));
    cell->SetFontSize(ui_style::kBodySize);
    cell->SetColor(color);
    cell->SetAlignment(engine::HAlign::Left, engine::VAlign::Middle);
    return cell;
}

}  // namespace

KeyHelpOverlay::KeyHelpOverlay(const KeyHelpTable& table) : engine::Widget("KeyHelp") {
    SetLayout(engine::RectLayout::Stretch());
    ui_build::AddScrim(*this);
    // The extra row is for the column head. Ten rows give 190 + 92 * 11 + 150 = 1352.
    const float height = kTitleBand + kRowHeight * float(table.rows.size() + 1) + kFooterBand;
    engine::Image* panel = ui_build::AddPanel(*this, "panel", {kPanelWidth, height});
    ui_build::AddTermText(
        *panel, "title", kTitleTerm,
        engine::RectLayout::Anchored({0.5f, 1}, {0, -40}, {kPanelWidth - 80, 110}, {0.5f, 1}),
        ui_style::kTitleSize, ui_style::kInk);

    const engine::Color muted = ui_style::kInk.WithAlpha(0.6f);
    // The action column takes what the other two leave: it starts at 45 + 300 + 250 = 595 and is
    // 1020 - 595 - 45 = 380 wide.
    const float actionX = kSide + kKeysWidth + kPadWidth;
    const float actionWidth = kPanelWidth - actionX - kSide;
    // Negative is down from the panel's top edge: the head is at -190, the first row at -282, the
    // next at -374.
    float y = -kTitleBand;
    // The column heads: the gamepad's, as the keys speak for themselves.
    auto* padHead =
        ui_build::AddTermText(*panel, "gamepadHead", kGamepadTerm,
                              engine::RectLayout::Anchored({0, 1}, {kSide + kKeysWidth, y},
                                                           {kPadWidth, kRowHeight}, {0, 1}),
                              ui_style::kSmallSize, muted);
    padHead->SetAlignment(engine::HAlign::Left, engine::VAlign::Middle);
    y -= kRowHeight;
    auto* rows = panel->AddChild<engine::Widget>("rows");
    rows->SetLayout(engine::RectLayout::Stretch());
    for (size_t i = 0; i < table.rows.size(); ++i) {
        const KeyHelpRow& row = table.rows[i];
        auto* line = rows->AddChild<engine::Widget>(std::to_string(i));
        line->SetLayout(engine::RectLayout::Stretch());
        // Every second row, from the first on, gets a faint band; at 1020 - 90 + 30 = 960 it
        // reaches 15 past the columns on either side.
        if (i % 2 == 0) {
            auto* band = line->AddChild<engine::Image>("band");
            band->SetLayout(engine::RectLayout::Anchored(
                {0.5f, 1}, {0, y}, {kPanelWidth - 2 * kSide + 30, kRowHeight}, {0.5f, 1}));
            band->SetColor(ui_style::kInk.WithAlpha(0.05f));
            band->SetCornerRadius(20);
            band->SetRaycastTarget(false);
        }
        AddCell(*line, "keys", row.keys, kSide, kKeysWidth - 20, y, ui_style::kInk);
        AddCell(*line, "gamepad", row.gamepad, kSide + kKeysWidth, kPadWidth - 20, y, muted);
        auto* action = ui_build::AddTermText(
            *line, "action", row.action,
            engine::RectLayout::Anchored({0, 1}, {actionX, y}, {actionWidth, kRowHeight}, {0, 1}),
            ui_style::kBodySize, ui_style::kInk);
        action->SetAlignment(engine::HAlign::Left, engine::VAlign::Middle);
        // Two lines where a language needs them; the row holds both.
        action->SetWrap(true);
        y -= kRowHeight;
    }
    ui_build::AddTermText(
        *panel, "close", kCloseTerm,
        engine::RectLayout::Anchored({0.5f, 0}, {0, 45}, {kPanelWidth - 80, 70}, {0.5f, 0}),
        ui_style::kSmallSize, muted);
}

}  // namespace decant
