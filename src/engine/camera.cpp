/*
 * Converts points between world units and screen pixels around the camera's position, using one
 * scale for both axes so nothing is stretched.
 */
#include "engine/camera.h"

namespace engine {

Camera::~Camera() {
    if (engineState().scenes.mainCamera == this)
        engineState().scenes.mainCamera = nullptr;
}

Vec2 Camera::ScreenToWorldPoint(Vec2 screen) const {
    // With the defaults, 2 * 5 / 960 gives about 0.0104 units per pixel; a screen without height
    // gives 0, so every point maps to the camera's centre.
    float unitsPerPixel = m_screen.y > 0 ? 2 * m_size / m_screen.y : 0;
    Vec2 centre = position().xy();
    return {centre.x + (screen.x - m_screen.x / 2) * unitsPerPixel,
            centre.y + (screen.y - m_screen.y / 2) * unitsPerPixel};
}

Vec2 Camera::WorldToScreenPoint(Vec2 world) const {
    float pixelsPerUnit = m_size > 0 ? m_screen.y / (2 * m_size) : 0;
    Vec2 centre = position().xy();
    return {(world.x - centre.x) * pixelsPerUnit + m_screen.x / 2,
            (world.y - centre.y) * pixelsPerUnit + m_screen.y / 2};
}

Affine2 Camera::WorldToDrawMatrix() const {
    float ppu = m_size > 0 ? m_screen.y / (2 * m_size) : 0;
    Vec2 c = position().xy();
    // x' = (x - cx) * ppu + w/2 ; y' = h/2 - (y - cy) * ppu
    return {ppu, 0, 0, -ppu, m_screen.x / 2 - c.x * ppu, m_screen.y / 2 + c.y * ppu};
}

}  // namespace engine
