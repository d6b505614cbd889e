#include "engine/ui/text.h"

#include <cmath>

#include "engine/ui/canvas.h"

namespace engine {

namespace {

// Text smaller than this on screen is not worth a glyph (a page scaled to nothing).
constexpr float kMinPixelSize = 1;

}  // namespace

Text::Text(std::string name, std::string text) : Widget(std::move(name)), m_text(std::move(text)) {}

std::string Text::Icon(uint32_t codepoint) {
    if (codepoint > 0x10FFFF || (codepoint >= 0xD800 && codepoint <= 0xDFFF))
        codepoint = 0xFFFD;
    std::string out;
    if (codepoint < 0x80) {
        out += char(codepoint);
    } else if (codepoint < 0x800) {
        out += char(0xC0 | (codepoint >> 6));
        out += char(0x80 | (codepoint & 0x3F));
    } else if (codepoint < 0x10000) {
        out += char(0xE0 | (codepoint >> 12));
        out += char(0x80 | ((codepoint >> 6) & 0x3F));
        out += char(0x80 | (codepoint & 0x3F));
    } else {
        out += char(0xF0 | (codepoint >> 18));
        out += char(0x80 | ((codepoint >> 12) & 0x3F));
        out += char(0x80 | ((codepoint >> 6) & 0x3F));
        out += char(0x80 | (codepoint & 0x3F));
    }
    return out;
}

TextStyle Text::StyleAt(float pixelsPerUnit) const {
    TextStyle style;
    style.face = m_face;
    style.pixelSize = m_fontSize * pixelsPerUnit;
    style.color = m_color;
    style.hAlign = m_hAlign;
    style.vAlign = m_vAlign;
    style.wrap = m_wrap;
    style.shadowColor = m_shadowColor;
    style.shadowOffset = m_shadowOffset * pixelsPerUnit;
    return style;
}

Vec2 Text::PreferredSize(IRenderer& renderer) const {
    // Measured at the canvas's scale so hinting matches what is drawn, then back to canvas units.
    Canvas* c = canvas();
    float scale = c && c->ScaleFactor() > 0 ? c->ScaleFactor() : 1;
    float wrapWidth = m_wrap ? size().x * scale : 0;
    Vec2 pixels = renderer.MeasureText(m_text, StyleAt(scale), wrapWidth);
    return pixels / scale;
}

void Text::DrawSelf(DrawContext& context) {
    if (m_text.empty() || m_color.a <= 0)
        return;
    Affine2 toScreen = context.toScreen * LocalToWorld();
    // The screen length of one unit of local height: canvas scale times every node scale above.
    float pixelsPerUnit = std::sqrt(toScreen.c * toScreen.c + toScreen.d * toScreen.d);
    TextStyle style = StyleAt(pixelsPerUnit);
    if (style.pixelSize < kMinPixelSize)
        return;
    context.renderer.DrawText(m_text, style, ScreenBounds(toScreen, localRect()), context.alpha);
}

}  // namespace engine
