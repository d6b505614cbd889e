#include "app/game_context.h"

#include "app/game_wiring.h"
#include "app/page_factories.h"
#include "board/bg_controller.h"
#include "board/bottles_manager.h"
#include "board/camera_controller.h"
#include "board/game_content.h"
#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/tween_manager.h"
#include "engine/ui/canvas.h"
#include "flow/flow_hooks.h"
#include "flow/game_controller.h"
#include "flow/quick_taps_setting.h"
#include "platform/ads/ads_manager.h"
#include "platform/analytics/analytics_manager.h"
#include "platform/app_manager.h"
#include "platform/host_messages.h"
#include "platform/mask_page_hooks.h"
#include "record/offline_time_manager.h"
#include "record/record_manager.h"
#include "record/time_controller.h"
#include "ui/audio_controller.h"
#include "ui/loc.h"
#include "ui/pages/settle_page.h"
#include "ui/ui_base_page.h"
#include "ui/ui_touch_handler.h"

namespace decant {

namespace {

GameContext* g_current = nullptr;

UIDefine LoadUIDefine() {
    auto define = engine::Resources::Load<UIDefine>("UIDefine");
    if (!define)
        engine::Log::Info("UIDefine missing; the UI uses its defaults");
    return define.value_or(UIDefine{});
}

// A long-lived controller under the persistent root, named after its type. One that something
// asked for before the context existed was made on demand and would keep the instance slot: it
// goes, so the static accessors reach the context's own.
template <class T>
T* MakeController() {
    if (T::HasInstance()) {
        engine::Log::Warning(engine::TypeName<T>() +
                             " was made before the game context; the context's own replaces it");
        engine::Node& stale = T::Instance();
        if (stale.parent())
            stale.parent()->RemoveChild(&stale);
    }
    return engine::Scene::Persistent().AddChild<T>();
}

}  // namespace

GameContext* GameContext::Current() {
    return g_current;
}

GameContext::GameContext(const GameContextOptions& options) {
    if (g_current)
        engine::Log::Error("GameContext: a second context while one is running");
    g_current = this;

    // 1. content. The loading scene may have read it on its worker already.
    if (!GameContent::HasInstance())
        Own(MakeController<GameContent>());
    if (!GameContent::IsLoaded())
        GameContent::Load();

    // 2. world
    auto* camera = engine::Scene::World().AddChild<engine::Camera>("Main Camera");
    camera->SetScreenSize(options.screenSize);
    engine::Camera::SetMain(camera);
    m_camera = Own(camera).handle();
    Own(MakeController<CameraController>());
    Own(engine::Scene::World().AddChild<BottlesManager>());

    // 3. canvas
    auto* canvas = engine::Scene::Canvas().AddChild<engine::Canvas>("Canvas");
    canvas->SetScreenSize(options.screenSize);
    m_canvas = Own(canvas).handle();
    UITouchHandler::Install(*canvas);

    // 4. services
    if (engine::Audio::ClipNames().empty())
        engine::Audio::LoadClips();
    Own(MakeController<AudioController>()).Awake();
    Own(MakeController<TimeController>());
    Own(MakeController<OfflineTimeManager>());

    // 5. record
    Own(MakeController<RecordManager>()).Start();

    // 6. pages
    Own(MakeController<UIController>())
        .Start(*canvas, CreateGamePage, std::make_shared<SpriteAtlas>(options.spriteLoader),
               LoadUIDefine());
    UIController::SetImageFileLoader(options.imageFileLoader);

    // 7. flow
    GameController& flow = Own(MakeController<GameController>());

    WireGame();
    BottlesManager& board = BottlesManager::Instance();
    board.FixQuickTaps(options.quickTaps);
    board.SetQuickTaps(quick_taps::Chosen());
    flow.Awake();
    if (!options.language.empty())
        Loc::ChangeLanguageTo(options.language);
    flow.Start();
}

GameContext::~GameContext() {
    engine::TweenManager::KillAll();
    for (auto it = m_built.rbegin(); it != m_built.rend(); ++it) {
        engine::Node* node = it->Get();
        if (node && node->parent())
            node->parent()->RemoveChild(node);  // the returned owner deletes it here
    }
    UIController::SetImageFileLoader({});
    UnwireGame();
    // The platform bridge the flow initialised, and the language it chose.
    AppManager::Reset();
    AdsManager::Reset();
    AnalyticsManager::Reset();
    HostMessages::Reset();
    Loc::Reset();
    if (g_current == this)
        g_current = nullptr;
}

engine::Canvas& GameContext::canvas() const {
    return *m_canvas.GetAs<engine::Canvas>();
}

engine::Camera& GameContext::camera() const {
    return *m_camera.GetAs<engine::Camera>();
}

void GameContext::CreditOpenWin() {
    // The process may die in the background; a won level must not be replayed without its reward.
    if (!UIController::IsOpened(UIPageId::Settle))
        return;
    if (auto* settle = UIController::GetPage<SettlePage>(UIPageId::Settle))
        settle->CreditWin();
}

void GameContext::OnApplicationPause(bool paused) {
    if (paused)
        CreditOpenWin();
    RecordManager::Instance().OnApplicationPause(paused);
    OfflineTimeManager::Instance().OnApplicationPause(paused);
}

void GameContext::OnApplicationQuit() {
    CreditOpenWin();
    GameController::Instance().ReturnUnusedExtraBottle();
    RecordManager::Instance().OnApplicationQuit();
    OfflineTimeManager::Instance().OnApplicationQuit();
}

}  // namespace decant
