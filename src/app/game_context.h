#pragma once

#include <string>

#include "engine/math.h"
#include "engine/node.h"
#include "ui/sprite_atlas.h"
#include "ui/ui_controller.h"

namespace engine {
class Camera;
class Canvas;
}  // namespace engine

namespace decant {

struct GameContextOptions {
    engine::Vec2 screenSize{540, 960};  // pixels; the drawing adopts the output's own later
    std::string language;               // overrides the system language when not empty
    SpriteAtlas::Loader spriteLoader;   // the UI pictures; without one the atlas stays empty
    UIController::ImageFileLoader imageFileLoader;  // level screenshots
};

// The game scene, built and started: the camera and the board in the world, the UI canvas with
// the board's touch receiver, then the long-lived controllers in the order the game relies on
// (audio, record manager, page controller, game flow) and the scene start. The same object runs
// under the app loop and in tests that step frames by hand. Malformed assets throw
// engine::AssetError.
class GameContext {
public:
    explicit GameContext(const GameContextOptions& options = {});
    GameContext(const GameContext&) = delete;
    GameContext& operator=(const GameContext&) = delete;

    engine::Canvas& canvas() const;
    engine::Camera& camera() const;

    // The app loop's lifecycle notices, for the record and the offline-time stamp.
    void OnApplicationPause(bool paused);
    void OnApplicationQuit();

private:
    engine::Node::Handle m_canvas;
    engine::Node::Handle m_camera;
};

}  // namespace decant
