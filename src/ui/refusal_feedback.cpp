/*
 * Answers a refused tap with a sound and one of two visual cues, chosen by the reduced motion
 * setting on each call. Normally the widget itself rocks through a short tween sequence. With
 * reduced motion it stays still and an outline child, made on the first such refusal and reused
 * afterwards, is shown and then hidden by a timed callback. The widget's rotation and the outline
 * found by name are the only state kept between calls.
 */
#include "ui/refusal_feedback.h"

#include <algorithm>
#include <cmath>

#include "engine/accessibility.h"
#include "engine/geometry.h"
#include "engine/math.h"
#include "engine/node.h"
#include "engine/sequence.h"
#include "engine/shapes.h"
#include "engine/tween.h"
#include "engine/tween_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/widget.h"
#include "ui/audio_controller.h"

namespace decant {

namespace {

// The sum of the four wobble steps in PlayRefusal: 0.06 + 0.12 + 0.1 + 0.08. Change them together.
constexpr float kOutlineSeconds = 0.36f;  // as long as the wobble
constexpr float kOutlineWidth = 8;        // canvas units
constexpr int kCornerPoints = 6;
constexpr engine::Color kOutlineColor{1, 0.42f, 0.36f, 0.95f};
constexpr const char* kOutlineName = "refusalOutline";

// Reduced motion's refusal: a warm outline around the widget's rect (rounded as the widget's
// own picture is), shown for a moment.
class RefusalOutline : public engine::Widget {
public:
    explicit RefusalOutline(float cornerRadius) : Widget(kOutlineName), m_radius(cornerRadius) {
        // Negative insets push the outline's rect 8 units beyond the widget on each side.
        SetLayout(engine::RectLayout::Stretch(-kOutlineWidth, -kOutlineWidth, -kOutlineWidth,
                                              -kOutlineWidth));
    }

protected:
    void DrawSelf(engine::DrawContext& context) override {
        const engine::Rect r = localRect();
        // Adding the outset keeps the curve concentric with the widget's corner, and the half-side
        // limits keep the arc centres from crossing. For a 100 x 40 widget with radius 30 the rect
        // is 116 x 56, and min(38, 58, 28) gives 28.
        const float radius = std::min({m_radius + kOutlineWidth, r.w / 2, r.h / 2});
        m_path.clear();
        // Corners counter-clockwise from the bottom-right.
        const engine::Vec2 centres[] = {{r.x + r.w - radius, r.y + radius},
                                        {r.x + r.w - radius, r.y + r.h - radius},
                                        {r.x + radius, r.y + r.h - radius},
                                        {r.x + radius, r.y + radius}};
        for (int corner = 0; corner < 4; ++corner) {
            for (int k = 0; k <= kCornerPoints; ++k) {
                // Each corner sweeps a quarter turn in 15 degree steps, the first from -90 to 0
                // degrees. The order of the centres above must match, or the path crosses itself.
                const float a = engine::kPi / 2 * (float(corner) - 1 + float(k) / kCornerPoints);
                m_path.push_back(centres[corner] + engine::Vec2(std::cos(a), std::sin(a)) * radius);
            }
        }
        engine::StrokePolygon(context, LocalToWorld(), m_path, kOutlineWidth, kOutlineColor);
    }

private:
    float m_radius;
    engine::Polygon m_path;
};

void ShowOutline(engine::Widget& widget) {
    auto* outline = widget.FindAs<RefusalOutline>(kOutlineName);
    if (!outline) {
        // The radius is read only when the outline is made. A widget that is not an Image counts
        // as square-cornered.
        const auto* image = dynamic_cast<const engine::Image*>(&widget);
        outline = widget.AddChild<RefusalOutline>(image ? image->cornerRadius() : 0.0f);
    }
    outline->SetActive(true);
    // A refusal during another starts the moment again.
    engine::TweenManager::Kill(outline);
    // The target lets the Kill above find this sequence. Without that Kill, a second refusal 0.2 s
    // after the first would be hidden after only 0.16 s by the first one's callback.
    engine::Sequence::Create()
        .SetTarget(outline)
        .SetUpdate(true)
        .AppendInterval(kOutlineSeconds)
        .AppendCallback([outline] { outline->SetActive(false); });
}

}  // namespace

void PlayRefusal(engine::Widget& widget) {
    AudioController::PlaySound(AudioController::Sounds().PourNegeative);
    if (engine::Accessibility::ReducedMotion()) {
        ShowOutline(widget);
        return;
    }
    // A rotation other than 0 is taken as a wobble under way, so only the sound plays. The last
    // step ends at exactly 0, which lets the next refusal wobble again.
    if (widget.localRotation() != 0)
        return;
    // The bottles' refusal wobble, a little gentler for a flat button.
    engine::Sequence::Create()
        .SetTarget(&widget)
        .SetUpdate(true)
        .Append(engine::Tween::LocalRotateTo(&widget, 6, 0.06f))
        .Append(engine::Tween::LocalRotateTo(&widget, -6, 0.12f))
        .Append(engine::Tween::LocalRotateTo(&widget, 4, 0.1f))
        .Append(engine::Tween::LocalRotateTo(&widget, 0, 0.08f));
}

}  // namespace decant
