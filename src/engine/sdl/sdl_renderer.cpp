/*
 * Draws shapes, pictures and text through an SDL_Renderer, and writes straight into the pixel
 * surface where SDL is drawing in software and a shortcut applies. On that surface an opaque clear
 * is only remembered at first: later drawing or reading settles it through DrawHeldClear, or drops
 * it when a new picture hides it completely. The shortcuts bypass SDL's command queue, so each
 * flushes the queue before touching pixels; otherwise earlier drawing would land on top of later
 * drawing. Text goes through a cache of rendered strings whose entries can be evicted by the next
 * lookup, so entry pointers are short-lived.
 */
#include "engine/sdl/sdl_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "engine/log.h"
#include "engine/paths.h"
#include "engine/sdl/software_raster.h"

namespace engine {

// Filled step by step by CreateOffscreen, so either pointer may still be null when this is
// destroyed.
struct SdlRenderer::Owned {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    ~Owned() {
        // The renderer draws into the surface, so it has to go first.
        if (renderer)
            SDL_DestroyRenderer(renderer);
        if (surface)
            SDL_FreeSurface(surface);
    }
};

namespace {

SDL_Color ToSdl(const Color& c) {
    return {c.R8(), c.G8(), c.B8(), c.A8()};
}

constexpr size_t kReservedVertices = 8192;

// Rounds to the nearest whole pixel size: 17.5 becomes 18, while 0.4 becomes 0, which MeasureText
// and PlaceText treat as nothing to show.
int PixelSize(const TextStyle& style) {
    return int(std::lround(style.pixelSize));
}

}  // namespace

// With a null m_owned the destructor leaves the caller's renderer alone.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : SdlRenderer(renderer, nullptr) {}

// The text cache is built from m_fonts, so m_fonts must stay declared before m_text in the class:
// members are constructed in declaration order.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::unique_ptr<Owned> owned)
    : m_renderer(renderer),
      m_owned(std::move(owned)),
      m_textures(renderer),
      m_text(renderer, m_fonts) {
    // A busy board's largest shape fits, so a pour's growing stream never regrows it mid-frame.
    m_vertices.reserve(kReservedVertices);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    // If SDL cannot describe the renderer, this stays false and everything is drawn by SDL itself,
    // without the surface shortcuts.
    m_software =
        SDL_GetRendererInfo(m_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlRenderer::~SdlRenderer() {
    // Everything that holds SDL textures goes before the renderer (m_owned) does.
    m_text.Clear();
    m_assetTextures.clear();
    // SDL_FreeSurface ignores null, so a scratch that was never needed is fine here.
    SDL_FreeSurface(m_stretched[0]);
    SDL_FreeSurface(m_stretched[1]);
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateOffscreen(int width, int height,
                                                          std::string* error) {
    // Gives every failure the same prefix with the requested size; `error` may be null.
    auto fail = [&](const std::string& why) -> std::unique_ptr<SdlRenderer> {
        if (error)
            *error = "Off-screen renderer " + std::to_string(width) + "x" + std::to_string(height) +
                     ": " + why;
        return nullptr;
    };
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        return fail("size out of range (1x1 to 16384x16384)");
    }
    // From here on an early return frees whatever was already made, through Owned's destructor.
    auto owned = std::make_unique<Owned>();
    // ARGB8888 is the software renderer's native order: its fills and blits run twice as fast
    // as into RGBA.
    owned->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!owned->surface)
        return fail(SDL_GetError());
    owned->renderer = SDL_CreateSoftwareRenderer(owned->surface);
    if (!owned->renderer)
        return fail(SDL_GetError());
    // Read out before the move below: the order in which arguments are evaluated is not fixed, and
    // `owned` may already be empty when the first one is read.
    SDL_Renderer* renderer = owned->renderer;
    // The constructor is private, so std::make_unique cannot call it.
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, std::move(owned)));
}

bool SdlRenderer::LoadFonts(std::string* error) {
    bool ok = m_fonts.Load(error);
    m_text.Clear();  // texts that found no font before get another chance
    return ok;
}

void SdlRenderer::OnRenderReset() {
    m_text.Clear();
    m_textures.DropAll();
}

