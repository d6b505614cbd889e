#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "engine/math.h"
#include "engine/render.h"

namespace decant {

// A picture cut from a texture: the part it covers and its pivot, as fractions of that part.
struct Sprite {
    engine::TextureRef texture;
    engine::Rect rect;
    engine::Vec2 pivot{0.5f, 0.5f};

    explicit operator bool() const { return texture != nullptr; }
};

// Named UI pictures. Pictures come from the loader the first time a name is asked for (the game
// reads "sprites/<name>.png" through its renderer) and are kept; a name the loader cannot supply
// is remembered as missing, so it is not looked for every frame.
class SpriteAtlas {
public:
    using Loader = std::function<engine::TextureRef(const std::string& name)>;

    explicit SpriteAtlas(Loader loader = {}) : m_loader(std::move(loader)) {}

    // Null when the atlas has no picture of that name.
    engine::TextureRef GetSprite(const std::string& name);
    void Add(const std::string& name, engine::TextureRef texture) {
        m_sprites[name] = std::move(texture);
    }
    // Names asked of the loader so far (tests).
    int loaderCalls() const { return m_loaderCalls; }

private:
    Loader m_loader;
    std::unordered_map<std::string, engine::TextureRef> m_sprites;
    int m_loaderCalls = 0;
};

}  // namespace decant
