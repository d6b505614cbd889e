/*
 * Derives the camera's framing from one stored table size. SetBoardSize and each step of ZoomTo's
 * tween write m_boardSize, then Apply converts it for the current screen. Update repeats Apply, so
 * a resized window is refitted without a new request.
 */
#include "board/camera_controller.h"

#include <algorithm>

namespace decant {

float CameraController::FitSize(float tableSize, engine::Vec2 screen) {
    if (screen.x <= 0 || screen.y <= 0)
        return tableSize;
    float aspect = screen.x / screen.y;
    // A 9:21 screen has an aspect of about 0.4286, so a table size of 4 becomes 4 * 0.5625 /
    // 0.4286 = 5.25.
    return aspect < kDesignAspect ? tableSize * kDesignAspect / aspect : tableSize;
}

engine::Rect CameraController::BoardColumn(engine::Vec2 screen) {
    float width = std::min(screen.x, screen.y * kDesignAspect);
    return {(screen.x - width) / 2, 0, width, screen.y};
}

void CameraController::SetBoardSize(float tableSize) {
    // A zoom left running would overwrite the new size on its next step.
    m_zoom.Kill();
    m_boardSize = tableSize;
    Apply();
}

void CameraController::ZoomTo(float tableSize, float seconds) {
    m_zoom.Kill();
    if (m_boardSize <= 0) {
        engine::Camera* camera = MainCamera();
        // From what the camera shows now, in table terms.
        m_boardSize = camera ? camera->orthographicSize() * tableSize /
                                   FitSize(tableSize, camera->screenSize())
                             : tableSize;
    }
    m_zoom = engine::Tween::To([this] { return m_boardSize; },
                               [this](float size) {
                                   m_boardSize = size;
                                   Apply();
                               },
                               tableSize, seconds)
                 .SetTarget(this);
}

void CameraController::Update() {
    if (m_boardSize > 0)
        Apply();
}

void CameraController::Apply() {
    engine::Camera* camera = MainCamera();
    if (!camera)
        return;
    const engine::Vec2 screen = camera->screenSize();
    float size = FitSize(m_boardSize, screen);
    // Orthographic size is half the height in view, so the half width is divided by the aspect:
    // width 12 on a 2:1 window needs at least 3.
    if (m_boardWidth > 0 && screen.x > 0)
        size = std::max(size, m_boardWidth / 2 * screen.y / screen.x);
    camera->SetOrthographicSize(size);
}

}  // namespace decant