// Fails with an empty optional when the output has no pixels or SDL cannot read them back.
std::optional<PixelImage> SdlRenderer::ReadPixels(std::string* error) const {
    // A clear that is still held has not reached the surface, and the picture would show what was
    // there before it.
    DrawHeldClear();
    Vec2 size = OutputSize();
    PixelImage image;
    image.width = int(size.x);
    image.height = int(size.y);
    image.pixels.resize(size_t(image.width) * image.height);
    // RGBA8888 is a packed format, red in the highest byte of each 32-bit value, so a pixel reads
    // 0xRRGGBBAA on any byte order. The last argument is the row length in bytes: 540 pixels make
    // 2160.
    if (image.pixels.empty() || SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA8888,
                                                     image.pixels.data(), image.width * 4) != 0) {
        if (error)
            *error = std::string("cannot read the renderer's pixels: ") + SDL_GetError();
        return std::nullopt;
    }
    return image;
}

bool SdlRenderer::SavePng(const std::filesystem::path& path, std::string* error) const {
    auto image = ReadPixels(error);
    // When reading fails, the && stops before the file is touched and `error` keeps the reason
    // from ReadPixels.
    return image && engine::SavePng(*image, path, error);
}

TextureRef SdlRenderer::LoadTextureFile(const std::filesystem::path& file) {
    std::string error;
    auto image = LoadImageFile(file, &error);
    if (!image)
        return nullptr;
    return m_textures.Create(std::move(*image), file);
}

// ----- IRenderer -----

Vec2 SdlRenderer::OutputSize() const {
    // Stays 0x0 if SDL cannot tell, which ReadPixels then turns into a failure.
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    return {float(w), float(h)};
}

void SdlRenderer::Clear(Color color) {
    // A later clear replaces a held one: it covers everything.
    if (color.A8() == 255 && SoftwareSurface()) {
        // The surface still holds the old pixels after this; code that reads or writes it directly
        // has to settle the held clear first.
        m_heldClear = color;
        return;
    }
    // A clear held from before must go, or the next drawing call would paint it over this one.
    m_heldClear.reset();
    SDL_SetRenderDrawColor(m_renderer, color.R8(), color.G8(), color.B8(), color.A8());
    SDL_RenderClear(m_renderer);
}

// Const because ReadPixels needs it, which is why m_heldClear is mutable. Calling it with nothing
// held costs nothing, so drawing paths can call it freely.
void SdlRenderer::DrawHeldClear() const {
    if (!m_heldClear)
        return;
    // Copied out, as the reset on the next line destroys the held value.
    const Color color = *m_heldClear;
    m_heldClear.reset();
    SDL_SetRenderDrawColor(m_renderer, color.R8(), color.G8(), color.B8(), color.A8());
    SDL_RenderClear(m_renderer);
}

