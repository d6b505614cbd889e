/*
 * Draws a widget's rectangle as a tinted texture when a sprite is set, otherwise as a plain or
 * rounded vector shape. DrawSelf takes its colours from the virtual CurrentFill, so a subclass
 * changes the look without touching the drawing. The fill amount narrows the width in every mode,
 * and a simple sprite has its texture cropped to match.
 */
#include "engine/ui/image.h"

#include <algorithm>

namespace engine {

Image::Image(std::string name) : Widget(std::move(name)) {
    SetRaycastTarget(true);
}

Fill Image::CurrentFill() const {
    if (!m_gradient)
        return m_color;
    // White with the colour's alpha: the product fades the gradient but leaves its hues alone.
    Color alpha{1, 1, 1, m_color.a};
    return Fill::Vertical(m_gradient->low * alpha, m_gradient->high * alpha);
}

void Image::DrawSelf(DrawContext& context) {
    Rect rect = localRect();
    if (m_fillAmount <= 0 || rect.w <= 0 || rect.h <= 0)
        return;
    Fill fill = CurrentFill();
    if (fill.low.a <= 0 && fill.high.a <= 0)
        return;
    Affine2 local = LocalToWorld();
    if (m_sprite) {
        DrawSpriteImage(context, local, rect, fill.low);
        return;
    }
    rect.w *= m_fillAmount;
    if (m_cornerRadius > 0) {
        // Limited after the fill has narrowed the rect: 100 units at 0.1 leave 10, so the radius
        // is at most 5.
        float radius = std::min({m_cornerRadius, rect.w / 2, rect.h / 2});
        FillRoundedRect(context, local, rect, radius, fill, m_shape);
    } else {
        FillRect(context, local, rect, fill);
    }
}

void Image::DrawSpriteImage(const DrawContext& context, const Affine2& local, Rect rect,
                            Color tint) const {
    const Texture* texture = m_sprite.get();
    float tw = float(texture->width()), th = float(texture->height());
    if (tw <= 0 || th <= 0)
        return;
    switch (m_type) {
        case ImageType::Simple: {
            if (m_preserveAspect) {
                float aspect = tw / th;
                // A square texture in a 200 x 100 rect has aspect 1 against 2, so it is drawn 100
                // wide, starting 50 in from the left.
                if (rect.w / rect.h > aspect) {
                    float w = rect.h * aspect;
                    rect = {rect.x + (rect.w - w) / 2, rect.y, w, rect.h};
                } else {
                    float h = rect.w / aspect;
                    rect = {rect.x, rect.y + (rect.h - h) / 2, rect.w, h};
                }
            }
            // Cropped, not squeezed: a filling bar shows the left part of its picture.
            rect.w *= m_fillAmount;
            DrawSprite(context, local, texture, rect, tint, {0, 0, m_fillAmount, 1});
            break;
        }
        case ImageType::Sliced: {
            rect.w *= m_fillAmount;
            // Texture pixels become canvas units here: a border of 12 at a multiplier of 0.5 is
            // drawn 6 units wide.
            Insets target{
                m_spriteBorder.left * m_unitsPerPixel, m_spriteBorder.top * m_unitsPerPixel,
                m_spriteBorder.right * m_unitsPerPixel, m_spriteBorder.bottom * m_unitsPerPixel};
            DrawNineSlice(context, local, texture, rect, m_spriteBorder, target, tint);
            break;
        }
        case ImageType::Tiled:
            rect.w *= m_fillAmount;
            DrawTiled(context, local, texture, rect, {tw * m_unitsPerPixel, th * m_unitsPerPixel},
                      tint);
            break;
    }
}

}  // namespace engine
