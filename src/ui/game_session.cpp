/*
 * Brings the game up in one constructor and afterwards passes pause and quit on to the records and
 * the offline clock. Content, camera, board, canvas and sound clips come first, then the record
 * and time singletons, then the UI, and the flow is started last. The session keeps handles to the
 * camera and canvas nodes, which the scene roots own.
 */
#include "ui/game_session.h"

#include "board/bottles_manager.h"
#include "board/game_content.h"
#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/ui/canvas.h"
#include "flow/game_controller.h"
#include "record/offline_time_manager.h"
#include "record/record_manager.h"
#include "record/time_controller.h"
#include "ui/audio_controller.h"
#include "ui/loc.h"
#include "ui/page_factories.h"
#include "ui/ui_base_page.h"
#include "ui/ui_touch_handler.h"

namespace decant {

namespace {

UIDefine LoadUIDefine() {
    auto define = engine::Resources::Load<UIDefine>("UIDefine");
    if (!define)
        engine::Log::Warning("UIDefine missing; the UI uses its defaults");
    // A missing asset is no error: a default-constructed define takes its place.
    return define.value_or(UIDefine{});
}

}  // namespace

GameSession::GameSession(const GameSessionOptions& options) {
    // The loading scene may have read the content on its worker already.
    if (!GameContent::IsLoaded())
        GameContent::Load();

    auto* camera = engine::Scene::World().AddChild<engine::Camera>("Main Camera");
    camera->SetScreenSize(options.screenSize);
    engine::Camera::SetMain(camera);
    m_camera = camera->handle();
    engine::Scene::World().AddChild<BottlesManager>();

    auto* canvas = engine::Scene::Canvas().AddChild<engine::Canvas>("Canvas");
    canvas->SetScreenSize(options.screenSize);
    m_canvas = canvas->handle();
    UITouchHandler::Install(*canvas);

    // Clips that are already registered are kept and not loaded a second time.
    if (engine::Audio::ClipNames().empty())
        engine::Audio::LoadClips();
    AudioController::Instance().Awake();
    TimeController::Instance();
    OfflineTimeManager::Instance();
    RecordManager::Instance().Start();
    // The controller receives the page factory as a function, so pages are made through
    // CreateGamePage by id.
    UIController::Instance().Start(*canvas, CreateGamePage,
                                   std::make_shared<SpriteAtlas>(options.spriteLoader),
                                   LoadUIDefine());
    UIController::SetImageFileLoader(options.imageFileLoader);

    GameController& flow = GameController::Instance();
    flow.Awake();
    // An empty option keeps the current language. The choice is made before flow.Start(), so terms
    // looked up during the start are already in that language.
    if (!options.language.empty())
        Loc::ChangeLanguageTo(options.language);
    // Every object of the scene exists now.
    flow.Start();
}

engine::Canvas& GameSession::canvas() const {
    // Callable only while the canvas node is alive, since the handle is resolved at each call.
    return *m_canvas.GetAs<engine::Canvas>();
}

engine::Camera& GameSession::camera() const {
    return *m_camera.GetAs<engine::Camera>();
}

void GameSession::OnApplicationPause(bool paused) {
    // Records hear of the pause before the offline clock does, the same order as on quitting.
    RecordManager::Instance().OnApplicationPause(paused);
    OfflineTimeManager::Instance().OnApplicationPause(paused);
}

void GameSession::OnApplicationQuit() {
    RecordManager::Instance().OnApplicationQuit();
    OfflineTimeManager::Instance().OnApplicationQuit();
}

}  // namespace decant