// Works on the positions DrawGeometry has just put into m_vertices. It finds the bounding box of
// the six indices, checks that the two triangles are the halves of that box, then compares the box
// with the output. A false answer only costs an unneeded clear; a wrong true would leave old
// pixels visible.
bool SdlRenderer::CoversOutput(std::span<const int> indices) const {
    if (indices.size() != 6)
        return false;
    // The loops below index m_vertices unchecked, and SDL's own check of the indices comes only
    // later, in SDL_RenderGeometry.
    for (int i : indices) {
        if (i < 0 || size_t(i) >= m_vertices.size())
            return false;
    }
    float left = m_vertices[size_t(indices[0])].position.x, right = left;
    float top = m_vertices[size_t(indices[0])].position.y, bottom = top;
    for (int i : indices) {
        const SDL_FPoint& p = m_vertices[size_t(i)].position;
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    // Each triangle three corners of the box, the two leaving out opposite corners: the box's
    // two halves.
    int missing[2] = {0, 0};
    for (size_t t = 0; t < 2; ++t) {
        int corners = 0;
        for (size_t k = 0; k < 3; ++k) {
            const SDL_FPoint& p = m_vertices[size_t(indices[t * 3 + k])].position;
            if ((p.x != left && p.x != right) || (p.y != top && p.y != bottom))
                return false;
            // Corners are numbered 0 top left, 1 top right, 2 bottom left, 3 bottom right, one bit
            // each.
            corners |= 1 << ((p.x == right ? 1 : 0) + (p.y == bottom ? 2 : 0));
        }
        // Fewer than three different corners means a triangle without area. This also rejects a
        // box of zero width or height, where corners coincide.
        if (std::popcount(unsigned(corners)) != 3)
            return false;
        // The lowest clear bit is the corner this triangle leaves out: corners 0, 1 and 3 give
        // binary 1011, so 2 is missing.
        missing[t] = std::countr_zero(unsigned(~corners & 0xF));
    }
    const Vec2 size = OutputSize();
    // Opposite corners are 0 and 3, or 1 and 2, and only those pairs XOR to 3. A quad split into
    // 0-1-3 and 0-3-2 misses 2 and 1, and 2 ^ 1 is 3. Triangles missing 2 and 0 overlap and leave
    // part of the box bare: 2 ^ 0 is 2.
    return (missing[0] ^ missing[1]) == 3 && left <= 0 && top <= 0 && right >= size.x &&
           bottom >= size.y;
}

// Converts the vertices, settles a held clear, then tries our own rasterizer before handing the
// triangles to SDL. The order matters: the clear must be on the surface before anything is drawn
// over it, and the rectangle snapping comes last because it changes m_vertices.
void SdlRenderer::DrawGeometry(std::span<const Vertex> vertices, std::span<const int> indices,
                               const Texture* texture) {
    if (m_clipEmpty)
        return;
    if (indices.size() % 3 != 0) {
        ReportOnce(m_reportedIndices, "DrawGeometry: index count " +
                                          std::to_string(indices.size()) +
                                          " is not a multiple of 3; the rest is dropped");
        // Keeps the whole triangles: of 8 indices the first 6 are drawn.
        indices = indices.first(indices.size() - indices.size() % 3);
    }
    if (indices.empty() || vertices.empty())
        return;
    SDL_Texture* native = nullptr;
    const SdlTexture* ours = nullptr;
    if (texture) {
        // Only our own texture class has an SDL texture to draw with.
        ours = dynamic_cast<const SdlTexture*>(texture);
        if (!ours) {
            ReportOnce(m_reportedTexture, "DrawGeometry: a texture made by another renderer");
            return;
        }
        native = ours->Native();
        if (!native)
            return;  // could not be rebuilt; logged by the texture
    }
    // Shrinking a vector keeps its memory, so small shapes after a large one allocate nothing.
    m_vertices.resize(vertices.size());
    bool opaque = true;
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        // A coordinate outside [0, 1], even by rounding, fails the whole call.
        m_vertices[i] = {
            {v.position.x, v.position.y}, ToSdl(v.color), {Clamp01(v.uv.x), Clamp01(v.uv.y)}};
        // Tested on the converted 8-bit alpha, the value that is actually drawn. One translucent
        // vertex makes the whole call blend.
        opaque = opaque && m_vertices[i].color.a == 255;
    }
    if (m_heldClear) {
        // Drawn over whole and opaquely, the held clear would not show anywhere.
        if (opaque && (!ours || ours->opaque()) && !m_clip && CoversOutput(indices)) {
            m_heldClear.reset();
        } else {
            // Also reached for a covering shape under a clip, since the clear shows outside the
            // clip.
            DrawHeldClear();
        }
    }
    if (!native && FillInSoftware(indices))
        return;
    // Opaque triangles skip blending: the same pixels, several times faster in software. The mode
    // is set on every call because others (the debug overlay) change it too.
    SDL_BlendMode blend =
        opaque && (!ours || ours->opaque()) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (native) {
        SDL_SetTextureBlendMode(native, blend);
    } else {
        SDL_SetRenderDrawBlendMode(m_renderer, blend);
    }
    // Only textured shapes and those our rasterizer refused get this far; the quirk being worked
    // around is SDL's own.
    if (m_software)
        SnapSoftwareRectangles(indices);
    if (SDL_RenderGeometry(m_renderer, native, m_vertices.data(), int(m_vertices.size()),
                           indices.data(), int(indices.size())) != 0) {
        ReportOnce(m_reportedGeometry, std::string("SDL_RenderGeometry failed: ") + SDL_GetError());
    }
}

