#pragma once

#include <functional>
#include <optional>

#include "engine/color.h"
#include "engine/ui/widget.h"

namespace engine {

// The outline round whatever has the keyboard's focus: a rounded ring a little larger than the
// target's screen rectangle, drawn over everything below it in the canvas (make it the canvas's
// last child). It takes no pointer. The target is asked for at every drawing, so the ring
// follows a bottle that moves or a page that scales in; nullopt draws nothing.
class FocusRing : public Widget {
public:
    static constexpr Color kRingColor = Color::Hex("#FFC83D");
    static constexpr Color kHaloColor = Color::Hex("#263238");

    using Target = std::function<std::optional<Rect>()>;
    explicit FocusRing(Target target, std::string name = "FocusRing");

protected:
    void DrawSelf(DrawContext& context) override;

private:
    Target m_target;
};

// The closed outline of a rounded rectangle, `segments` points per corner.
std::vector<Vec2> RoundedRectOutline(const Rect& rect, float radius, int segments = 6);

}  // namespace engine
