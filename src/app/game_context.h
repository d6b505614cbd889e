#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/node.h"
#include "ui/sprite_atlas.h"
#include "ui/ui_controller.h"

namespace engine {
class Camera;
class Canvas;
}  // namespace engine

namespace decant {

class AudioController;
class BottlesManager;
class CameraController;
class GameContent;
class GameController;
class OfflineTimeManager;
class RecordManager;
class TimeController;

struct GameContextOptions {
    engine::Vec2 screenSize{540, 960};  // pixels; the drawing adopts the output's own later
    std::string language;               // overrides the system language when not empty
    SpriteAtlas::Loader spriteLoader;   // the UI pictures; without one the atlas stays empty
    UIController::ImageFileLoader imageFileLoader;  // level screenshots
    // Quick taps for this run whatever the player chose; unset: the player's choice.
    std::optional<bool> quickTaps;
};

// The owner of the game scene. It builds every long-lived object in this order:
//
//   1. content        GameContent (the level database and tuning, unless the loader has them)
//   2. world          the main camera, CameraController, the board (BottlesManager)
//   3. canvas         the UI canvas with the board's touch receiver
//   4. services       AudioController, TimeController, OfflineTimeManager
//   5. record         RecordManager (loads the player record)
//   6. pages          UIController with every page (the guide lives in the main page)
//   7. flow           GameController
//
// then connects them in one place (WireGame, game_wiring.h), runs the flow's set-up and starts
// the scene. The destructor takes them down in reverse order and empties every hook the wiring
// filled, so one context object is the whole life of a game: the app loop builds one per game
// scene, a test builds one per test.
//
// The static accessors the game's code reads (`GameController::LevelData()`,
// `RecordManager::RecordData()`, `T::Instance()`) reach the objects of the current context.
// Malformed assets throw engine::AssetError.
class GameContext {
public:
    explicit GameContext(const GameContextOptions& options = {});
    ~GameContext();
    GameContext(const GameContext&) = delete;
    GameContext& operator=(const GameContext&) = delete;

    // The context being built or running; null when there is none.
    static GameContext* Current();

    engine::Canvas& canvas() const;
    engine::Camera& camera() const;

    // The app loop's lifecycle notices, for the record and the offline-time stamp.
    void OnApplicationPause(bool paused);
    void OnApplicationQuit();

private:
    // Credits the win of an open settle page before the record is saved.
    void CreditOpenWin();
    // Keeps a built object for the reverse tear-down.
    template <class T>
    T& Own(T* object) {
        m_built.push_back(object->handle());
        return *object;
    }

    std::vector<engine::Node::Handle> m_built;  // in build order
    engine::Node::Handle m_canvas;
    engine::Node::Handle m_camera;
};

}  // namespace decant
