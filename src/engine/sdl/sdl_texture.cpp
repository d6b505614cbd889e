/*
 * Holds pictures whose SDL textures are created on first use and can be dropped and rebuilt.
 * Native() uploads from the kept pixels, or rereads the file when those were released after an
 * earlier upload. TextureStore tracks its textures by weak pointer, so it can drop all native
 * handles on a reset and detach survivors when it is destroyed.
 */
#include "engine/sdl/sdl_texture.h"

#include <SDL.h>

#include <algorithm>

#include "engine/log.h"

namespace engine {

SdlTexture::SdlTexture(SDL_Renderer* renderer, PixelImage image, std::filesystem::path file)
    : m_renderer(renderer),
      m_width(image.width),
      m_height(image.height),
      m_image(std::move(image)),
      m_file(std::move(file)) {}

SdlTexture::~SdlTexture() {
    DropNative();
}

// Leaves m_failed and the pixels alone, so the next Native() call can upload again.
void SdlTexture::DropNative() const {
    if (m_native)
        SDL_DestroyTexture(m_native);
    m_native = nullptr;
}

// Returns null after a failure, without retrying or logging again until DropAll() clears m_failed,
// and also once the store has cleared m_renderer.
SDL_Texture* SdlTexture::Native() const {
    if (m_native || m_failed || !m_renderer)
        return m_native;
    // Empty pixels with a file path mean an earlier upload released them. The reread image must
    // match the stored size, because m_width and m_height drive the conversion and upload below.
    if (m_image.pixels.empty() && !m_file.empty()) {
        std::string error;
        auto reread = LoadImageFile(m_file, &error);
        if (!reread || reread->width != m_width || reread->height != m_height) {
            Log::Error("Texture " + m_file.string() +
                       " cannot be rebuilt: " + (reread ? std::string("its size changed") : error));
            m_failed = true;
            return nullptr;
        }
        m_image = std::move(*reread);
    }
    // The renderer's own pixel order: the software renderer blits it without converting.
    std::vector<uint32_t> argb(m_image.pixels.size());
    SDL_Texture* texture = nullptr;
    // Moves alpha from the low byte to the high one: 0x112233FF becomes 0xFF112233. Rows are
    // tightly packed, hence a pitch of width * 4.
    if (SDL_ConvertPixels(m_width, m_height, SDL_PIXELFORMAT_RGBA8888, m_image.pixels.data(),
                          m_width * 4, SDL_PIXELFORMAT_ARGB8888, argb.data(), m_width * 4) == 0) {
        texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                    m_width, m_height);
    }
    if (!texture || SDL_UpdateTexture(texture, nullptr, argb.data(), m_width * 4) != 0) {
        Log::Error(std::string("Texture upload failed (") + std::to_string(m_width) + "x" +
                   std::to_string(m_height) + "): " + SDL_GetError());
        if (texture)
            SDL_DestroyTexture(texture);
        m_failed = true;
        return nullptr;
    }
    // Computed while the pixels are still present, since they are cleared below for textures with
    // a file. One pixel with alpha below 0xFF makes this false.
    m_opaque = std::all_of(m_image.pixels.begin(), m_image.pixels.end(),
                           [](uint32_t rgba) { return (rgba & 0xFF) == 0xFF; });
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    m_native = texture;
    // A file can be read again; keeping its pixels too would double the memory.
    if (!m_file.empty())
        m_image.pixels = {};
    return m_native;
}

// Textures still held elsewhere outlive the store; with a null renderer they cannot upload again,
// and their destructors find no handle left to destroy.
TextureStore::~TextureStore() {
    for (auto& weak : m_live) {
        if (auto texture = weak.lock()) {
            texture->DropNative();
            texture->m_renderer = nullptr;
        }
    }
}

// Pruning here keeps expired entries from piling up in m_live.
std::shared_ptr<SdlTexture> TextureStore::Create(PixelImage image, std::filesystem::path file) {
    Prune();
    std::shared_ptr<SdlTexture> texture(
        new SdlTexture(m_renderer, std::move(image), std::move(file)));
    m_live.push_back(texture);
    return texture;
}

void TextureStore::DropAll() {
    Prune();
    for (auto& weak : m_live) {
        if (auto texture = weak.lock()) {
            texture->DropNative();
            // Lets a texture that failed earlier try again after the reset.
            texture->m_failed = false;
        }
    }
}

size_t TextureStore::LiveCount() {
    Prune();
    return m_live.size();
}

void TextureStore::Prune() {
    std::erase_if(m_live, [](const std::weak_ptr<SdlTexture>& weak) { return weak.expired(); });
}

}  // namespace engine
