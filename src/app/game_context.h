#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/game_content.h"
#include "engine/math.h"
#include "engine/node.h"
#include "engine/singleton.h"
#include "platform/platform_bridge.h"
#include "ui/loc.h"
#include "ui/sprite_atlas.h"
#include "ui/ui_controller.h"

namespace engine {
class Camera;
class Canvas;
}  // namespace engine

namespace decant {

class AudioController;
class BgController;
class BottlesManager;
class CameraController;
class GameController;
class GuideController;
class KeyboardPlay;
class OfflineTimeManager;
class ParticleController;
class RecordManager;
class TimeController;

struct GameContextOptions {
    engine::Vec2 screenSize{540, 960};  // pixels; the drawing adopts the output's own later
    std::string language;               // overrides the system language when not empty
    SpriteAtlas::Loader spriteLoader;   // the UI pictures; without one the atlas stays empty
    UIController::ImageFileLoader imageFileLoader;  // level screenshots
    // The level database and tuning read ahead (the loading scene's worker, a test that reads
    // them once); without them the context loads both from the asset folder.
    std::optional<ContentAssets> content;
    // Quick taps for this run whatever the player chose; unset: the player's choice.
    std::optional<bool> quickTaps;
};

// What the game owns, in one place. Every long-lived object of the game is a member here, built
// in this order:
//
//   0. platform       PlatformBridge (the one the loading scene started, when given), and
//                     the game's translations (in the language the loading scene chose)
//   1. content        GameContent (the level database and tuning)
//   2. world          the main camera, CameraController, the board (BottlesManager, which makes
//                     the background and the particles it draws)
//   3. canvas         the UI canvas with the board's touch receiver
//   4. services       AudioController, TimeController (the game's time scale), OfflineTimeManager
//   5. record         RecordManager (loads the player record)
//   6. pages          UIController with every page (the guide lives in the main page)
//   7. flow           GameController
//   8. keys           KeyboardPlay (the focus ring over the pages, the key help)
//
// then connects them in one place (WireGame, game_wiring.h), runs the flow's set-up and starts
// the scene. The destructor takes them down in reverse order; there is nothing else to reset.
// The objects sit in the engine's scene trees (which draw and update them) and answer
// `T::Instance()` through this context's instance table while it is current, so two contexts can
// live side by side: the one made current answers. The engine's own state is the caller's: make
// an engine state current before a context, and keep it until the context is gone.
// Malformed assets throw engine::AssetError.
class GameContext {
public:
    explicit GameContext(GameContextOptions options = {},
                         std::unique_ptr<PlatformBridge> platform = nullptr);
    ~GameContext();
    GameContext(const GameContext&) = delete;
    GameContext& operator=(const GameContext&) = delete;

    // The context being built or running; null when there is none.
    static GameContext* Current();
    // Makes this context answer the static accessors (after another one ran).
    void MakeCurrent();

    PlatformBridge& platform() const { return *m_platform; }
    GameContent& content() const { return *m_content; }
    engine::Camera& camera() const { return *m_camera; }
    CameraController& cameraController() const { return *m_cameraController; }
    BottlesManager& board() const { return *m_board; }
    // The board's drawing layer makes these two; null before the first level.
    BgController* background() const;
    ParticleController* particles() const;
    engine::Canvas& canvas() const { return *m_canvas; }
    AudioController& audio() const { return *m_audio; }
    TimeController& timeScale() const { return *m_timeScale; }
    OfflineTimeManager& offlineTime() const { return *m_offlineTime; }
    RecordManager& record() const { return *m_record; }
    UIController& pages() const { return *m_pages; }
    // The main page's guide; null while the main page is not built.
    GuideController* guide() const;
    GameController& flow() const { return *m_flow; }
    // The keys' and gamepads' way through the board and the pages, and the key help.
    KeyboardPlay& keyboard() const { return *m_keyboard; }

    // The app loop's lifecycle notices, for the record and the offline-time stamp.
    void OnApplicationPause(bool paused);
    void OnApplicationQuit();

private:
    // Credits the win of an open settle page before the record is saved.
    void CreditOpenWin();
    // Keeps a built object for the reverse tear-down.
    template <class T>
    T* Own(T* object) {
        m_built.push_back(object->handle());
        return object;
    }

    std::unique_ptr<PlatformBridge> m_platform;  // first made, last gone
    Loc::Translations m_translations;            // the language this game chose
    // Every object below registers here and leaves it as it is destroyed.
    engine::InstanceTable m_instances;
    std::vector<engine::Node::Handle> m_built;  // in build order

    GameContent* m_content = nullptr;
    engine::Camera* m_camera = nullptr;
    CameraController* m_cameraController = nullptr;
    BottlesManager* m_board = nullptr;
    engine::Canvas* m_canvas = nullptr;
    AudioController* m_audio = nullptr;
    TimeController* m_timeScale = nullptr;
    OfflineTimeManager* m_offlineTime = nullptr;
    RecordManager* m_record = nullptr;
    UIController* m_pages = nullptr;
    GameController* m_flow = nullptr;
    std::unique_ptr<KeyboardPlay> m_keyboard;  // made last, over the pages
};

}  // namespace decant
