/*
 * Builds the whole game as a set of long-lived objects and takes it down again. The constructor
 * makes the context current, creates each group in dependency order, keeps a handle to each node,
 * and only then wires them together and starts the flow. The destructor walks those handles
 * backwards. In between, pause and quit notices pass through here, so that an open win is credited
 * before the record hears of them.
 */
#include "app/game_context.h"

#include "app/game_wiring.h"
#include "app/keyboard_play.h"
#include "app/page_factories.h"
#include "board/bg_controller.h"
#include "board/bottles_manager.h"
#include "board/camera_controller.h"
#include "board/game_content.h"
#include "board/particle_controller.h"
#include "engine/assets.h"
#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/tween_manager.h"
#include "engine/ui/canvas.h"
#include "flow/accessibility_settings.h"
#include "flow/flow_hooks.h"
#include "flow/game_controller.h"
#include "flow/quick_taps_setting.h"
#include "platform/platform_bridge.h"
#include "record/offline_time_manager.h"
#include "record/record_manager.h"
#include "record/time_controller.h"
#include "ui/audio_controller.h"
#include "ui/loc.h"
#include "ui/pages/guide_controller.h"
#include "ui/pages/settle_page.h"
#include "ui/ui_base_page.h"
#include "ui/ui_touch_handler.h"

namespace decant {

namespace {

// Not owning: set by MakeCurrent and cleared by the destructor of the context it points to.
GameContext* g_current = nullptr;

UIDefine LoadUIDefine() {
    auto define = engine::Resources::Load<UIDefine>("UIDefine");
    if (!define)
        engine::Log::Info("UIDefine missing; the UI uses its defaults");
    return define.value_or(UIDefine{});
}

// A long-lived controller under the persistent root, named after its type.
template <class T>
T* MakeController() {
    return engine::Scene::Persistent().AddChild<T>();
}

}  // namespace

GameContext* GameContext::Current() {
    return g_current;
}

// Switches the platform, the translations, Current() and the instance table together; leaving one
// behind would mix the answers of two contexts.
void GameContext::MakeCurrent() {
    m_platform->MakeCurrent();
    m_translations.MakeCurrent();
    g_current = this;
    m_instances.MakeCurrent();
}

GameContext::GameContext(GameContextOptions options, std::unique_ptr<PlatformBridge> platform)
    : m_platform(platform ? std::move(platform) : std::make_unique<PlatformBridge>()) {
    // Must come before the first object is made, because the objects register in this context's
    // instance table as they are built.
    MakeCurrent();

    // 1. content
    m_content = Own(MakeController<GameContent>());
    if (options.content)
        m_content->Set(std::move(*options.content));
    else
        m_content->LoadAssets();

    // 2. world
    m_camera = Own(engine::Scene::World().AddChild<engine::Camera>("Main Camera"));
    m_camera->SetScreenSize(options.screenSize);
    engine::Camera::SetMain(m_camera);
    m_cameraController = Own(MakeController<CameraController>());
    m_board = Own(engine::Scene::World().AddChild<BottlesManager>());

    // 3. canvas
    m_canvas = Own(engine::Scene::Canvas().AddChild<engine::Canvas>("Canvas"));
    m_canvas->SetScreenSize(options.screenSize);
    UITouchHandler::Install(*m_canvas);

    // 4. services
    if (engine::Audio::ClipNames().empty())
        engine::Audio::LoadClips();
    m_audio = Own(MakeController<AudioController>());
    m_audio->Awake();
    m_timeScale = Own(MakeController<TimeController>());
    m_offlineTime = Own(MakeController<OfflineTimeManager>());

    // 5. record
    m_record = Own(MakeController<RecordManager>());
    m_record->Start();

    // 6. pages
    m_pages = Own(MakeController<UIController>());
    m_pages->Start(*m_canvas, CreateGamePage, std::make_shared<SpriteAtlas>(options.spriteLoader),
                   LoadUIDefine());
    m_pages->SetImageFileLoader(std::move(options.imageFileLoader));

    // 7. flow
    m_flow = Own(MakeController<GameController>());

    // Connects the objects made above, so it comes after the last of them and before the flow's
    // Awake and Start.
    WireGame();
    m_board->FixQuickTaps(options.quickTaps);
    m_board->SetQuickTaps(quick_taps::Chosen());
    accessibility::ApplyAtStart();
    m_flow->Awake();
    if (!options.language.empty())
        Loc::ChangeLanguageTo(options.language);
    // Comes after the language override, so the first scene starts with the requested language
    // already chosen.
    m_flow->Start();
    m_keyboard = std::make_unique<KeyboardPlay>(*m_canvas);
}

// Makes itself current first, so that lookups during the tear-down find this context's objects.
// Afterwards no context is current, even if another one was before, so a surviving context needs
// its own MakeCurrent call.
GameContext::~GameContext() {
    MakeCurrent();
    m_keyboard.reset();
    // Timed steps without a target node may still point into the objects below.
    engine::TweenManager::KillAll();
    for (auto it = m_built.rbegin(); it != m_built.rend(); ++it) {
        // The handle may give null for a node that is already gone; such an entry is skipped.
        engine::Node* node = it->Get();
        if (node && node->parent())
            node->parent()->RemoveChild(node);  // the returned owner deletes it here
    }
    // Only now, as the nodes leave this table while they are destroyed.
    m_instances.Release();
    m_translations.Release();
    if (g_current == this)
        g_current = nullptr;
}

// Looks in the instance table of the current context, which need not be this one; the same holds
// for particles() and guide().
BgController* GameContext::background() const {
    return BgController::HasInstance() ? &BgController::Instance() : nullptr;
}

ParticleController* GameContext::particles() const {
    return ParticleController::HasInstance() ? &ParticleController::Instance() : nullptr;
}

GuideController* GameContext::guide() const {
    return GuideController::HasInstance() ? &GuideController::Instance() : nullptr;
}

void GameContext::CreditOpenWin() {
    // The process may die in the background; a won level must not be replayed without its reward.
    if (!UIController::IsOpened(UIPageId::Settle))
        return;
    if (auto* settle = UIController::GetPage<SettlePage>(UIPageId::Settle))
        settle->CreditWin();
}

void GameContext::OnApplicationPause(bool paused) {
    // Resuming credits nothing, but both managers below are still told of it.
    if (paused)
        CreditOpenWin();
    m_record->OnApplicationPause(paused);
    m_offlineTime->OnApplicationPause(paused);
}

void GameContext::OnApplicationQuit() {
    CreditOpenWin();
    // Stands before the record's own quit step, so that the returned bottle can still be saved.
    m_flow->ReturnUnusedExtraBottle();
    m_record->OnApplicationQuit();
    m_offlineTime->OnApplicationQuit();
}

}  // namespace decant
