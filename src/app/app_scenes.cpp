#include "app/app_scenes.h"

#include <SDL.h>

#include <algorithm>

#include "app/app_icon.h"
#include "engine/heap.h"
#include "engine/scene.h"
#include "engine/scene_loader.h"
#include "engine/threads.h"
#include "engine/tween_manager.h"
#include "platform/distribution.h"
#include "platform/platform_bridge.h"
#include "ui/loc.h"
#include "ui/shell/scene_loading.h"

namespace decant {

namespace {

constexpr const char* kLoadingScene = "Loading";
// Below this the small print of the pages (30 units) falls under 10 pixels.
constexpr int kMinimumWindowWidth = 360;
constexpr int kMinimumWindowHeight = 640;

}  // namespace

AppScenes::AppScenes(engine::App& app, engine::SdlBackend& backend, const CommandLine& options,
                     std::optional<std::vector<PlayAction>> script,
                     std::optional<engine::InputJournal> journal)
    : m_app(app),
      m_backend(backend),
      m_options(options),
      m_script(std::move(script)),
      m_journal(std::move(journal)) {}

AppScenes::~AppScenes() {
    // The registered scenes point here; the worker must not outlive them.
    engine::SceneLoader::Reset();
    if (m_game) {
        m_game.reset();  // takes every scene tree down with the game context
    } else {
        engine::TweenManager::KillAll();
        engine::Scene::ResetAll();
    }
}

void AppScenes::Start() {
    // The loading scene starts the platform bridge; the game context takes it over, so both
    // platform starts of the run share its handler objects.
    m_platform = std::make_unique<PlatformBridge>();
    if (m_options.ads)
        m_platform->SetAdsReadiness(*m_options.ads);
    m_platform->SetTestAdverts(m_options.ads.has_value() || ShowsTestAdverts());
    engine::SceneLoader::SetDeterministic(m_backend.headless());
    engine::SceneLoader::Register(kLoadingScene, [this]() -> engine::SceneLoader::Build {
        return [this] { BuildLoadingScene(m_backend.renderer().OutputSize(), m_options.lang); };
    });
    engine::SceneLoader::Register(SceneLoading::kGameScene, [this]() -> engine::SceneLoader::Build {
        // On the worker: only what needs no main thread. Headless, no device plays the sounds:
        // they are made only if something asks for one.
        auto assets = std::make_shared<GameSceneAssets>(GameSceneAssets::Load(
            m_backend.headless() ? std::launch::deferred : engine::kBackgroundLaunch));
        return [this, assets] {
            m_game = std::make_unique<GameScene>(m_app, m_backend, m_options, assets->Install(),
                                                 std::move(m_script), std::move(m_platform),
                                                 std::move(m_journal));
            // The loading's temporary buffers (the database text) are gone.
            engine::ReturnFreeHeap();
        };
    });
    engine::SceneLoader::LoadScene(kLoadingScene);

    if (SDL_Window* window = m_backend.window()) {
        // The loading scene has chosen the language by now.
        SDL_SetWindowTitle(window, Loc::Term("idt_GameName").c_str());
        SDL_SetWindowMinimumSize(window, std::min(kMinimumWindowWidth, m_options.width),
                                 std::min(kMinimumWindowHeight, m_options.height));
        InstallAppIcon(m_backend);
    }
}

void AppScenes::Finish() {
    engine::SceneLoader::WaitForPendingLoad();
}

}  // namespace decant
