#pragma once

#include <optional>
#include <string>

#include "engine/ui/image.h"

namespace engine {

// A viewport over a larger content widget. The scroll view is its own viewport: it clips what
// its children draw to its rect and hides clipped-away children from the pointer. Dragging moves
// the content (vertically, horizontally or both) within bounds; on release it glides on and slows
// down. A drag past the router's threshold cancels the click of the button it started on.
//
// The view is an image, clear by default (draw a background by giving it a colour) and a raycast
// target, so a drag in the gaps between items scrolls too. The content is the child "Content",
// anchored at the view's top edge and stretched across it; rename it after a page's list field.
class ScrollView : public Image {
public:
    // Fraction of the speed kept after one second of gliding.
    static constexpr float kDefaultDecelerationRate = 0.135f;

    explicit ScrollView(std::string name = "ScrollView");

    Widget* content() const { return m_content.GetAs<Widget>(); }
    // Sets the content's size (canvas units) with its current anchors.
    void SetContentSize(Vec2 size);

    bool horizontal() const { return m_horizontal; }
    bool vertical() const { return m_vertical; }
    void SetHorizontal(bool on) { m_horizontal = on; }
    void SetVertical(bool on) { m_vertical = on; }
    bool inertia() const { return m_inertia; }
    void SetInertia(bool on) { m_inertia = on; }
    float decelerationRate() const { return m_decelerationRate; }
    void SetDecelerationRate(float rate) { m_decelerationRate = Clamp01(rate); }
    // Canvas units per second while gliding.
    Vec2 velocity() const { return m_velocity; }
    void StopMovement() { m_velocity = {}; }
    bool dragging() const { return m_dragging; }

    // x: 0 shows the content's left edge, 1 its right; y: 1 shows its top, 0 its bottom. An axis
    // whose content fits the view reads 0 (x) and 1 (y).
    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y) {
        SetNormalizedPosition({normalizedPosition().x, y});
    }
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x) {
        SetNormalizedPosition({x, normalizedPosition().y});
    }

    bool HandlesDrag() const override { return true; }
    bool ClipsChildren() const override { return true; }
    void OnInitializePotentialDrag(const PointerEvent&) override { StopMovement(); }
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent&) override { m_dragging = false; }
    // Canvas units the content moves per wheel notch.
    static constexpr float kWheelStep = 120;
    bool HandlesScroll() const override { return true; }
    // Moves the content within bounds at once: the wheel away from the user shows what lies above.
    void OnScroll(Vec2 wheel) override;
    void OnDisable() override;

protected:
    void Update() override;
    void BeginChildren(DrawContext& context) override;
    void EndChildren(DrawContext& context) override;

private:
    // How far the content must move (view units) to be back within bounds.
    Vec2 OutOfBounds() const;
    void MoveContent(Vec2 delta);
    std::optional<Vec2> PointerInView(Vec2 screen) const;

    Node::Handle m_content;
    bool m_horizontal = false;
    bool m_vertical = true;
    bool m_inertia = true;
    float m_decelerationRate = kDefaultDecelerationRate;
    Vec2 m_velocity{};
    bool m_dragging = false;
    Vec2 m_dragStartPointer{};
    Vec2 m_dragStartContent{};
    Vec2 m_lastContent{};
    std::optional<Rect> m_savedClip;
};

}  // namespace engine
