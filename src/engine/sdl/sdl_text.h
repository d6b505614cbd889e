#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class FontLibrary;

// Rendered strings as textures, most recently used first, at most `capacity` of them. SDL_ttf
// caches nothing, so a frame that draws the same texts must find them all here: a hit allocates
// nothing and creates no texture.
class TextCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        // The rendering's pixels, kept only while the text is drawn scaled on the software
        // renderer (which stretches from them); null otherwise.
        SDL_Surface* pixels = nullptr;
    };
    // What a lookup does with an entry's kept pixels.
    enum class Pixels { Leave, Keep, Drop };

    TextCache(SDL_Renderer* renderer, FontLibrary& fonts, size_t capacity = 256);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The texture of `text` in opaque `color` (alpha is applied when drawing), rendered on a miss.
    // wrapWidth > 0 wraps at that many pixels, lines aligned by `align`; a line break in the text
    // always breaks. Null for empty text or when the face cannot be loaded. `pixels` Keep renders
    // the text's pixels again and keeps them beside the texture; Drop frees them.
    const Entry* Get(std::string_view text, FontFace face, int pixelSize, Color color,
                     int wrapWidth, HAlign align, Pixels pixels = Pixels::Leave);

    // Destroys every texture (after a render reset; they are rendered again when next drawn).
    void Clear();
    size_t size() const { return m_entries.size(); }
    // Pixel memory of the cached textures (4 bytes a pixel).
    size_t bytes() const;
    size_t capacity() const { return m_capacity; }
    // Textures created since construction: a frame of known texts must not move it.
    uint64_t rendered() const { return m_rendered; }
    const FontLibrary& fonts() const { return m_fonts; }

private:
    struct Node {
        size_t hash;
        std::string text;
        FontFace face;
        int pixelSize;
        uint32_t rgb;
        int wrapWidth;
        HAlign align;
        Entry entry;
    };
    using List = std::list<Node>;

    // The text's pixels as SDL_ttf draws them (null when it cannot).
    SDL_Surface* RenderSurface(const Node& key);
    Entry Render(const Node& key);
    void UsePixels(Node& node, Pixels pixels);
    void Evict(List::iterator it);

    SDL_Renderer* m_renderer;
    FontLibrary& m_fonts;
    size_t m_capacity;
    List m_entries;  // front: most recently used
    std::unordered_multimap<size_t, List::iterator> m_index;
    uint64_t m_rendered = 0;
};

}  // namespace engine
