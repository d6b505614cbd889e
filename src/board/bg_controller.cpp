/*
 * Chooses the board's background on the first update and paints it from a cached texture.
 * ChangeSprite only records a sprite and draw type; DrawSelf compares these, the renderer and the
 * output size with what the texture was made for, and renders again on a mismatch. A new
 * background therefore appears at the next draw.
 */
#include "board/bg_controller.h"

#include "board/bottles_manager.h"
#include "board/game_content.h"
#include "engine/shapes.h"

namespace decant {

BgController::BgController() = default;

void BgController::ChangeSprite(const std::string& bgId) {
    const BgData* data = GameContent::LevelDatabase().GetBgDataByName(bgId);
    if (!data)
        return;
    // An entry with no sprite keeps the current one but still sets the draw type below.
    if (!data->BgSprite.empty())
        m_sprite = data->BgSprite;
    m_drawType = data->DrawMode == 1 ? DrawType::Sliced : DrawType::Tiled;
}

void BgController::DoAnimHeight(float, float) {}

void BgController::Update() {
    if (m_started)
        return;
    // Set before the lookup, so the choice runs once even if no name is found.
    m_started = true;
    // The player's selected one through the board's hooks; empty or unset: the database's first.
    std::string name;
    if (BottlesManager::HasInstance()) {
        if (const auto& selected = BottlesManager::Hooks().selectedBgName)
            name = selected();
    }
    const auto& backgrounds = GameContent::LevelDatabase().BackGrounds;
    if (name.empty() && !backgrounds.empty())
        name = backgrounds.front().Name;
    ChangeSprite(name);
}

void BgController::DrawSelf(engine::DrawContext& context) {
    // A draw arriving before the first update makes the choice itself.
    if (!m_started)
        Update();
    engine::IRenderer& renderer = context.renderer;
    engine::Vec2 size = renderer.OutputSize();
    int width = int(size.x), height = int(size.y);
    // Sizes truncate to whole pixels: 0.8 becomes 0 and draws nothing, leaving the cache
    // untouched.
    if (width <= 0 || height <= 0)
        return;
    if (!m_texture || m_textureRenderer != &renderer || m_textureWidth != width ||
        m_textureHeight != height || m_textureSprite != m_sprite || m_textureType != m_drawType) {
        art::RenderBackground(m_sprite, m_drawType == DrawType::Sliced, width, height, m_pixels);
        // Handed over: the renderer keeps them as the texture's source.
        m_texture = renderer.AdoptTexture(width, height, std::move(m_pixels.pixels));
        m_textureRenderer = &renderer;
        m_textureWidth = width;
        m_textureHeight = height;
        m_textureSprite = m_sprite;
        m_textureType = m_drawType;
        // A moved-from vector's contents are unspecified, so it is reset for the next render.
        m_pixels.pixels = {};
    }
    // Screen space: the background ignores the camera and the board's slides.
    engine::DrawContext screen{renderer, {}, context.alpha};
    engine::DrawSprite(screen, {}, m_texture.get(), {0, 0, size.x, size.y});
}

}  // namespace decant
