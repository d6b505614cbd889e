#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/color.h"
#include "engine/math.h"

namespace engine {

struct Vertex {
    Vec2 position;  // screen pixels, origin top-left
    Color color;
    Vec2 uv;  // 0..1
};

class Texture {
public:
    Texture() : m_serial(NextSerial()) {}
    virtual ~Texture() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Unique among the process's textures, even where a new one takes a freed one's address.
    uint64_t serial() const { return m_serial; }

private:
    static uint64_t NextSerial() {
        static std::atomic<uint64_t> next{0};
        return ++next;
    }
    uint64_t m_serial;
};
using TextureRef = std::shared_ptr<Texture>;

enum class FontFace { Text, Icon };
enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextStyle {
    FontFace face = FontFace::Text;
    float pixelSize = 38;  // already scaled to the screen
    Color color = Color::White();
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Middle;
    bool wrap = false;                   // wrap at the rectangle's width
    Color shadowColor = Color::Clear();  // a soft drop shadow when its alpha > 0
    float shadowOffset = 0;              // pixels, down and right
    // Laid out and rendered at pixelSize, then drawn this much larger: a text whose page is
    // scaling keeps one rendering instead of asking for a new font size every frame.
    float scale = 1;
};

// What the engine needs from a drawing backend. Everything above it (nodes, widgets, the board)
// draws through this, so tests can record the calls without a GPU.
class IRenderer {
public:
    virtual ~IRenderer() = default;

    virtual Vec2 OutputSize() const = 0;
    virtual void Clear(Color color) = 0;
    // Triangles; `indices` count is a multiple of 3. `texture` may be null for flat colour.
    virtual void DrawGeometry(std::span<const Vertex> vertices, std::span<const int> indices,
                              const Texture* texture) = 0;
    // A PNG from the asset folder (path relative to it), cached; null when missing or unreadable.
    virtual TextureRef LoadTexture(const std::string& assetPath) = 0;
    // Straight RGBA8 pixels, row-major, each one 0xRRGGBBAA.
    virtual TextureRef CreateTexture(int width, int height, std::span<const uint32_t> rgba) = 0;
    // The same, taking the pixels over: a renderer that keeps its source (the SDL one) then
    // holds no second full-screen copy while the caller's still stands.
    virtual TextureRef AdoptTexture(int width, int height, std::vector<uint32_t>&& rgba) {
        return CreateTexture(width, height, std::span<const uint32_t>(rgba));
    }
    // Size in pixels of the text as DrawText would lay it out (wrapWidth <= 0: no wrapping).
    virtual Vec2 MeasureText(std::string_view utf8, const TextStyle& style, float wrapWidth) = 0;
    // Text aligned inside an axis-aligned screen rectangle.
    virtual void DrawText(std::string_view utf8, const TextStyle& style, const Rect& screenRect,
                          float alpha) = 0;
    // The screen pixels DrawText would touch (its shadow included), for redrawing only what
    // changed; nullopt when the renderer cannot tell, and the caller assumes the whole screen.
    virtual std::optional<Rect> TextBounds(std::string_view /*utf8*/, const TextStyle& /*style*/,
                                           const Rect& /*screenRect*/) {
        return std::nullopt;
    }
    // Restricts drawing to a screen rectangle; nullopt lifts the restriction.
    virtual void SetClip(std::optional<Rect> screenRect) = 0;
    virtual std::optional<Rect> Clip() const = 0;

    // Draws now whatever the renderer held back (a clear that the next drawing might cover
    // whole): before drawing past it, presenting or reading its pixels another way.
    virtual void Flush() {}

    // A backend where pixels cost most (the software renderer) can keep what has been drawn so
    // far this frame and start a later frame from it, so the unchanged lower layers of a picture
    // are not drawn again. KeepLayer replaces what was kept; RestoreLayer puts it on the screen in
    // place of everything drawn since the frame began. False: not supported, or nothing kept for
    // the present output.
    virtual bool KeepLayer() { return false; }
    virtual bool RestoreLayer() { return false; }
    // The last presented picture is still in the target when the next frame begins (a software
    // surface; not a GPU's back buffer), so a frame may redraw only where it changed.
    virtual bool KeepsPicture() const { return false; }
};

// Passed down the node tree while drawing.
struct DrawContext {
    IRenderer& renderer;
    Affine2 toScreen;  // the tree's world space to screen pixels
    float alpha = 1;   // product of the canvas groups above
};

}  // namespace engine
