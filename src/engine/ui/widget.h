#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/math.h"
#include "engine/node.h"

namespace engine {

class Canvas;

// Where a widget sits in its parent's rectangle, with RectTransform semantics: the anchors are
// fractions (0..1) of the parent rect; the pivot is a fraction of the widget's own rect and is the
// point the node's transform (position, rotation, scale) applies to. With both anchors at one point
// the widget has a fixed size (`sizeDelta`) at `anchoredPosition` from that point; with anchors
// apart it stretches, and `sizeDelta` is what it adds to the anchored span (negative: insets).
struct RectLayout {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};

    // Fills the parent, less the given insets (reference units).
    static RectLayout Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // A fixed-size widget whose pivot sits `position` away from the anchor point.
    static RectLayout Anchored(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot = {0.5f, 0.5f});
};

// Passed to the pointer hooks of widgets. Screen points have their origin at the top-left, in
// pixels; canvas points are reference units with the origin at the bottom-left.
struct PointerEvent {
    Vec2 screen;
    Vec2 pressScreen;  // where the pointer went down
    Vec2 canvas;
};

// A node of the UI tree with a rect transform. Widgets live under a Canvas, which gives the
// mapping to screen pixels; a plain Node between widgets passes its parent's rect through.
//
// The node's local position is the pivot's place in the parent; the layout keeps it equal to the
// anchor reference point plus `anchoredPosition`, so moving the node (a tween, SetLocalPosition)
// moves the anchored position with it, and a parent that changes size carries its children along.
// A widget moved to another parent keeps its anchored position, or with worldPositionStays its
// world position: that relies on Widget::OnEnable, so subclasses that override it call it.
class Widget : public Node {
public:
    explicit Widget(std::string name = "Widget");

    // ----- rect transform -----
    Vec2 anchorMin() const { return m_anchorMin; }
    Vec2 anchorMax() const { return m_anchorMax; }
    Vec2 pivot() const { return m_pivot; }
    Vec2 sizeDelta() const { return m_sizeDelta; }
    Vec2 anchoredPosition() const { return localPosition().xy() - m_appliedAnchorPoint; }
    void SetAnchorMin(Vec2 anchor);
    void SetAnchorMax(Vec2 anchor);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 pivot);
    void SetSizeDelta(Vec2 sizeDelta);
    void SetAnchoredPosition(Vec2 position);
    void SetLayout(const RectLayout& layout);
    RectLayout layout() const;
    // The rect's corners relative to the anchor points (RectTransform offsetMin / offsetMax).
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    // Sets sizeDelta so that the widget has this size with its current anchors.
    void SetSize(Vec2 size);
    // Backgrounds and scrims: the widget reaches past its parent by the canvas's letter-box
    // margins, so under a page (which spans the canvas) it covers the whole window, side bars
    // included, and takes the taps there too. Its layout applies first; content stays in the
    // column.
    bool fillsWindow() const { return m_fillsWindow; }
    void SetFillsWindow(bool fills);

    // The widget's size in reference units (before its own scale).
    virtual Vec2 size() const;
    // The rect in the widget's own space: the pivot is the origin.
    virtual Rect localRect() const;
    // The rect in the parent's space, ignoring the widget's own rotation and scale.
    Rect rect() const;
    // Bottom-left, top-left, top-right, bottom-right, in the tree's world space (canvas units
    // when the canvas sits untransformed at the root).
    std::array<Vec2, 4> WorldCorners() const;

    // Recomputes the node positions of this widget and its subtree from the current parent rects.
    // This is the one way a layout changes: every setter calls it, so does activation (a widget
    // that changed parents was disabled and enabled again), the canvas on a new screen size and
    // the input router before it routes. A still frame lays nothing out.
    void RefreshLayout();

    // ----- screen -----
    // The nearest canvas above (or this widget if it is one); null outside any canvas.
    Canvas* canvas() const;
    // The widget's own space to screen pixels (top-left origin); nullopt outside any canvas.
    std::optional<Affine2> LocalToScreen() const;
    // Axis-aligned screen bounds of the widget's rect; nullopt outside any canvas.
    std::optional<Rect> ScreenRect() const;
    // Whether a screen point (pixels, top-left origin) falls inside the transformed rect. A widget
    // scaled to nothing contains no point.
    bool ContainsScreenPoint(Vec2 screen) const;

    // ----- input -----
    // Raycast targets take the pointers that land on them, and so hide what lies below.
    bool raycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool target) { m_raycastTarget = target; }
    // False under a canvas group whose `interactable` is off.
    bool GroupsAllowInteraction() const;

    // Pointer hooks, called by the input router on the nearest widget (from the one hit upwards)
    // that handles presses, and on the nearest that handles drags.
    virtual bool HandlesPress() const { return false; }
    virtual bool HandlesDrag() const { return false; }
    virtual void OnPointerDown(const PointerEvent&) {}
    // Also when the press is cancelled (a drag taken by another widget, a new press, Cancel).
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    // The pointer moved while pressed: `inside` tells whether it is still over the press target.
    virtual void OnPointerHover(bool /*inside*/) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    // A press that may turn into a drag: a scroll view stops its inertia here.
    virtual void OnInitializePotentialDrag(const PointerEvent&) {}
    // A mouse wheel or trackpad scroll, in notches (x right, y away from the user).
    virtual bool HandlesScroll() const { return false; }
    virtual void OnScroll(Vec2 /*wheel*/) {}
    // Scroll views: children outside the rect are neither drawn nor hit.
    virtual bool ClipsChildren() const { return false; }
    // Whether a press on this widget would act: off under a non-interactable canvas group, and on
    // controls switched off themselves.
    virtual bool IsInteractable() const { return GroupsAllowInteraction(); }

    void OnEnable() override;

protected:
    // The space this widget is laid out in: the nearest widget ancestor's local rect, grown by
    // the letter-box margins for a widget that fills the window.
    Rect ParentRect() const;
    // Lays this widget out in its parent's rect `rawParentRect`, then its subtree in its own rect.
    virtual void ApplyLayout(const Rect& rawParentRect);
    static void LayoutChildren(const Node& node, const Rect& rect);

private:
    Vec2 AnchorPoint(const Rect& parentRect) const;
    Rect RawParentRect() const;
    Rect InLayoutSpace(const Rect& parentRect) const;

    Vec2 m_anchorMin{0.5f, 0.5f};
    Vec2 m_anchorMax{0.5f, 0.5f};
    Vec2 m_pivot{0.5f, 0.5f};
    Vec2 m_sizeDelta{100, 100};
    // The anchor reference point last written into the local position.
    Vec2 m_appliedAnchorPoint{};
    bool m_raycastTarget = false;
    bool m_fillsWindow = false;
};

// Screen-space axis-aligned bounds of a local rect under `toScreen`.
Rect ScreenBounds(const Affine2& toScreen, const Rect& local);
struct Insets;
// The rectangle pushed outwards by the insets.
Rect Grow(const Rect& r, const Insets& by);
// Intersection of two rectangles (empty, at the first's origin, when they do not meet).
Rect Intersect(const Rect& a, const Rect& b);

}  // namespace engine
