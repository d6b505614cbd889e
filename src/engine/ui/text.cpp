#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/accessibility.h"
#include "engine/ui/canvas.h"

namespace engine {

namespace {

// Text smaller than this on screen is not worth a glyph (a page scaled to nothing).
constexpr float kMinPixelSize = 1;
// Node scales this close to 1 are at rest: the text is drawn at its exact size.
constexpr float kScaleAtRest = 1e-3f;
// A text that does not fit tries sizes smaller by this share of its own size at each step.
constexpr float kShrinkStep = 0.05f;
// What a box may be overrun by and still count as holding its text (rounding of the measure).
constexpr float kFitTolerance = 1;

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

TextStyle Text::StyleAt(float pixelsPerUnit, float fontSize) const {
    TextStyle style;
    style.face = m_face;
    style.pixelSize = fontSize * pixelsPerUnit;
    style.color = m_color;
    style.hAlign = m_hAlign;
    style.vAlign = m_vAlign;
    style.wrap = m_wrap;
    style.shadowColor = m_shadowColor;
    style.shadowOffset = m_shadowOffset * pixelsPerUnit;
    return style;
}

float Text::CanvasScale() const {
    Canvas* c = canvas();
    return c && c->ScaleFactor() > 0 ? c->ScaleFactor() : 1;
}

Vec2 Text::PreferredSize(IRenderer& renderer) const {
    // Measured at the canvas's scale so hinting matches what is drawn, then back to canvas units.
    float scale = CanvasScale();
    float wrapWidth = m_wrap ? size().x * scale : 0;
    Vec2 pixels = renderer.MeasureText(m_text, StyleAt(scale, DrawnFontSize(renderer)), wrapWidth);
    return pixels / scale;
}

float Text::DrawnFontSize(IRenderer& renderer) const {
    const float textScale = m_face == FontFace::Icon ? 1 : Accessibility::TextScale();
    const float largest = m_fontSize * textScale;
    const float smallest = m_minFontSize > 0 ? std::min(m_fontSize, m_minFontSize) : m_fontSize;
    if (largest <= smallest || m_text.empty())
        return m_fontSize;
    const float scale = CanvasScale();
    const Vec2 box = size();
    if (m_fit.text == m_text && m_fit.box == box && m_fit.fontSize == m_fontSize &&
        m_fit.minFontSize == m_minFontSize && m_fit.textScale == textScale &&
        m_fit.canvasScale == scale && m_fit.wrap == m_wrap)
        return m_fit.drawn;
    const float wrapWidth = m_wrap ? box.x * scale : 0;
    // Even steps of about kShrinkStep of the size, the largest that fits.
    const int steps =
        std::max(1, int(std::ceil((largest - smallest) / (m_fontSize * kShrinkStep))));
    float drawn = smallest;
    for (int step = 0; step < steps; ++step) {
        const float size = largest - (largest - smallest) * float(step) / float(steps);
        const Vec2 needed = renderer.MeasureText(m_text, StyleAt(scale, size), wrapWidth) / scale;
        if (needed.x <= box.x + kFitTolerance && needed.y <= box.y + kFitTolerance) {
            drawn = size;
            break;
        }
    }
    m_fit = {m_text, box, m_fontSize, m_minFontSize, textScale, scale, m_wrap, drawn};
    return drawn;
}

void Text::DrawSelf(DrawContext& context) {
    if (m_text.empty() || m_color.a <= 0)
        return;
    Affine2 toScreen = context.toScreen * LocalToWorld();
    // The screen length of one unit of local height: canvas scale times every node scale above.
    float pixelsPerUnit = std::sqrt(toScreen.c * toScreen.c + toScreen.d * toScreen.d);
    const float drawnSize = DrawnFontSize(context.renderer);
    if (drawnSize * pixelsPerUnit < kMinPixelSize)
        return;
    // Under a scaled node (a page opening, a pulsing button) the text is not rendered at every
    // size the animation passes: it is rendered at its size at the canvas's scale, or for a node
    // grown larger at that times a power of sqrt(2), and the rendering is scaled down to fit, so
    // an animation renders each text at one or two sizes and it stays sharp. At rest it is
    // rendered at its exact size.
    Canvas* c = canvas();
    float renderPixelsPerUnit = c && c->ScaleFactor() > 0 ? c->ScaleFactor() : pixelsPerUnit;
    float scale = pixelsPerUnit / renderPixelsPerUnit;
    if (std::abs(scale - 1) < kScaleAtRest) {
        renderPixelsPerUnit = pixelsPerUnit;
        scale = 1;
    } else if (scale > 1) {
        float step = std::exp2(std::ceil(2 * std::log2(scale) - kScaleAtRest) / 2);
        renderPixelsPerUnit *= step;
        scale /= step;
    }
    TextStyle style = StyleAt(renderPixelsPerUnit, drawnSize);
    if (style.pixelSize < kMinPixelSize)
        return;
    style.scale = scale;
    context.renderer.DrawText(m_text, style, ScreenBounds(toScreen, localRect()), context.alpha);
}

}  // namespace engine