// While a render target is set, drawing goes into a texture and not the surface, so the shortcuts
// must stand aside. The window's surface is asked for on every call because resizing replaces it.
SDL_Surface* SdlRenderer::SoftwareSurface() const {
    if (!m_software || SDL_GetRenderTarget(m_renderer))
        return nullptr;
    if (m_owned)
        return m_owned->surface;
    SDL_Window* window = SDL_RenderGetWindow(m_renderer);
    return window ? SDL_GetWindowSurface(window) : nullptr;
}

// Copies the finished picture so that RestoreLayer can put it back without drawing it again. False
// means nothing was kept by this call.
bool SdlRenderer::KeepLayer() {
    SDL_Surface* surface = SoftwareSurface();
    if (!surface)
        return false;
    // Both steps are needed for a complete copy: the held clear only enters SDL's queue here, and
    // the flush then carries the queue out on the surface.
    DrawHeldClear();
    SDL_RenderFlush(m_renderer);
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)
        return false;
    const auto* pixels = static_cast<const uint8_t*>(surface->pixels);
    // Whole rows are copied, padding included, so that restoring is a single memcpy: a pitch of
    // 2160 over 960 rows makes 2,073,600 bytes. RestoreLayer therefore insists on the same pitch.
    m_layer.bytes.assign(pixels, pixels + size_t(surface->pitch) * size_t(surface->h));
    m_layer.width = surface->w;
    m_layer.height = surface->h;
    m_layer.pitch = surface->pitch;
    m_layer.format = surface->format->format;
    if (SDL_MUSTLOCK(surface))
        SDL_UnlockSurface(surface);
    return true;
}

bool SdlRenderer::RestoreLayer() {
    SDL_Surface* surface = SoftwareSurface();
    // A resized window has a new surface: what was kept no longer fits it.
    if (!surface || m_layer.bytes.empty() || surface->w != m_layer.width ||
        surface->h != m_layer.height || surface->pitch != m_layer.pitch ||
        surface->format->format != m_layer.format)
        return false;
    // Commands still queued belong to the picture being replaced; left in the queue, they would be
    // drawn over the restored one.
    SDL_RenderFlush(m_renderer);
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)
        return false;
    std::memcpy(surface->pixels, m_layer.bytes.data(), m_layer.bytes.size());
    if (SDL_MUSTLOCK(surface))
        SDL_UnlockSurface(surface);
    m_heldClear.reset();  // the layer replaced everything
    return true;
}

// True means the triangles are on the surface and the caller is done. DrawGeometry settles the
// held clear before calling, as this writes the pixels at once.
bool SdlRenderer::FillInSoftware(std::span<const int> indices) {
    SDL_Surface* surface = SoftwareSurface();
    if (!surface || !raster::Supports(*surface))
        return false;
    // What SDL has queued lies beneath these triangles.
    SDL_RenderFlush(m_renderer);
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)
        return false;
    // Meaningful only while m_clip is set; without a clip a null pointer is passed instead of this
    // rectangle.
    SDL_Rect clip{m_clipPixels.x, m_clipPixels.y, m_clipPixels.w, m_clipPixels.h};
    raster::FillTriangles(raster::TargetOf(*surface, m_clip ? &clip : nullptr), m_vertices,
                          indices);
    if (SDL_MUSTLOCK(surface))
        SDL_UnlockSurface(surface);
    return true;
}

SdlRenderer::Released SdlRenderer::ReleaseUnusedResources() {
    Released released;
    // A null entry stands for a missing file that was reported once: kept, so it stays quiet.
    std::erase_if(m_assetTextures, [&](const auto& entry) {
        // The map itself holds one reference, so a count above 1 means somebody still uses the
        // picture.
        const TextureRef& texture = entry.second;
        if (!texture || texture.use_count() > 1)
            return false;
        ++released.textures;
        // Counted as four bytes a pixel: 512x512 adds 1,048,576.
        released.textureBytes += size_t(texture->width()) * size_t(texture->height()) * 4;
        return true;
    });
    // The totals have to be read before Clear empties the cache.
    released.texts = int(m_text.size());
    released.textBytes = m_text.bytes();
    m_text.Clear();
    return released;
}

