#include "engine/ui/canvas.h"

namespace engine {

Canvas::Canvas(std::string name)
    : Widget(std::move(name)), m_input(std::make_unique<InputRouter>(*this)) {
    if (!engineState().scenes.mainCanvas)
        engineState().scenes.mainCanvas = this;
    Recompute();
}

Canvas::~Canvas() {
    if (engineState().scenes.mainCanvas == this)
        engineState().scenes.mainCanvas = nullptr;
}

void Canvas::SetScreenSize(Vec2 pixels) {
    // Written as a negated test so that NaN is refused along with zero and negative sizes, which
    // keeps the scale above zero for the divisions by it.
    if (!(pixels.x > 0 && pixels.y > 0) || pixels == m_screen)
        return;
    m_screen = pixels;
    Recompute();
}

void Canvas::SetReferenceSize(Vec2 units) {
    if (!(units.x > 0 && units.y > 0))
        return;
    m_reference = units;
    Recompute();
}

void Canvas::Recompute() {
    // Compares aspect ratios by cross-multiplying. With a 1080 x 1920 reference, a 2160 x 1920
    // window gives scale 1 and offset 540, while 540 x 1200 gives scale 0.5 and a canvas 2400
    // high.
    if (m_screen.x * m_reference.y >= m_screen.y * m_reference.x) {
        // As wide as the reference or wider: fit the height, centre sideways.
        m_scale = m_screen.y / m_reference.y;
        m_size = m_reference;
        m_offset = {(m_screen.x - m_reference.x * m_scale) / 2, 0};
    } else {
        // Taller: fit the width and let the canvas grow in height.
        m_scale = m_screen.x / m_reference.x;
        m_size = {m_reference.x, m_screen.y / m_scale};
        m_offset = {0, 0};
    }
    RefreshLayout();
}

Rect Canvas::ScreenArea() const {
    return {m_offset.x, m_offset.y, m_size.x * m_scale, m_size.y * m_scale};
}

Insets Canvas::LetterboxMargins() const {
    Insets margins;
    margins.left = m_offset.x / m_scale;
    margins.right = (m_screen.x - m_offset.x) / m_scale - m_size.x;
    margins.top = m_offset.y / m_scale;
    margins.bottom = (m_screen.y - m_offset.y) / m_scale - m_size.y;
    return margins;
}

Affine2 Canvas::CanvasToScreenMatrix() const {
    // x' = offset.x + x * s ; y' = offset.y + (height - y) * s
    return {m_scale, 0, 0, -m_scale, m_offset.x, m_offset.y + m_size.y * m_scale};
}

Vec2 Canvas::ScreenToCanvas(Vec2 screen) const {
    return CanvasToScreenMatrix().Inverse().Apply(screen);
}

Affine2 Canvas::WorldToScreenMatrix() const {
    // The right-hand matrix applies first, taking world to canvas space.
    return CanvasToScreenMatrix() * LocalToWorld().Inverse();
}

void Canvas::DrawSelf(DrawContext& context) {
    // A new size lays the whole tree out again; otherwise every widget is where its last change
    // put it (the setters and activation lay out what they change).
    SetScreenSize(context.renderer.OutputSize());
}

void Canvas::BeginChildren(DrawContext& context) {
    context.toScreen = WorldToScreenMatrix();
}

void Canvas::ApplyLayout(const Rect&) {
    LayoutChildren(*this, localRect());
}

}  // namespace engine
