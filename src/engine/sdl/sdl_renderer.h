#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render.h"
#include "engine/sdl/screenshot.h"
#include "engine/sdl/sdl_fonts.h"
#include "engine/sdl/sdl_text.h"
#include "engine/sdl/sdl_texture.h"

struct SDL_FRect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Vertex;

namespace engine {

// engine::IRenderer over an SDL_Renderer: geometry through SDL_RenderGeometry, textures that
// survive device resets, text through SDL_ttf with a texture cache.
//
//   auto renderer = SdlRenderer::CreateOffscreen(540, 960);   // headless: software, no window
//   std::string error;
//   if (!renderer->LoadFonts(&error)) { /* print `error`, exit 2 */ }
//   renderer->Clear(Color::Hex("#1B2A49"));
//   ... draw the tree ...
//   renderer->SavePng("frame.png");
class SdlRenderer final : public IRenderer {
public:
    // Draws through `renderer`, which stays the caller's: destroy this first, then it.
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // A software renderer drawing into a surface of its own; needs no window and no SDL_Init.
    // Null (and the reason in `error`) when SDL cannot make one.
    static std::unique_ptr<SdlRenderer> CreateOffscreen(int width, int height,
                                                        std::string* error = nullptr);

    // Opens the text and icon fonts of the asset folder. Call at start-up: false means the game
    // cannot show a word, with one line naming the font file in `error`.
    bool LoadFonts(std::string* error = nullptr);

    // On SDL_RENDER_TARGETS_RESET and SDL_RENDER_DEVICE_RESET: every texture rebuilds itself from
    // its pixels or its file when next drawn; rendered texts are dropped and rendered again.
    void OnRenderReset();

    // What has been drawn so far (flushes SDL's queued commands first).
    std::optional<PixelImage> ReadPixels(std::string* error = nullptr) const;
    // ReadPixels as a PNG, written atomically.
    bool SavePng(const std::filesystem::path& path, std::string* error = nullptr) const;

    // A PNG (or any image SDL_image reads) from anywhere, not cached: level screenshots in the
    // data folder. Null when missing or unreadable.
    TextureRef LoadTextureFile(const std::filesystem::path& file);

    struct Released {
        int textures = 0;  // asset pictures nothing else held
        size_t textureBytes = 0;
        int texts = 0;  // rendered strings
        size_t textBytes = 0;
    };
    // Frees what only the caches hold: asset pictures no node uses any more (read again from
    // their files when next loaded) and every rendered text (rendered again when next drawn).
    Released ReleaseUnusedResources();

    SDL_Renderer* native() const { return m_renderer; }
    const TextCache& textCache() const { return m_text; }

    // ----- IRenderer -----
    Vec2 OutputSize() const override;
    void Clear(Color color) override;
    void DrawGeometry(std::span<const Vertex> vertices, std::span<const int> indices,
                      const Texture* texture) override;
    TextureRef LoadTexture(const std::string& assetPath) override;
    // Each pixel 0xRRGGBBAA (straight alpha); the pixels are kept to rebuild after a reset.
    TextureRef CreateTexture(int width, int height, std::span<const uint32_t> rgba) override;
    TextureRef AdoptTexture(int width, int height, std::vector<uint32_t>&& rgba) override;
    Vec2 MeasureText(std::string_view utf8, const TextStyle& style, float wrapWidth) override;
    void DrawText(std::string_view utf8, const TextStyle& style, const Rect& screenRect,
                  float alpha) override;
    std::optional<Rect> TextBounds(std::string_view utf8, const TextStyle& style,
                                   const Rect& screenRect) override;
    void SetClip(std::optional<Rect> screenRect) override;
    std::optional<Rect> Clip() const override { return m_clip; }
    // Software drawing only (a copy of the surface's pixels).
    bool KeepLayer() override;
    bool RestoreLayer() override;
    bool KeepsPicture() const override { return SoftwareSurface() != nullptr; }
    // An opaque clear of the software surface waits for the next drawing: a picture whose first
    // shape covers the whole surface opaquely (a background) is not cleared first.
    void Flush() override { DrawHeldClear(); }

private:
    struct Owned;  // surface and renderer of an off-screen renderer
    SdlRenderer(SDL_Renderer* renderer, std::unique_ptr<Owned> owned);

    // Where DrawText puts a text: its rendering, its top-left corner and drawn size in pixels,
    // and how far its shadow's first copy sits (0: no shadow).
    struct TextPlace {
        const TextCache::Entry* entry = nullptr;
        float x = 0, y = 0, w = 0, h = 0, scale = 1, wrap = 0, shadowOffset = 0;
    };
    std::optional<TextPlace> PlaceText(std::string_view utf8, const TextStyle& style,
                                       const Rect& screenRect, TextCache::Pixels pixels);
    const TextCache::Entry* TextEntry(std::string_view utf8, const TextStyle& style, Color color,
                                      float wrapWidth,
                                      TextCache::Pixels pixels = TextCache::Pixels::Leave);
    // Drawn `scale` times the size it was rendered at (a text whose page is scaling).
    void CopyText(const TextCache::Entry& entry, float x, float y, float scale, float alpha);
    // A scaled copy on the software surface with the same pixels as SDL's (stretched into a
    // picture of the target's size, then blended), through a scratch surface kept from call to
    // call instead of the two SDL makes and frees each time. False where SDL must draw it.
    bool CopyScaledInSoftware(const TextCache::Entry& entry, const SDL_FRect& target,
                              uint8_t alpha);
    void SnapSoftwareRectangles(std::span<const int> indices);
    void DrawHeldClear() const;
    // The triangles (in m_vertices) are one axis-aligned rectangle over the whole output.
    bool CoversOutput(std::span<const int> indices) const;
    // The surface SDL's software renderer draws into now; null for a GPU or a target texture.
    SDL_Surface* SoftwareSurface() const;
    // Untextured triangles filled by our own rasterizer; false where it cannot (SDL draws them).
    bool FillInSoftware(std::span<const int> indices);
    void ReportOnce(bool& reported, const std::string& message);

    SDL_Renderer* m_renderer;
    std::unique_ptr<Owned> m_owned;
    TextureStore m_textures;
    std::unordered_map<std::string, TextureRef> m_assetTextures;  // null: missing, logged once
    FontLibrary m_fonts;
    TextCache m_text;
    std::optional<Rect> m_clip;
    struct PixelRect {
        int x = 0, y = 0, w = 0, h = 0;
    } m_clipPixels;            // m_clip in whole pixels, as SDL clips
    bool m_software = false;   // SDL's software renderer, with its pixel-snapping quirks
    bool m_clipEmpty = false;  // SDL treats an empty clip rectangle as no clip at all
    mutable std::optional<Color> m_heldClear;  // see Flush
    std::vector<SDL_Vertex> m_vertices;        // reused every call
    // CopyScaledInSoftware's scratch, grown as needed: one for opaque copies and one for faded
    // ones, as switching a surface's alpha modulation on or off remaps (and allocates) its blit.
    SDL_Surface* m_stretched[2] = {nullptr, nullptr};
    // What each scratch holds, within one DrawText (the shadow's two copies share one stretch).
    struct StretchedText {
        const TextCache::Entry* entry = nullptr;
        int w = 0, h = 0;
    } m_stretchedText[2];
    struct Layer {
        std::vector<uint8_t> bytes;  // the surface's rows as they were
        int width = 0, height = 0, pitch = 0;
        uint32_t format = 0;
    } m_layer;
    bool m_reportedGeometry = false, m_reportedIndices = false, m_reportedTexture = false;
};

}  // namespace engine
