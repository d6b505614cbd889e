/*
 * Resolves names through a map that stores null results too, so a failed name stays null until Add
 * replaces it.
 */
#include "ui/sprite_atlas.h"

namespace decant {

engine::TextureRef SpriteAtlas::GetSprite(const std::string& name) {
    if (auto it = m_sprites.find(name); it != m_sprites.end())
        return it->second;
    engine::TextureRef texture;
    if (m_loader) {
        ++m_loaderCalls;
        texture = m_loader(name);
    }
    m_sprites.emplace(name, texture);
    return texture;
}

}  // namespace decant
