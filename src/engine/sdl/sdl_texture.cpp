/*
 * Uploads images to SDL textures on first use and rebuilds them after a device reset. The store
 * creates each texture and remembers it weakly, so callers decide its lifetime while the store can
 * still reach it. Native() does the work: it rereads the file if the pixels are gone, converts
 * them to ARGB, uploads them and then frees what need not be kept. DropAll() clears the GPU copies
 * and failure marks so the next Native() starts again.
 */
#include "engine/sdl/sdl_texture.h"

#include <SDL.h>

#include <algorithm>

#include "engine/log.h"

namespace engine {

SdlTexture::SdlTexture(SDL_Renderer* renderer, bool resident, PixelImage image,
                       std::filesystem::path file)
    : m_renderer(renderer),
      m_width(image.width),
      m_height(image.height),
      m_resident(resident),
      m_image(std::move(image)),
      m_file(std::move(file)) {}

SdlTexture::~SdlTexture() {
    DropNative();
}

void SdlTexture::DropNative() const {
    if (m_native)
        SDL_DestroyTexture(m_native);
    m_native = nullptr;
}

// Const for drawing code, yet it fills the mutable cache. opaque() is worked out here, so it tells
// something only after a first upload has been tried.
SDL_Texture* SdlTexture::Native() const {
    // With a failure recorded or the renderer gone, m_native is null, so this returns null without
    // another try.
    if (m_native || m_failed || !m_renderer)
        return m_native;
    if (m_image.pixels.empty() && !m_file.empty()) {
        std::string error;
        auto reread = LoadImageFile(m_file, &error);
        // width() and height() were fixed at construction, so a file whose size has changed is
        // refused.
        if (!reread || reread->width != m_width || reread->height != m_height) {
            Log::Error("Texture " + m_file.string() +
                       " cannot be rebuilt: " + (reread ? std::string("its size changed") : error));
            m_failed = true;
            return nullptr;
        }
        m_image = std::move(*reread);
    }
    // Alpha is the low byte in RGBA8888. This must run before the in-place turn below moves it to
    // the top byte.
    m_opaque = std::all_of(m_image.pixels.begin(), m_image.pixels.end(),
                           [](uint32_t rgba) { return (rgba & 0xFF) == 0xFF; });
    // The renderer's own pixel order: the software renderer blits it without converting. Pixels
    // not kept are turned round where they are, rather than in a copy as large.
    std::vector<uint32_t> copy;
    std::vector<uint32_t>& argb = m_resident ? m_image.pixels : copy;
    if (m_resident) {
        // For example 0x112233FF becomes 0xFF112233.
        for (uint32_t& pixel : argb)
            pixel = pixel >> 8 | pixel << 24;  // RGBA8888 to ARGB8888, as SDL_ConvertPixels
    } else {
        copy.resize(m_image.pixels.size());
    }
    SDL_Texture* texture = nullptr;
    // Resident pixels are already turned, so the conversion call is skipped for them.
    if (m_resident ||
        SDL_ConvertPixels(m_width, m_height, SDL_PIXELFORMAT_RGBA8888, m_image.pixels.data(),
                          m_width * 4, SDL_PIXELFORMAT_ARGB8888, argb.data(), m_width * 4) == 0) {
        texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                    m_width, m_height);
    }
    if (!texture || SDL_UpdateTexture(texture, nullptr, argb.data(), m_width * 4) != 0) {
        Log::Error(std::string("Texture upload failed (") + std::to_string(m_width) + "x" +
                   std::to_string(m_height) + "): " + SDL_GetError());
        if (texture)
            SDL_DestroyTexture(texture);
        if (m_resident) {  // back to the order kept, for the retry after a reset
            // The reverse rotation: 0xFF112233 becomes 0x112233FF again.
            for (uint32_t& pixel : argb)
                pixel = pixel << 8 | pixel >> 24;
        }
        // Stays set until DropAll clears it, so the error is logged once rather than at each draw.
        m_failed = true;
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    m_native = texture;
    // A file can be read again, and the software renderer's texture is never lost: keeping the
    // pixels too would double the memory.
    if (!m_file.empty() || m_resident)
        std::vector<uint32_t>().swap(m_image.pixels);
    return m_native;
}

TextureStore::TextureStore(SDL_Renderer* renderer) : m_renderer(renderer) {
    SDL_RendererInfo info{};
    m_resident = renderer && SDL_GetRendererInfo(renderer, &info) == 0 &&
                 (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Textures may outlive the store through their shared pointers. Clearing m_renderer makes their
// later Native() calls return null. Run this before the renderer is destroyed, since SDL frees a
// renderer's textures with it.
TextureStore::~TextureStore() {
    for (auto& weak : m_live) {
        if (auto texture = weak.lock()) {
            texture->DropNative();
            texture->m_renderer = nullptr;
        }
    }
}

std::shared_ptr<SdlTexture> TextureStore::Create(PixelImage image, std::filesystem::path file) {
    Prune();
    // The constructor is private to this friend class, so std::make_shared could not call it.
    std::shared_ptr<SdlTexture> texture(
        new SdlTexture(m_renderer, m_resident, std::move(image), std::move(file)));
    m_live.push_back(texture);
    return texture;
}

void TextureStore::DropAll() {
    Prune();
    for (auto& weak : m_live) {
        auto texture = weak.lock();
        // An uploaded resident texture has given up its pixels and, without a file, could not be
        // rebuilt. One that failed to upload goes on, to have its failure mark cleared.
        if (!texture || (texture->m_resident && texture->m_native))
            continue;
        texture->DropNative();
        texture->m_failed = false;
    }
}

size_t TextureStore::LiveCount() {
    Prune();
    return m_live.size();
}

void TextureStore::Prune() {
    // Called from Create too, so expired entries do not pile up between resets.
    std::erase_if(m_live, [](const std::weak_ptr<SdlTexture>& weak) { return weak.expired(); });
}

}  // namespace engine