// Files are read once per asset path. Failures are remembered too, as a null texture, so a missing
// picture drawn every frame is neither searched for nor logged again.
TextureRef SdlRenderer::LoadTexture(const std::string& assetPath) {
    auto found = m_assetTextures.find(assetPath);
    if (found != m_assetTextures.end())
        return found->second;
    std::filesystem::path file = Paths::AssetFolder() / assetPath;
    std::string error;
    auto image = LoadImageFile(file, &error);
    TextureRef texture;
    if (image) {
        texture = m_textures.Create(std::move(*image), file);
    } else {
        Log::Error("Texture " + file.string() + " cannot be loaded: " + error);
    }
    m_assetTextures.emplace(assetPath, texture);
    return texture;
}

// The span stays the caller's, so its pixels are copied before AdoptTexture takes them over.
TextureRef SdlRenderer::CreateTexture(int width, int height, std::span<const uint32_t> rgba) {
    return AdoptTexture(width, height, {rgba.begin(), rgba.end()});
}

TextureRef SdlRenderer::AdoptTexture(int width, int height, std::vector<uint32_t>&& rgba) {
    // The signs are tested first, as a negative size converted to size_t would become huge. Then
    // the count must match exactly: 4x4 needs 16 pixels.
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * height) {
        Log::Error("CreateTexture: " + std::to_string(rgba.size()) + " pixels for " +
                   std::to_string(width) + "x" + std::to_string(height));
        return nullptr;
    }
    return m_textures.Create(PixelImage{width, height, std::move(rgba)});
}

// The pointer belongs to the cache and may be gone after the next lookup; fetch it again rather
// than keep it. A wrap width is cut to whole pixels, so 120.7 wraps at 120, and 0 stands for no
// wrapping.
const TextCache::Entry* SdlRenderer::TextEntry(std::string_view utf8, const TextStyle& style,
                                               Color color, float wrapWidth,
                                               TextCache::Pixels pixels) {
    return m_text.Get(utf8, style.face, PixelSize(style), color,
                      wrapWidth > 0 ? int(std::floor(wrapWidth)) : 0, style.hAlign, pixels);
}

// The size is the unscaled one: style.scale plays no part here, while PlaceText multiplies it in.
Vec2 SdlRenderer::MeasureText(std::string_view utf8, const TextStyle& style, float wrapWidth) {
    if (PixelSize(style) < 1)
        return {};
    TTF_Font* font = m_fonts.Get(style.face, PixelSize(style));
    if (!font)
        return {};
    // Empty text still takes up the height of a line.
    if (utf8.empty())
        return {0, float(TTF_FontHeight(font))};
    if (wrapWidth > 0 || utf8.find('\n') != std::string_view::npos) {
        // Only SDL_ttf knows where it breaks lines; the rendered text is kept for the draw.
        const TextCache::Entry* entry = TextEntry(utf8, style, style.color, wrapWidth);
        return entry ? Vec2(float(entry->width), float(entry->height)) : Vec2();
    }
    // A string_view need not end in a zero byte, which SDL_ttf relies on. The string is kept per
    // thread so that its memory is reused.
    thread_local std::string terminated;
    terminated.assign(utf8);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, terminated.c_str(), &w, &h) != 0)
        return {};
    return {float(w), float(h)};
}

std::optional<SdlRenderer::TextPlace> SdlRenderer::PlaceText(std::string_view utf8,
                                                             const TextStyle& style,
                                                             const Rect& screenRect,
                                                             TextCache::Pixels pixels) {
    // Written as a negation so that a NaN scale is refused as well as zero and negative ones.
    if (utf8.empty() || PixelSize(style) < 1 || !(style.scale > 0))
        return std::nullopt;
    // A scaled text is laid out in its unscaled rectangle, so it breaks lines where it does at
    // rest.
    TextPlace place;
    place.scale = style.scale;
    // A 300-pixel rectangle at scale 1.5 wraps at 200, and lines of up to 200 then fill up to 300
    // when drawn.
    place.wrap = style.wrap ? screenRect.w / place.scale : 0;
    place.entry = TextEntry(utf8, style, style.color, place.wrap, pixels);
    if (!place.entry)
        return std::nullopt;
    place.w = float(place.entry->width) * place.scale;
    place.h = float(place.entry->height) * place.scale;
    float x = screenRect.x, y = screenRect.y;
    // A text of 100 in a width of 300 starts 100 in. One wider than the rectangle gets a negative
    // shift and sticks out equally on both sides.
    if (style.hAlign == HAlign::Center)
        x += (screenRect.w - place.w) / 2;
    if (style.hAlign == HAlign::Right)
        x += screenRect.w - place.w;
    if (style.vAlign == VAlign::Middle)
        y += (screenRect.h - place.h) / 2;
    if (style.vAlign == VAlign::Bottom)
        y += screenRect.h - place.h;
    // Whole pixels keep glyphs crisp on filtering renderers.
    place.x = std::round(x);
    place.y = std::round(y);
    // Two offset copies, the second one pixel further and fainter: a soft edge without a blur
    // pass.
    if (style.shadowColor.a > 0)
        place.shadowOffset = std::max(1.0f, std::round(style.shadowOffset)) * place.scale;
    return place;
}

