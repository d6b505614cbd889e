#pragma once

#include <optional>
#include <string>

#include "engine/color.h"
#include "engine/render.h"
#include "engine/shapes.h"
#include "engine/ui/widget.h"

namespace engine {

enum class ImageType {
    Simple,  // the sprite stretched over the rect (or fitted, with preserveAspect)
    Sliced,  // nine-slice: the sprite's borders keep their size
    Tiled,   // the sprite repeated at its own size
};

// A coloured rectangle, a rounded vector panel or a sprite. Without a sprite the image is a vector
// shape: a plain rect, or a rounded rect when it has a corner radius, optionally with a vertical
// gradient. With a sprite the colour tints it. Images are raycast targets unless told otherwise;
// a fully transparent one draws nothing but still takes the pointer (an invisible hit area).
class Image : public Widget {
public:
    explicit Image(std::string name = "Image");

    Color color() const { return m_color; }
    void SetColor(Color color) { m_color = color; }
    // Vector modes: the colour at the bottom and at the top; the colour's alpha still applies.
    void SetGradient(Color bottom, Color top) { m_gradient = Fill::Vertical(bottom, top); }
    void ClearGradient() { m_gradient.reset(); }
    bool hasGradient() const { return m_gradient.has_value(); }

    const TextureRef& sprite() const { return m_sprite; }
    void SetSprite(TextureRef sprite) { m_sprite = std::move(sprite); }
    ImageType type() const { return m_type; }
    void SetType(ImageType type) { m_type = type; }
    bool preserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool preserve) { m_preserveAspect = preserve; }
    // Nine-slice borders in texture pixels.
    Insets spriteBorder() const { return m_spriteBorder; }
    void SetSpriteBorder(Insets border) { m_spriteBorder = border; }
    // Canvas units per texture pixel for sliced borders and tiles.
    float pixelsPerUnitMultiplier() const { return m_unitsPerPixel; }
    void SetPixelsPerUnitMultiplier(float unitsPerPixel) { m_unitsPerPixel = unitsPerPixel; }

    // Vector modes: rounded corners (canvas units), limited to half the shorter side.
    float cornerRadius() const { return m_cornerRadius; }
    void SetCornerRadius(float radius) { m_cornerRadius = radius < 0 ? 0 : radius; }

    // Horizontal fill from the left (progress bars): 0 draws nothing, 1 the whole image. A sprite
    // is cropped; vector shapes and sliced sprites are drawn narrower, keeping their ends round.
    float fillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount) { m_fillAmount = Clamp01(amount); }

protected:
    void DrawSelf(DrawContext& context) override;
    // The fill the image draws with; a button swaps it for its pressed and disabled looks.
    virtual Fill CurrentFill() const;

private:
    void DrawSpriteImage(const DrawContext& context, const Affine2& local, Rect rect,
                         Color tint) const;

    Color m_color = Color::White();
    std::optional<Fill> m_gradient;
    TextureRef m_sprite;
    ImageType m_type = ImageType::Simple;
    bool m_preserveAspect = false;
    Insets m_spriteBorder;
    float m_unitsPerPixel = 1;
    float m_cornerRadius = 0;
    float m_fillAmount = 1;
    ShapeMemo m_shape;  // the rounded panel as last built
};

}  // namespace engine
