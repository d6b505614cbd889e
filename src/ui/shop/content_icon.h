#pragma once

#include <string>

#include "board/board_art.h"
#include "engine/color.h"
#include "engine/render.h"
#include "engine/ui/widget.h"
#include "puzzle/puzzle_types.h"

namespace decant {

// A shop cell's picture of one cosmetic, drawn by the board's own art so the cell shows exactly
// what the board will: a background as a small screen of it, a skin as its glass holding three
// layers, a cap at the size of the cell.
class ContentIcon : public engine::Widget {
public:
    // The dusk-blue plate a picture stands on, as glass and caps stand on the board.
    static constexpr engine::Color kPlate = engine::Color::Hex("#22335F");
    static constexpr engine::Color kPlateBottom = engine::Color::Hex("#121B3A");
    static constexpr engine::Color kPlateTop = engine::Color::Hex("#2C4680");

    explicit ContentIcon(std::string name = "contentFieldItem");

    // The item `index` of the database's list of `kind`; an index past the list shows nothing.
    void Show(ItemType kind, int index);

    ItemType kind() const { return m_kind; }
    // The sprite the picture is drawn from (BgSprite, BottleSprite or CapSprite), empty if none.
    const std::string& sprite() const { return m_sprite; }

protected:
    void DrawSelf(engine::DrawContext& context) override;

private:
    void DrawBackground(const engine::DrawContext& context);

    ItemType m_kind = ItemType::Background;
    std::string m_sprite, m_waterSprite;
    bool m_sliced = true;
    // The background picture, made once per size and background.
    engine::TextureRef m_texture;
    const engine::IRenderer* m_textureRenderer = nullptr;
    std::string m_textureSprite;
    int m_textureWidth = 0, m_textureHeight = 0;
};

}  // namespace decant