std::optional<Rect> SdlRenderer::TextBounds(std::string_view utf8, const TextStyle& style,
                                            const Rect& screenRect) {
    auto place = PlaceText(utf8, style, screenRect, TextCache::Pixels::Leave);
    if (!place)
        return Rect{screenRect.x, screenRect.y, 0, 0};  // draws nothing
    // The second shadow copy lies one scaled pixel beyond the first: an offset of 3 at scale 2 is
    // stored as 6, and the box grows by 8 to the right and downwards.
    const float shadow = place->shadowOffset > 0 ? place->shadowOffset + place->scale : 0;
    return Rect{place->x, place->y, place->w + shadow, place->h + shadow};
}

void SdlRenderer::DrawText(std::string_view utf8, const TextStyle& style, const Rect& screenRect,
                           float alpha) {
    if (m_clipEmpty)
        return;
    DrawHeldClear();
    // The scratches are recognised by entry address, and between calls the cache may have freed an
    // entry and reused its address for another text. Forgetting them here prevents drawing the
    // wrong words.
    m_stretchedText[0] = m_stretchedText[1] = {};
    // A scaled text on the software surface is stretched from its own pixels; back at rest it
    // lets them go.
    const TextCache::Pixels pixels = style.scale == 1    ? TextCache::Pixels::Drop
                                     : SoftwareSurface() ? TextCache::Pixels::Keep
                                                         : TextCache::Pixels::Leave;
    auto place = PlaceText(utf8, style, screenRect, pixels);
    if (!place)
        return;
    const TextCache::Entry* entry = place->entry;
    const float x = place->x, y = place->y, scale = place->scale;
    if (place->shadowOffset > 0) {
        // The shadow is a rendering of its own in the shadow colour and is drawn first, beneath
        // the text. If it cannot be made, the text is still drawn.
        if (const TextCache::Entry* shadow =
                TextEntry(utf8, style, style.shadowColor, place->wrap, pixels)) {
            const float a = style.shadowColor.a * alpha, offset = place->shadowOffset;
            // With a shadow alpha of 0.5 and a text alpha of 1 the copies get 0.35 and 0.175.
            CopyText(*shadow, x + offset, y + offset, scale, a * 0.7f);
            CopyText(*shadow, x + offset + scale, y + offset + scale, scale, a * 0.35f);
        }
        // The shadow may have evicted it.
        entry = TextEntry(utf8, style, style.color, place->wrap, pixels);
        if (!entry)
            return;
    }
    CopyText(*entry, x, y, scale, style.color.a * alpha);
}

void SdlRenderer::CopyText(const TextCache::Entry& entry, float x, float y, float scale,
                           float alpha) {
    uint8_t a = Color(1, 1, 1, alpha).A8();
    if (a == 0)
        return;
    SDL_FRect target{x, y, float(entry.width) * scale, float(entry.height) * scale};
    if (entry.pixels && CopyScaledInSoftware(entry, target, a))
        return;
    // The texture is shared by all uses of this entry and remembers its last alpha, so it is set
    // before each copy.
    SDL_SetTextureAlphaMod(entry.texture, a);
    SDL_RenderCopyF(m_renderer, entry.texture, nullptr, &target);
}

