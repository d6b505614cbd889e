#pragma once

#include <memory>
#include <string>

#include "engine/engine_state.h"
#include "engine/math.h"
#include "engine/shapes.h"
#include "engine/ui/input.h"
#include "engine/ui/widget.h"

namespace engine {

// The root of a UI tree: the reference canvas scaled to the window. Its own space is canvas units
// with the origin at the bottom-left; screen pixels have theirs at the top-left.
//
// A screen wider than the reference aspect is letter-boxed sideways (scaled by height, centred); a
// taller one is scaled by width and the canvas grows in height (1080 x 2340 at 9:19.5), so layouts
// anchored to the top and bottom edges follow the phone. Pages are the canvas's children; later
// children draw on top and take the pointer first.
class Canvas : public Widget {
public:
    static constexpr Vec2 kReferenceSize{1080, 1920};
    // The bottom strip the banner advert covers; level-page buttons stay above it.
    static constexpr float kBannerHeight = 160;

    explicit Canvas(std::string name = "Canvas");
    ~Canvas() override;

    // The window in pixels. Drawing adopts the renderer's output size; input before the first
    // frame, and tests, set it here. Sizes without area are ignored (a minimised window).
    void SetScreenSize(Vec2 pixels);
    Vec2 screenSize() const { return m_screen; }
    Vec2 referenceSize() const { return m_reference; }
    void SetReferenceSize(Vec2 units);

    // Screen pixels per canvas unit.
    float ScaleFactor() const { return m_scale; }
    // The canvas in its own units: the reference width and at least the reference height.
    Vec2 size() const override { return m_size; }
    Rect localRect() const override { return {0, 0, m_size.x, m_size.y}; }
    // The part of the screen the canvas covers, in pixels.
    Rect ScreenArea() const;
    // How far the window reaches past the canvas on each side, in canvas units: the side bars
    // of a screen wider than the reference aspect, nothing otherwise.
    Insets LetterboxMargins() const;
    // The banner strip in canvas units.
    Rect BannerArea() const { return {0, 0, m_size.x, kBannerHeight}; }

    Affine2 CanvasToScreenMatrix() const;
    Vec2 CanvasToScreen(Vec2 canvasPoint) const {
        return CanvasToScreenMatrix().Apply(canvasPoint);
    }
    Vec2 ScreenToCanvas(Vec2 screen) const;
    // The tree's world space to screen pixels: what DrawContext::toScreen holds for the children.
    Affine2 WorldToScreenMatrix() const;

    InputRouter& input() { return *m_input; }

    // The first live canvas, as the app's event pump and scripts find it.
    static Canvas* main() { return EngineState::Get().scenes.mainCanvas; }

protected:
    void DrawSelf(DrawContext& context) override;
    void BeginChildren(DrawContext& context) override;
    // The canvas fills the screen whatever its parent is; only its children are laid out.
    void ApplyLayout(const Rect& parentRect) override;

private:
    void Recompute();

    Vec2 m_reference = kReferenceSize;
    Vec2 m_screen = kReferenceSize;
    Vec2 m_size = kReferenceSize;
    Vec2 m_offset{};  // screen pixels of the canvas's top-left corner
    float m_scale = 1;
    std::unique_ptr<InputRouter> m_input;
};

}  // namespace engine
