/*
 * Draws the picture of one background, bottle or cap. Show looks the item up in the level database
 * and keeps its sprite names; DrawSelf later turns them into art, sized to the widget's current
 * rectangle. Bottles and caps are drawn afresh each time, while a background is rendered to pixels
 * and kept as a texture until its sprite, its pixel size or the renderer changes.
 */
#include "ui/shop/content_icon.h"

#include <algorithm>
#include <cmath>

#include "board/game_content.h"
#include "engine/shapes.h"

namespace decant {

namespace {

// The glass is 3.2 units tall; a little room around it.
constexpr float kBottleUnitsTall = 3.5f;
// The cap is about 0.76 units wide.
constexpr float kCapUnitsWide = 0.95f;

}  // namespace

ContentIcon::ContentIcon(std::string name) : engine::Widget(std::move(name)) {}

void ContentIcon::Show(ItemType kind, int index) {
    m_kind = kind;
    // Cleared first, so an index out of range leaves the name empty and DrawSelf draws nothing,
    // not the previous item.
    m_sprite.clear();
    m_waterSprite.clear();
    const PuzzleDatabase& db = GameContent::LevelDatabase();
    // Gives null for an index outside the list. The sign is tested before the cast, as -1 turned
    // into size_t would be a huge number.
    const auto at = [index](const auto& list) {
        return index >= 0 && size_t(index) < list.size() ? &list[size_t(index)] : nullptr;
    };
    switch (kind) {
        case ItemType::Background:
            if (const BgData* bg = at(db.BackGrounds)) {
                m_sprite = bg->BgSprite;
                m_sliced = bg->DrawMode == 1;
            }
            break;
        case ItemType::Bottle:
            if (const BottleSkinData* skin = at(db.Skins)) {
                m_sprite = skin->BottleSprite;
                m_waterSprite = skin->WaterSprite;
            }
            break;
        case ItemType::Cap:
            if (const CapData* cap = at(db.Caps))
                m_sprite = cap->CapSprite;
            break;
    }
}

void ContentIcon::DrawSelf(engine::DrawContext& context) {
    if (m_sprite.empty())
        return;
    engine::Rect rect = localRect();
    if (rect.w <= 0 || rect.h <= 0)
        return;
    engine::Vec2 centre{rect.x + rect.w / 2, rect.y + rect.h / 2};
    switch (m_kind) {
        case ItemType::Background:
            DrawBackground(context);
            break;
        case ItemType::Bottle: {
            // The smaller factor wins, so the whole bottle fits: at 70 by 140, 140 / 3.5 = 40 is
            // taken over 70 / 1.2 = 58.3.
            float scale = std::min(rect.h / kBottleUnitsTall, rect.w / 1.2f);
            art::DrawBottleIcon(context,
                                LocalToWorld() * engine::Affine2::TRS(centre, 0, {scale, scale}),
                                m_sprite, m_waterSprite);
            break;
        }
        case ItemType::Cap: {
            // The cap is given 0.95 by 0.76 units: an area of 95 by 95 allows 100 by width and 125
            // by height, so 100 is taken.
            float scale = std::min(rect.w / kCapUnitsWide, rect.h / (kCapUnitsWide * 0.8f));
            art::DrawCap(context, LocalToWorld() * engine::Affine2::TRS(centre, 0, {scale, scale}),
                         m_sprite);
            break;
        }
    }
}

void ContentIcon::DrawBackground(const engine::DrawContext& context) {
    engine::Rect rect = localRect();
    auto screen = ScreenRect();
    if (!screen)
        return;
    // At least one pixel each way, since a width of 0.4 would round to an empty texture.
    int width = std::max(1, int(std::lround(screen->w)));
    int height = std::max(1, int(std::lround(screen->h)));
    engine::IRenderer& renderer = context.renderer;
    // Position is not compared, so a cell that moves at the same pixel size reuses its texture.
    if (!m_texture || m_textureRenderer != &renderer || m_textureSprite != m_sprite ||
        m_textureWidth != width || m_textureHeight != height) {
        // A tiled background keeps its tile at the board's scale: the cell is a window on it.
        art::BackgroundImage pixels;
        float screenHeight = renderer.OutputSize().y;
        art::RenderBackground(m_sprite, m_sliced, width, height, pixels,
                              m_sliced ? 0 : screenHeight);
        m_texture = renderer.CreateTexture(width, height, pixels.pixels);
        m_textureRenderer = &renderer;
        m_textureSprite = m_sprite;
        m_textureWidth = width;
        m_textureHeight = height;
    }
    engine::DrawSprite(context, LocalToWorld(), m_texture.get(), rect);
}

}  // namespace decant