// True means the copy is finished or nothing of it would show; false leaves it to SDL, with
// nothing of it drawn yet.
bool SdlRenderer::CopyScaledInSoftware(const TextCache::Entry& entry, const SDL_FRect& target,
                                       uint8_t alpha) {
    SDL_Surface* surface = SoftwareSurface();
    SDL_Surface* source = entry.pixels;
    // Where SDL's software renderer puts the copy: its corners cut to whole pixels.
    SDL_Rect place{int(target.x), int(target.y), int(target.w), int(target.h)};
    if (!surface || source->w != entry.width || source->h != entry.height ||
        (place.w == entry.width && place.h == entry.height))
        return false;  // SDL copies 1:1 without a scratch surface anyway
    if (place.w <= 0 || place.h <= 0 || place.w > SDL_MAX_UINT16 || place.h > SDL_MAX_UINT16)
        return true;  // SDL draws nothing of it
    const SDL_Rect whole{0, 0, surface->w, surface->h};
    SDL_Rect visible;
    if (!SDL_IntersectRect(&place, &whole, &visible))
        return true;
    const bool inside = visible.w == place.w && visible.h == place.h;
    // Inside the surface SDL stretches straight into the clip, which changes the stretch where
    // the clip cuts the copy: that case stays SDL's.
    if (inside && m_clip) {
        const SDL_Rect clip{m_clipPixels.x, m_clipPixels.y, m_clipPixels.w, m_clipPixels.h};
        SDL_Rect cut;
        if (!SDL_IntersectRect(&place, &clip, &cut) || cut.w != place.w || cut.h != place.h)
            return false;
    }
    const int slot = alpha == 255 ? 0 : 1;
    SDL_Surface*& stretched = m_stretched[slot];
    StretchedText& held = m_stretchedText[slot];
    if (!stretched || stretched->w < place.w || stretched->h < place.h ||
        stretched->format->format != source->format->format) {
        // Each side only ever grows, so alternating between wide and tall texts settles on one
        // size: a 200x40 scratch asked for 150x60 becomes 200x60.
        const int w = std::max(place.w, stretched ? stretched->w : 0);
        const int h = std::max(place.h, stretched ? stretched->h : 0);
        SDL_FreeSurface(stretched);
        // The stretched text went with the old surface.
        held = {};
        // Assigned straight after the free, so a failure leaves null here and not a dangling
        // pointer; the next call tries again.
        stretched = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, source->format->format);
        if (!stretched)
            return false;
    }
    // What SDL queued lies beneath the text.
    SDL_RenderFlush(m_renderer);
    // The scratch may be larger than this copy; only its top-left part is used.
    SDL_Rect from{0, 0, source->w, source->h}, part{0, 0, place.w, place.h};
    // The shadow's second copy has the same entry and size as the first, so the stretch is skipped
    // if both use the same scratch.
    if (held.entry != &entry || held.w != place.w || held.h != place.h) {
        // Cleared before stretching, so that a failure does not leave the scratch marked as
        // holding a usable text.
        held = {};
        if (SDL_SoftStretchLinear(source, &from, stretched, &part) != 0)
            return false;
        held = {&entry, place.w, place.h};
    }
    SDL_SetSurfaceBlendMode(stretched, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceAlphaMod(stretched, alpha);
    // SDL's renderer sets the surface's clip again before its next command.
    if (m_clip) {
        const SDL_Rect clip{m_clipPixels.x, m_clipPixels.y, m_clipPixels.w, m_clipPixels.h};
        SDL_SetClipRect(surface, &clip);
    } else {
        SDL_SetClipRect(surface, nullptr);
    }
    SDL_Rect at = place;
    SDL_UpperBlit(stretched, &part, surface, &at);
    return true;
}

