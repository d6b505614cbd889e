#pragma once

#include <cstdint>
#include <string>

#include "engine/color.h"
#include "engine/render.h"
#include "engine/ui/widget.h"

namespace engine {

// A UTF-8 label laid out in the widget's rect. The font size is in canvas units; on screen it
// follows the canvas scale and the node scales above it, so a page scaling in grows its text with
// it. Texts are not raycast targets unless told otherwise: a label on a button leaves the press
// to the button, a label over the board leaves it to the board.
class Text : public Widget {
public:
    explicit Text(std::string name = "Text", std::string text = {});

    // The UTF-8 of one code point (Font Awesome icons: Text::Icon(0xF0E2) is "undo"); an invalid
    // code point yields U+FFFD.
    static std::string Icon(uint32_t codepoint);

    const std::string& text() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }
    FontFace face() const { return m_face; }
    void SetFace(FontFace face) { m_face = face; }
    float fontSize() const { return m_fontSize; }
    void SetFontSize(float size) { m_fontSize = size; }
    Color color() const { return m_color; }
    void SetColor(Color color) { m_color = color; }
    HAlign hAlign() const { return m_hAlign; }
    VAlign vAlign() const { return m_vAlign; }
    void SetAlignment(HAlign h, VAlign v) {
        m_hAlign = h;
        m_vAlign = v;
    }
    bool wrap() const { return m_wrap; }
    void SetWrap(bool wrap) { m_wrap = wrap; }
    // A text that would leave its rect at its size is drawn smaller, down to this size (canvas
    // units); 0 (the default) never goes below fontSize().
    float minFontSize() const { return m_minFontSize; }
    void SetMinFontSize(float size) { m_minFontSize = size; }
    // A soft drop shadow, `offset` canvas units down and right; a clear colour means none.
    Color shadowColor() const { return m_shadowColor; }
    float shadowOffset() const { return m_shadowOffset; }
    void SetShadow(Color color, float offset = 3) {
        m_shadowColor = color;
        m_shadowOffset = offset;
    }

    // The text's size in canvas units as it would be laid out (wrapped at the rect's width when
    // wrapping), at the font size it is drawn at.
    Vec2 PreferredSize(IRenderer& renderer) const;
    // The font size it is drawn at, in canvas units: fontSize() times the text scale of
    // engine/accessibility.h, shrunk back as far as the rect needs, to fontSize() or (when set)
    // minFontSize(). Icons are not scaled up: they are pictures sized to their buttons.
    float DrawnFontSize(IRenderer& renderer) const;

protected:
    void DrawSelf(DrawContext& context) override;

private:
    TextStyle StyleAt(float pixelsPerUnit, float fontSize) const;
    float CanvasScale() const;

    // The last DrawnFontSize answer and what it was worked out from: the measuring is done once
    // per change, not per frame.
    struct ScaledFit {
        std::string text;
        Vec2 box;
        float fontSize = 0, minFontSize = 0, textScale = 0, canvasScale = 0;
        bool wrap = false;
        float drawn = 0;
    };

    std::string m_text;
    FontFace m_face = FontFace::Text;
    float m_fontSize = 38;
    Color m_color = Color::White();
    HAlign m_hAlign = HAlign::Center;
    VAlign m_vAlign = VAlign::Middle;
    bool m_wrap = false;
    Color m_shadowColor = Color::Clear();
    float m_shadowOffset = 3;
    float m_minFontSize = 0;
    mutable ScaledFit m_fit;
};

}  // namespace engine
