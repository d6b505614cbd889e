/*
 * Turns strings into SDL textures through SDL_ttf and keeps them in a list ordered by use. A
 * lookup hashes the text with its style, finds candidate nodes through a multimap of list
 * iterators, and compares every key field before accepting one. A hit moves its node to the front.
 * A miss renders, indexes the new node and evicts from the back. The list owns textures and
 * surfaces, so list and index must change together.
 */
#include "engine/sdl/sdl_text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <functional>

#include "engine/log.h"
#include "engine/sdl/sdl_fonts.h"

namespace engine {

namespace {

// The shifts of seed make the result depend on order, so the same numbers in different key fields
// normally hash apart. A collision costs only an extra comparison in Get.
size_t Combine(size_t seed, size_t value) {
    return seed ^ (value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
}

int WrappedAlign(HAlign align) {
    switch (align) {
        case HAlign::Left:
            return TTF_WRAPPED_ALIGN_LEFT;
        case HAlign::Center:
            return TTF_WRAPPED_ALIGN_CENTER;
        case HAlign::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

}  // namespace

// A capacity of at least 1 keeps Get from evicting the node it has just added and is about to
// return.
TextCache::TextCache(SDL_Renderer* renderer, FontLibrary& fonts, size_t capacity)
    : m_renderer(renderer), m_fonts(fonts), m_capacity(std::max<size_t>(capacity, 1)) {}

TextCache::~TextCache() {
    Clear();
}

// The returned pointer refers into a list node: it holds until a later miss evicts that node or
// Clear runs, so use it before asking for more texts.
const TextCache::Entry* TextCache::Get(std::string_view text, FontFace face, int pixelSize,
                                       Color color, int wrapWidth, HAlign align, Pixels pixels) {
    if (text.empty())
        return nullptr;
    // Alpha is left out of the key, so text that fades reuses one texture. Red 0x12, green 0x34,
    // blue 0x56 pack to 0x123456.
    uint32_t rgb = uint32_t(color.R8()) << 16 | uint32_t(color.G8()) << 8 | color.B8();
    wrapWidth = std::max(wrapWidth, 0);
    // Alignment only moves lines of wrapped text; one key for all alignments otherwise.
    bool multiline = wrapWidth > 0 || text.find('\n') != std::string_view::npos;
    if (!multiline)
        align = HAlign::Left;

    size_t hash = std::hash<std::string_view>{}(text);
    hash = Combine(hash, size_t(face));
    hash = Combine(hash, size_t(pixelSize));
    hash = Combine(hash, rgb);
    hash = Combine(hash, size_t(wrapWidth));
    hash = Combine(hash, size_t(align));
    auto [first, last] = m_index.equal_range(hash);
    for (auto it = first; it != last; ++it) {
        Node& node = *it->second;
        if (node.face == face && node.pixelSize == pixelSize && node.rgb == rgb &&
            node.wrapWidth == wrapWidth && node.align == align && node.text == text) {
            // Splicing relinks the node without moving it, so the iterator stored in m_index stays
            // valid.
            m_entries.splice(m_entries.begin(), m_entries, it->second);
            UsePixels(node, pixels);
            return node.entry.texture ? &node.entry : nullptr;
        }
    }

    m_entries.push_front({hash, std::string(text), face, pixelSize, rgb, wrapWidth, align, {}});
    Node& node = m_entries.front();
    // A failed render stays cached too, so a bad string is not retried (and logged) every frame.
    node.entry = Render(node);
    UsePixels(node, pixels);
    // Indexed before the eviction loop, because Evict looks up the index entry of the node it
    // removes.
    m_index.emplace(hash, m_entries.begin());
    while (m_entries.size() > m_capacity)
        Evict(std::prev(m_entries.end()));
    return node.entry.texture ? &node.entry : nullptr;
}

void TextCache::UsePixels(Node& node, Pixels pixels) {
    // An entry without a texture is a cached failure, so Keep does not try to render it again.
    if (pixels == Pixels::Keep && !node.entry.pixels && node.entry.texture) {
        node.entry.pixels = RenderSurface(node);
    } else if (pixels == Pixels::Drop && node.entry.pixels) {
        SDL_FreeSurface(node.entry.pixels);
        node.entry.pixels = nullptr;
    }
}

SDL_Surface* TextCache::RenderSurface(const Node& key) {
    TTF_Font* font = m_fonts.Get(key.face, key.pixelSize);
    if (!font)
        return nullptr;
    // The casts cut each shift to its low byte: 0x123456 >> 8 is 0x1234, which leaves green 0x34.
    SDL_Color fg{uint8_t(key.rgb >> 16), uint8_t(key.rgb >> 8), uint8_t(key.rgb), 255};
    SDL_Surface* surface = nullptr;
    if (key.wrapWidth > 0 || key.text.find('\n') != std::string::npos) {
        // Alignment is a setting of the font, not of the call, so it is set before each wrapped
        // render. A width of 0 then breaks at newlines only.
        TTF_SetFontWrappedAlign(font, WrappedAlign(key.align));
        surface =
            TTF_RenderUTF8_Blended_Wrapped(font, key.text.c_str(), fg, uint32_t(key.wrapWidth));
    } else {
        surface = TTF_RenderUTF8_Blended(font, key.text.c_str(), fg);
    }
    return surface;
}

TextCache::Entry TextCache::Render(const Node& key) {
    // A font that cannot be had ends here, so the warning below is kept for text that fails with a
    // font present.
    if (!m_fonts.Get(key.face, key.pixelSize))
        return {};
    SDL_Surface* surface = RenderSurface(key);
    if (!surface) {
        Log::Warning("Text \"" + key.text + "\" cannot be rendered: " + TTF_GetError());
        return {};
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(m_renderer, surface);
    // The size is read before the surface is freed; the pixels stay null until UsePixels asks for
    // them.
    Entry entry{texture, surface->w, surface->h, nullptr};
    SDL_FreeSurface(surface);
    if (!texture) {
        Log::Warning(std::string("Text texture cannot be created: ") + SDL_GetError());
        return {};
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Drawn 1:1 at rest, where filtering changes nothing; smooth when a scaling page stretches it.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    ++m_rendered;
    return entry;
}

void TextCache::Evict(List::iterator it) {
    // Different keys may share a hash, so only the index entry pointing at this very node goes.
    // This must come before the list erase, which invalidates the iterator.
    auto [first, last] = m_index.equal_range(it->hash);
    for (auto i = first; i != last; ++i) {
        if (i->second == it) {
            m_index.erase(i);
            break;
        }
    }
    if (it->entry.texture)
        SDL_DestroyTexture(it->entry.texture);
    SDL_FreeSurface(it->entry.pixels);
    m_entries.erase(it);
}

size_t TextCache::bytes() const {
    // Failed entries have size 0 by 0 and add nothing. A 200 by 30 text counts 24000 bytes;
    // surfaces kept beside textures are not counted.
    size_t total = 0;
    for (const Node& node : m_entries)
        total += size_t(node.entry.width) * size_t(node.entry.height) * 4;
    return total;
}

void TextCache::Clear() {
    for (Node& node : m_entries) {
        if (node.entry.texture)
            SDL_DestroyTexture(node.entry.texture);
        SDL_FreeSurface(node.entry.pixels);
    }
    m_entries.clear();
    m_index.clear();
}

}  // namespace engine
