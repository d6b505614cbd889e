#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/render.h"
#include "engine/sdl/screenshot.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// A texture of the SDL renderer that can upload itself again: after SDL_RENDER_DEVICE_RESET the
// GPU copy is gone, so each texture keeps what it was made from (its pixels, or the file it was
// read from) and rebuilds on its next use. The software renderer's textures are surfaces in
// memory that no reset takes away: there the pixels go once uploaded, and a reset keeps the
// texture, so a full-screen background costs one copy, not two.
class SdlTexture final : public Texture {
public:
    ~SdlTexture() override;
    SdlTexture(const SdlTexture&) = delete;
    SdlTexture& operator=(const SdlTexture&) = delete;

    int width() const override { return m_width; }
    int height() const override { return m_height; }

    // The GPU texture, uploaded first if it was dropped; null when that fails or the renderer is
    // gone.
    SDL_Texture* Native() const;
    // Every pixel fully opaque: drawn without blending, which the software renderer does far
    // faster.
    bool opaque() const { return m_opaque; }
    // Bytes of source pixels kept for a rebuild.
    size_t keptBytes() const { return m_image.pixels.size() * sizeof(uint32_t); }

private:
    friend class TextureStore;
    SdlTexture(SDL_Renderer* renderer, bool resident, PixelImage image, std::filesystem::path file);
    void DropNative() const;

    mutable SDL_Renderer* m_renderer;  // null once the renderer has been destroyed
    mutable SDL_Texture* m_native = nullptr;
    mutable bool m_failed = false;  // a failed rebuild is not retried every frame
    int m_width, m_height;
    mutable bool m_opaque = false;
    bool m_resident;  // the renderer's textures survive its resets (software)
    // The source: pixels for made textures; a file (and no pixels kept) for loaded ones.
    mutable PixelImage m_image;
    std::filesystem::path m_file;
};

// Makes the renderer's textures and keeps track of them, so all can be dropped on a device reset
// and detached when the renderer goes.
class TextureStore {
public:
    explicit TextureStore(SDL_Renderer* renderer);
    ~TextureStore();  // detaches every live texture (they draw nothing afterwards)
    TextureStore(const TextureStore&) = delete;
    TextureStore& operator=(const TextureStore&) = delete;

    // `file` non-empty: the texture was read from it and rereads it to rebuild.
    std::shared_ptr<SdlTexture> Create(PixelImage image, std::filesystem::path file = {});
    // Every texture drops its GPU copy and uploads again when next drawn; the software
    // renderer's, which nothing can have lost, stay.
    void DropAll();
    size_t LiveCount();

private:
    void Prune();

    SDL_Renderer* m_renderer;
    bool m_resident = false;
    std::vector<std::weak_ptr<SdlTexture>> m_live;
};

}  // namespace engine
