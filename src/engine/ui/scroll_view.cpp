/*
 * Keeps a content child inside a clipping viewport and scrolls it by changing its anchored
 * position. Drags and wheel turns go through MoveContent, which corrects every shift with
 * OutOfBounds. Update runs each frame: during a drag it measures the content's speed, and
 * afterwards it spends that speed as a glide or pulls stray content back.
 */
#include "engine/ui/scroll_view.h"

#include <cmath>

#include "engine/time.h"

namespace engine {

namespace {

// Below this speed (canvas units per second) a glide stops.
constexpr float kStopSpeed = 1;
// How quickly the measured drag speed follows the pointer (per second).
constexpr float kVelocitySmoothing = 10;

}  // namespace

ScrollView::ScrollView(std::string name) : Image(std::move(name)) {
    SetColor(Color::Clear());
    auto* content = AddChild<Widget>("Content");
    content->SetLayout({{0, 1}, {1, 1}, {0, 1}, {0, 0}, {0, 0}});
    m_content = content->handle();
}

void ScrollView::SetContentSize(Vec2 size) {
    if (Widget* c = content())
        c->SetSize(size);
}

// With y pointing up, a view from 0 to 100 and content 300 high at y = -250 has its top at 50, so
// the offset is +50. An axis that is switched off stays 0.
Vec2 ScrollView::OutOfBounds() const {
    Widget* c = content();
    if (!c)
        return {};
    Rect view = localRect();
    Rect box = c->rect();
    Vec2 offset{};
    if (m_horizontal) {
        float viewRight = view.x + view.w, boxRight = box.x + box.w;
        if (box.w <= view.w || box.x > view.x) {
            offset.x = view.x - box.x;  // pinned to the left edge
        } else if (boxRight < viewRight) {
            offset.x = viewRight - boxRight;
        }
    }
    if (m_vertical) {
        float viewTop = view.y + view.h, boxTop = box.y + box.h;
        if (box.h <= view.h || boxTop < viewTop) {
            offset.y = viewTop - boxTop;  // pinned to the top edge
        } else if (box.y > view.y) {
            offset.y = view.y - box.y;
        }
    }
    return offset;
}

void ScrollView::MoveContent(Vec2 delta) {
    Widget* c = content();
    if (!c)
        return;
    if (!m_horizontal)
        delta.x = 0;
    if (!m_vertical)
        delta.y = 0;
    c->SetAnchoredPosition(c->anchoredPosition() + delta);
    // The bounds are read after the full shift is applied, so this second step takes back only the
    // overshoot.
    c->SetAnchoredPosition(c->anchoredPosition() + OutOfBounds());
}

Vec2 ScrollView::normalizedPosition() const {
    Widget* c = content();
    if (!c)
        return {0, 1};
    Rect view = localRect();
    Rect box = c->rect();
    Vec2 n{0, 1};
    // Content 300 wide at x = -50 in a view 100 wide at 0 gives 50 / 200 = 0.25.
    if (box.w > view.w)
        n.x = Clamp01((view.x - box.x) / (box.w - view.w));
    if (box.h > view.h)
        n.y = Clamp01((view.y - box.y) / (box.h - view.h));
    return n;
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
    Widget* c = content();
    if (!c)
        return;
    Rect view = localRect();
    Rect box = c->rect();
    Vec2 delta{};
    if (box.w > view.w)
        delta.x = (view.x - Clamp01(position.x) * (box.w - view.w)) - box.x;
    // y = 1: the content's top at the view's top; y = 0: its bottom at the view's bottom.
    if (box.h > view.h)
        delta.y = (view.y - Clamp01(position.y) * (box.h - view.h)) - box.y;
    c->SetAnchoredPosition(c->anchoredPosition() + delta);
    // Leftover speed would carry the content away from the requested position on the next Update.
    StopMovement();
}

std::optional<Vec2> ScrollView::PointerInView(Vec2 screen) const {
    auto toScreen = LocalToScreen();
    if (!toScreen)
        return std::nullopt;
    return toScreen->Inverse().Apply(screen);
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
    Widget* c = content();
    auto start = PointerInView(event.pressScreen);
    if (!c || !start)
        return;
    m_dragging = true;
    m_velocity = {};
    // From where the press began, so the threshold distance is not lost.
    m_dragStartPointer = *start;
    m_dragStartContent = c->anchoredPosition();
    m_lastContent = m_dragStartContent;
}

void ScrollView::OnDrag(const PointerEvent& event) {
    Widget* c = content();
    auto now = PointerInView(event.screen);
    if (!m_dragging || !c || !now)
        return;
    // Measured from the drag's start, not the last event: a pointer that overshoots an edge by 60
    // units must come back those 60 before the content moves again.
    Vec2 target = m_dragStartContent + (*now - m_dragStartPointer);
    MoveContent(target - c->anchoredPosition());
}

void ScrollView::OnScroll(Vec2 wheel) {
    if (m_dragging)
        return;
    StopMovement();
    // A list that only scrolls sideways takes the usual wheel sideways: down shows what follows.
    if (m_horizontal && !m_vertical && wheel.x == 0)
        wheel = {-wheel.y, 0};
    // A wheel y of 1 lowers the content by 120 units. On a sideways-only list, y = -1 has become x
    // = 1 and moves it 120 to the left.
    MoveContent({-wheel.x * kWheelStep, -wheel.y * kWheelStep});
}

void ScrollView::OnDisable() {
    m_dragging = false;
    StopMovement();
}

void ScrollView::Update() {
    Widget* c = content();
    if (!c)
        return;
    float dt = Time::unscaledDeltaTime();
    Vec2 position = c->anchoredPosition();
    if (m_dragging) {
        if (dt > 0) {
            Vec2 measured = (position - m_lastContent) / dt;
            // A frame of 0.016 s takes 16% of the new measurement, and one of 0.1 s or longer
            // takes all of it. Holding still before release therefore lets the speed fade.
            m_velocity = Lerp(m_velocity, measured, Clamp01(dt * kVelocitySmoothing));
        }
    } else {
        Vec2 outside = OutOfBounds();
        if (outside.x != 0 || outside.y != 0) {
            // The content changed size or the view moved: settle back at once.
            c->SetAnchoredPosition(position + outside);
            m_velocity = {};
        } else if (m_inertia && m_velocity.Length() > 0 && dt > 0) {
            // The power makes the slowdown independent of frame rate: at 0.135, two steps of half
            // a second each keep about 0.367, together 0.135.
            m_velocity = m_velocity * std::pow(m_decelerationRate, dt);
            if (m_velocity.Length() < kStopSpeed)
                m_velocity = {};
            MoveContent(m_velocity * dt);
            // A wanted step of 10 units cut to 3 by an edge falls below half and ends that axis;
            // the other axis glides on.
            Vec2 moved = c->anchoredPosition() - position;
            // An edge stops the glide along its axis.
            if (std::fabs(moved.x) < std::fabs(m_velocity.x * dt) * 0.5f)
                m_velocity.x = 0;
            if (std::fabs(moved.y) < std::fabs(m_velocity.y * dt) * 0.5f)
                m_velocity.y = 0;
        } else if (!m_inertia) {
            m_velocity = {};
        }
    }
    m_lastContent = c->anchoredPosition();
}

void ScrollView::BeginChildren(DrawContext& context) {
    m_savedClip = context.renderer.Clip();
    Rect area = ScreenBounds(context.toScreen * LocalToWorld(), localRect());
    // Intersecting keeps a nested view from drawing outside the clip already in force, which
    // EndChildren then restores.
    context.renderer.SetClip(m_savedClip ? Intersect(*m_savedClip, area) : area);
}

void ScrollView::EndChildren(DrawContext& context) {
    context.renderer.SetClip(m_savedClip);
}

}  // namespace engine
