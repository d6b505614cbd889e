#include "engine/ui/focus_navigation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ui/canvas.h"
#include "engine/ui/input.h"

namespace engine {

std::vector<Widget*> FocusableControls(Canvas& canvas) {
    std::vector<Widget*> controls;
    for (const ClickablePath& clickable : ClickablePaths(canvas)) {
        if (!clickable.interactable)
            continue;
        if (auto* widget = dynamic_cast<Widget*>(canvas.Find(clickable.path)))
            controls.push_back(widget);
    }
    return controls;
}

std::optional<size_t> PickInDirection(const Rect& from, const std::vector<Rect>& candidates,
                                      InputCommand direction) {
    const bool horizontal = direction == InputCommand::Left || direction == InputCommand::Right;
    const float sign =
        (direction == InputCommand::Right || direction == InputCommand::Down) ? 1 : -1;
    const Vec2 centre = from.Center();
    // Along the arrow, and the span across it.
    auto along = [&](Vec2 p) { return (horizontal ? p.x - centre.x : p.y - centre.y) * sign; };
    auto across = [&](Vec2 p) { return horizontal ? p.y - centre.y : p.x - centre.x; };
    auto level = [&](const Rect& r) {
        const float a0 = horizontal ? from.y : from.x, a1 = a0 + (horizontal ? from.h : from.w);
        const float b0 = horizontal ? r.y : r.x, b1 = b0 + (horizontal ? r.h : r.w);
        // More than a third of the smaller span shared: the same row (or column).
        const float shared = std::min(a1, b1) - std::max(a0, b0);
        return shared > std::min(a1 - a0, b1 - b0) / 3;
    };
    std::optional<size_t> best;
    bool bestLevel = false;
    float bestScore = std::numeric_limits<float>::max();
    for (size_t i = 0; i < candidates.size(); ++i) {
        const Vec2 p = candidates[i].Center();
        const float forward = along(p);
        if (forward <= 1)
            continue;
        const bool isLevel = level(candidates[i]);
        // Off the row or column, only what lies within 45 degrees of the arrow: Right at a
        // row's end stays there rather than jumping to a button high above.
        if (!isLevel && std::fabs(across(p)) > forward)
            continue;
        const float score = isLevel ? forward : forward + 2 * std::fabs(across(p));
        if ((isLevel && !bestLevel) || (isLevel == bestLevel && score < bestScore)) {
            best = i;
            bestLevel = isLevel;
            bestScore = score;
        }
    }
    return best;
}

}  // namespace engine
