#pragma once

#include "engine/camera.h"
#include "engine/math.h"
#include "engine/singleton.h"
#include "engine/tween.h"

namespace decant {

// The scene's camera for every part of the game, and the board's framing.
//
// The camera table of the database frames a 9:16 portrait screen. Other screens see the same
// board: on a taller phone (up to 9:21) the camera shows more height so the board's width still
// fits; on a wider screen (a desktop window) the board keeps to a 9:16 column in the middle, or,
// without a wall and when it fits, lies in one row across the window (board_layout.h).
class CameraController : public engine::Singleton<CameraController> {
public:
    static constexpr float kDesignAspect = 9.0f / 16.0f;  // width / height
    static constexpr float kZoomSeconds = 0.5f;

    // The camera component of the scene (engine::Camera::main()); null when there is none.
    static engine::Camera* MainCamera() { return engine::Camera::main(); }

    // The orthographic size that shows on `screen` what `tableSize` shows on a 9:16 screen.
    static float FitSize(float tableSize, engine::Vec2 screen);
    // The part of the screen the board is laid out in: all of it on 9:16 and taller screens, a
    // centred 9:16 column on wider ones. In screen pixels, origin bottom-left.
    static engine::Rect BoardColumn(engine::Vec2 screen);

    // The framing the board asked for (a camera table size), at once.
    void SetBoardSize(float tableSize);
    // The same over `seconds` (the layout's zoom), from the current framing.
    void ZoomTo(float tableSize, float seconds = kZoomSeconds);
    float boardSize() const { return m_boardSize; }
    // The width (world units) a board laid out across a wide window needs in view whatever the
    // window becomes; 0 for a board in the column, which the table's framing always shows.
    void SetBoardWidth(float worldWidth) { m_boardWidth = worldWidth; }
    // Whether the board lies in one row across a wide window (SetBoardWidth above 0).
    bool boardAcrossWindow() const { return m_boardWidth > 0; }
    bool IsZooming() const { return m_zoom.IsActive(); }

    // Keeps the framing fitted to the screen, which a window may resize at any time.
    void Update() override;

private:
    void Apply();

    float m_boardSize = 0;  // 0: the board has not framed the camera yet
    float m_boardWidth = 0;
    engine::Tween m_zoom;
};

}  // namespace decant
