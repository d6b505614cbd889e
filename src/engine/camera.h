#pragma once

#include "engine/engine_state.h"
#include "engine/math.h"
#include "engine/node.h"

namespace engine {

// Orthographic camera looking down -z at the world. orthographicSize is half the visible height
// in world units; the visible width follows the screen's aspect. Screen points have their origin
// at the bottom-left, in pixels.
class Camera : public Node {
public:
    explicit Camera(std::string name = "Main Camera") : Node(std::move(name)) {}

    float orthographicSize() const { return m_size; }
    void SetOrthographicSize(float size) { m_size = size; }
    Vec2 screenSize() const { return m_screen; }
    void SetScreenSize(Vec2 pixels) { m_screen = pixels; }
    float aspect() const { return m_screen.y > 0 ? m_screen.x / m_screen.y : 1.0f; }
    // Half extents of the visible world rectangle.
    Vec2 HalfExtents() const { return {m_size * aspect(), m_size}; }

    Vec2 ScreenToWorldPoint(Vec2 screen) const;
    Vec2 WorldToScreenPoint(Vec2 world) const;
    // World to top-left-origin pixels, for drawing.
    Affine2 WorldToDrawMatrix() const;

    static Camera* main() { return EngineState::Get().scenes.mainCamera; }
    static void SetMain(Camera* camera) { EngineState::Get().scenes.mainCamera = camera; }
    ~Camera() override;

private:
    float m_size = 5;
    Vec2 m_screen{540, 960};
};

}  // namespace engine
