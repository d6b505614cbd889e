#include "engine/ui/focus_ring.h"

#include <algorithm>
#include <cmath>

#include "engine/shapes.h"
#include "engine/ui/canvas.h"

namespace engine {

FocusRing::FocusRing(Target target, std::string name)
    : Widget(std::move(name)), m_target(std::move(target)) {
    SetLayout(RectLayout::Stretch());
    SetRaycastTarget(false);
}

std::vector<Vec2> RoundedRectOutline(const Rect& rect, float radius, int segments) {
    radius = std::max(0.0f, std::min({radius, rect.w / 2, rect.h / 2}));
    // Round the corners in turn (y down: top-right, bottom-right, bottom-left, top-left), each
    // arc a quarter turn on from the last.
    const Vec2 centres[4] = {{rect.x + rect.w - radius, rect.y + radius},
                             {rect.x + rect.w - radius, rect.y + rect.h - radius},
                             {rect.x + radius, rect.y + rect.h - radius},
                             {rect.x + radius, rect.y + radius}};
    std::vector<Vec2> points;
    for (int corner = 0; corner < 4; ++corner) {
        for (int i = 0; i <= segments; ++i) {
            const float angle = (-90.0f + 90.0f * corner + 90.0f * i / segments) * kDeg2Rad;
            points.push_back({centres[corner].x + radius * std::cos(angle),
                              centres[corner].y + radius * std::sin(angle)});
        }
    }
    return points;
}

void FocusRing::DrawSelf(DrawContext& context) {
    std::optional<Rect> target = m_target ? m_target() : std::nullopt;
    if (!target || target->w <= 0 || target->h <= 0)
        return;
    // In screen pixels, so the ring keeps its width at every window size; a little wider on a
    // large window.
    const Canvas* owner = canvas();
    const float unit = std::max(1.0f, owner ? owner->ScaleFactor() * 2 : 1.0f);
    const float width = std::clamp(3 * unit, 3.0f, 8.0f);
    const float gap = width * 1.5f;
    const Rect ring{target->x - gap, target->y - gap, target->w + 2 * gap, target->h + 2 * gap};
    // A square target is a round button in this look: a round ring. Others get soft corners.
    const bool square = std::fabs(target->w - target->h) < 0.1f * std::max(target->w, target->h);
    const float radius = std::min(ring.w, ring.h) * (square ? 0.5f : 0.18f);
    const Affine2 screen = context.toScreen.Inverse();
    const std::vector<Vec2> outline = RoundedRectOutline(ring, radius);
    StrokePolygon(context, screen, outline, width * 2.2f, kHaloColor.WithAlpha(0.45f));
    StrokePolygon(context, screen, outline, width, kRingColor);
}

}  // namespace engine