// Keeps the exact rectangle for Clip() and a whole-pixel one for drawing, grown outwards so that
// partly covered pixels stay visible: x 10.4 with width 20.2 ends at 30.6 and becomes 10 to 31, 21
// pixels wide.
void SdlRenderer::SetClip(std::optional<Rect> screenRect) {
    m_clip = screenRect;
    m_clipEmpty = false;
    if (!screenRect) {
        SDL_RenderSetClipRect(m_renderer, nullptr);
        return;
    }
    int x0 = int(std::floor(screenRect->x)), y0 = int(std::floor(screenRect->y));
    int x1 = int(std::ceil(screenRect->x + screenRect->w));
    int y1 = int(std::ceil(screenRect->y + screenRect->h));
    // The unrounded size is tested as well, because rounding outwards can turn nothing into a
    // pixel: x 10.4 with width 0 would give 10 to 11.
    if (x1 <= x0 || y1 <= y0 || screenRect->w <= 0 || screenRect->h <= 0) {
        // SDL would take an empty rectangle as "no clip"; draw nothing instead.
        m_clipEmpty = true;
        return;
    }
    m_clipPixels = {x0, y0, x1 - x0, y1 - y0};
    SDL_Rect rect{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderSetClipRect(m_renderer, &rect);
}

void SdlRenderer::SnapSoftwareRectangles(std::span<const int> indices) {
    // SDL's software renderer draws two triangles that form an axis-aligned rectangle
    // as a plain rectangle, cutting its position and its size to whole pixels separately:
    // neighbours (the parts of a nine-slice) then leave one-pixel gaps. Whole-pixel
    // corners (cut down, as its triangles cut vertices) make that exact; other triangles keep
    // their sub-pixel positions.
    const int vertexCount = int(m_vertices.size());
    // Steps by one triangle, not two, so a rectangle is also found after an odd number of other
    // triangles.
    for (size_t t = 0; t + 6 <= indices.size(); t += 3) {
        int corners[4], count = 0;
        for (size_t k = t; k < t + 6; ++k) {
            int v = indices[k];
            if (v < 0 || v >= vertexCount)
                return;  // SDL refuses the call anyway
            bool seen = false;
            // Corners are told apart by index, not position: two triangles sharing an edge through
            // common vertices have four.
            for (int c = 0; c < count; ++c)
                seen = seen || corners[c] == v;
            if (!seen) {
                if (count == 4) {
                    // Five stands for "too many", so the pair is skipped below.
                    count = 5;
                    break;
                }
                corners[count++] = v;
            }
        }
        if (count != 4)
            continue;
        float xs[2] = {m_vertices[corners[0]].position.x, 0};
        float ys[2] = {m_vertices[corners[0]].position.y, 0};
        int distinctX = 1, distinctY = 1;
        for (int c = 1; c < 4; ++c) {
            const SDL_FPoint& p = m_vertices[corners[c]].position;
            // xs[1] is only a placeholder until a second value is found, hence the test of
            // distinctX before comparing with it. The y values work the same way.
            if (p.x != xs[0] && (distinctX == 1 || p.x != xs[1])) {
                if (distinctX >= 2)
                    distinctX = 3;  // a third value: not a rectangle
                else
                    xs[distinctX++] = p.x;
            }
            if (p.y != ys[0] && (distinctY == 1 || p.y != ys[1])) {
                if (distinctY >= 2)
                    distinctY = 3;  // a third value: not a rectangle
                else
                    ys[distinctY++] = p.y;
            }
        }
        // Four corners on exactly two x and two y values are taken as an upright rectangle; a
        // slanted quad has more.
        if (distinctX != 2 || distinctY != 2)
            continue;
        // Only one colour goes the rectangle way; a soft edge's fade stays triangles.
        const SDL_Color& first = m_vertices[corners[0]].color;
        bool uniform = true;
        for (int c : corners) {
            const SDL_Color& color = m_vertices[c].color;
            uniform = uniform && color.r == first.r && color.g == first.g && color.b == first.b &&
                      color.a == first.a;
        }
        if (!uniform)
            continue;
        // Neighbours that meet at 20.4 both move that edge to 20, so no gap opens. A rectangle
        // from 10.6 to 20.4 is drawn from 10 to 20.
        for (int c : corners) {
            m_vertices[c].position.x = std::floor(m_vertices[c].position.x);
            m_vertices[c].position.y = std::floor(m_vertices[c].position.y);
        }
    }
}

// Each kind of failure has its own flag, so one does not silence another. Drawing repeats every
// frame, and without the flag so would the message.
void SdlRenderer::ReportOnce(bool& reported, const std::string& message) {
    if (reported)
        return;
    reported = true;
    Log::Error(message);
}

}  // namespace engine
