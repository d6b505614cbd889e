/*
 * Places UI rectangles inside their parents and maps them to the screen. Anchors, pivot and size
 * delta are stored, while the anchored position is derived from the node's local position minus
 * the last applied anchor point. Setters that alter the shape end in RefreshLayout, which takes
 * the nearest widget ancestor's rect and runs ApplyLayout down the subtree, each widget handing
 * its own rect to its children. Hit tests and screen bounds combine the world matrix with the
 * mapping of the nearest canvas.
 */
#include "engine/ui/widget.h"

#include <algorithm>
#include <cmath>

#include "engine/shapes.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"

namespace engine {

namespace {

Vec2 Mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

// Below this a transform has collapsed (a page scaled to 0) and hides everything it holds.
constexpr float kMinDeterminant = 1e-9f;

}  // namespace

RectLayout RectLayout::Stretch(float left, float bottom, float right, float top) {
    RectLayout layout;
    layout.anchorMin = {0, 0};
    layout.anchorMax = {1, 1};
    // Left 10 and right 30 give a size delta of -40 and, with the default pivot of 0.5, an
    // anchored x of 10 - 20 = -10.
    layout.sizeDelta = {-(left + right), -(bottom + top)};
    // offsetMin = anchoredPosition - sizeDelta * pivot must be (left, bottom).
    layout.anchoredPosition = Vec2{left, bottom} + Mul(layout.sizeDelta, layout.pivot);
    return layout;
}

RectLayout RectLayout::Anchored(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot) {
    RectLayout layout;
    layout.anchorMin = anchor;
    layout.anchorMax = anchor;
    layout.pivot = pivot;
    layout.anchoredPosition = position;
    layout.sizeDelta = size;
    return layout;
}

Widget::Widget(std::string name) : Node(std::move(name)) {
    MarkAsWidget();
}

// ----- rect transform -----

void Widget::SetAnchorMin(Vec2 anchor) {
    m_anchorMin = anchor;
    RefreshLayout();
}

void Widget::SetAnchorMax(Vec2 anchor) {
    m_anchorMax = anchor;
    RefreshLayout();
}

void Widget::SetAnchors(Vec2 min, Vec2 max) {
    m_anchorMin = min;
    m_anchorMax = max;
    RefreshLayout();
}

void Widget::SetPivot(Vec2 pivot) {
    m_pivot = pivot;
    RefreshLayout();
}

void Widget::SetSizeDelta(Vec2 sizeDelta) {
    m_sizeDelta = sizeDelta;
    RefreshLayout();
}

void Widget::SetAnchoredPosition(Vec2 position) {
    // The applied anchor point is brought up to date first because anchoredPosition() subtracts
    // it; with a stale one the getter would not return the position just set.
    m_appliedAnchorPoint = AnchorPoint(ParentRect());
    Vec3 local = localPosition();
    SetLocalPosition({m_appliedAnchorPoint + position, local.z});
}

// Fields are written directly to avoid a refresh per setter. The position comes after the anchors
// and pivot, since its anchor point is computed from them; the last call then carries the new size
// to the children.
void Widget::SetLayout(const RectLayout& layout) {
    m_anchorMin = layout.anchorMin;
    m_anchorMax = layout.anchorMax;
    m_pivot = layout.pivot;
    m_sizeDelta = layout.sizeDelta;
    SetAnchoredPosition(layout.anchoredPosition);
    RefreshLayout();
}

RectLayout Widget::layout() const {
    return {m_anchorMin, m_anchorMax, m_pivot, anchoredPosition(), m_sizeDelta};
}

Vec2 Widget::offsetMin() const {
    return anchoredPosition() - Mul(m_sizeDelta, m_pivot);
}

Vec2 Widget::offsetMax() const {
    return anchoredPosition() + Mul(m_sizeDelta, Vec2{1 - m_pivot.x, 1 - m_pivot.y});
}

void Widget::SetSize(Vec2 size) {
    Rect parent = ParentRect();
    // Inverts size(): in a parent 400 wide with anchors 0 and 1, a wanted width of 300 gives a
    // delta of -100.
    SetSizeDelta(size - Mul(m_anchorMax - m_anchorMin, {parent.w, parent.h}));
}

void Widget::SetFillsWindow(bool fills) {
    m_fillsWindow = fills;
    RefreshLayout();
}

Vec2 Widget::size() const {
    Rect parent = ParentRect();
    return Mul(m_anchorMax - m_anchorMin, {parent.w, parent.h}) + m_sizeDelta;
}

Rect Widget::localRect() const {
    Vec2 s = size();
    return {-m_pivot.x * s.x, -m_pivot.y * s.y, s.x, s.y};
}

Rect Widget::rect() const {
    Rect r = localRect();
    Vec2 p = localPosition().xy();
    return {r.x + p.x, r.y + p.y, r.w, r.h};
}

std::array<Vec2, 4> Widget::WorldCorners() const {
    Rect r = localRect();
    Affine2 m = LocalToWorld();
    return {m.Apply({r.x, r.y}), m.Apply({r.x, r.y + r.h}), m.Apply({r.x + r.w, r.y + r.h}),
            m.Apply({r.x + r.w, r.y})};
}

Rect Widget::RawParentRect() const {
    for (Node* p = parent(); p; p = p->parent()) {
        if (p->isWidget())
            return static_cast<Widget*>(p)->localRect();
    }
    return {};
}

Rect Widget::ParentRect() const {
    return InLayoutSpace(RawParentRect());
}

// The margins enter only the rect this widget is laid out in. Outside a canvas there are none to
// add, so the flag changes nothing there.
Rect Widget::InLayoutSpace(const Rect& parentRect) const {
    if (!m_fillsWindow)
        return parentRect;
    const Canvas* c = canvas();
    return c ? Grow(parentRect, c->LetterboxMargins()) : parentRect;
}

Vec2 Widget::AnchorPoint(const Rect& parentRect) const {
    // The pivot picks a point between the anchors: 0.2 and 0.6 with pivot 0.5 give 0.4, which in a
    // parent from x -200 with width 400 is -40.
    Vec2 fraction = m_anchorMin + Mul(m_anchorMax - m_anchorMin, m_pivot);
    return Vec2{parentRect.x, parentRect.y} + Mul(fraction, {parentRect.w, parentRect.h});
}

void Widget::RefreshLayout() {
    ApplyLayout(RawParentRect());
}

void Widget::ApplyLayout(const Rect& rawParentRect) {
    const Rect parentRect = InLayoutSpace(rawParentRect);
    Vec2 anchor = AnchorPoint(parentRect);
    if (!(anchor == m_appliedAnchorPoint)) {
        Vec3 local = localPosition();
        // Shifting by the difference keeps the anchored position, including any move made directly
        // on the node: local x 30 with anchor point 10 becomes 70 when the point moves to 50.
        SetLocalPosition({local.xy() + anchor - m_appliedAnchorPoint, local.z});
        m_appliedAnchorPoint = anchor;
    }
    // Computed from the rect passed in, so the ancestors are not climbed again for each widget. An
    // override of size() or localRect() is not consulted here.
    Vec2 s = Mul(m_anchorMax - m_anchorMin, {parentRect.w, parentRect.h}) + m_sizeDelta;
    LayoutChildren(*this, {-m_pivot.x * s.x, -m_pivot.y * s.y, s.x, s.y});
}

void Widget::LayoutChildren(const Node& node, const Rect& rect) {
    for (auto& child : node.children()) {
        if (child->isWidget()) {
            static_cast<Widget*>(child.get())->ApplyLayout(rect);
        } else {
            // A plain node hands on the same rect unchanged; its own transform plays no part in
            // the layout.
            LayoutChildren(*child, rect);
        }
    }
}

void Widget::OnEnable() {
    RefreshLayout();
}

// ----- screen -----

Canvas* Widget::canvas() const {
    for (const Node* n = this; n; n = n->parent()) {
        if (auto* c = dynamic_cast<const Canvas*>(n))
            return const_cast<Canvas*>(c);
    }
    return nullptr;
}

std::optional<Affine2> Widget::LocalToScreen() const {
    Canvas* c = canvas();
    if (!c)
        return std::nullopt;
    return c->WorldToScreenMatrix() * LocalToWorld();
}

std::optional<Rect> Widget::ScreenRect() const {
    auto m = LocalToScreen();
    if (!m)
        return std::nullopt;
    return ScreenBounds(*m, localRect());
}

bool Widget::ContainsScreenPoint(Vec2 screen) const {
    auto m = LocalToScreen();
    // A collapsed matrix has no usable inverse, so it must be ruled out before Inverse() is
    // called.
    if (!m || std::fabs(m->a * m->d - m->b * m->c) < kMinDeterminant)
        return false;
    // Testing in local space follows a rotated widget's true shape, which its axis-aligned screen
    // bounds would overstate. Edges count as inside.
    Vec2 p = m->Inverse().Apply(screen);
    Rect r = localRect();
    return p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h;
}

// ----- input -----

bool Widget::GroupsAllowInteraction() const {
    // One switched-off group anywhere up the chain is enough; a nearer group that is on does not
    // override it.
    for (const Node* n = this; n; n = n->parent()) {
        if (auto* g = dynamic_cast<const CanvasGroup*>(n); g && !g->interactable())
            return false;
    }
    return true;
}

// ----- helpers -----

Rect ScreenBounds(const Affine2& toScreen, const Rect& local) {
    // All four corners are needed, since a rotation or a flipped axis can make any of them the
    // extreme one.
    Vec2 corners[4] = {toScreen.Apply({local.x, local.y}),
                       toScreen.Apply({local.x + local.w, local.y}),
                       toScreen.Apply({local.x, local.y + local.h}),
                       toScreen.Apply({local.x + local.w, local.y + local.h})};
    Vec2 lo = corners[0], hi = corners[0];
    for (Vec2 c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Rect Grow(const Rect& r, const Insets& by) {
    // The size gains both sides: left 10 and right 20 turn x 0, width 100 into x -10, width 130.
    return {r.x - by.left, r.y - by.bottom, r.w + by.left + by.right, r.h + by.bottom + by.top};
}

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Rects that merely touch count as apart: spans 0 to 10 and 10 to 20 give x0 = x1 = 10.
    if (x1 <= x0 || y1 <= y0)
        return {a.x, a.y, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
