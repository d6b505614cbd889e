#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/command_line.h"
#include "app/game_scene.h"
#include "app/play_script.h"
#include "engine/app.h"
#include "engine/sdl/sdl_backend.h"

namespace decant {

// The executable's two scenes on the scene loader: "Loading", the loader and its bar, and
// "Game", whose assets load on the worker and whose objects are then built on the main thread.
// Headless runs make the loader deterministic, so a --frames count always shows the same frame.
class AppScenes {
public:
    AppScenes(engine::App& app, engine::SdlBackend& backend, const CommandLine& options,
              std::optional<std::vector<PlayAction>> script,
              std::optional<engine::InputJournal> journal = std::nullopt);
    // Waits for a load still running, then takes both scenes down.
    ~AppScenes();
    AppScenes(const AppScenes&) = delete;
    AppScenes& operator=(const AppScenes&) = delete;

    // Builds the loading scene and names the window in its language. A malformed "AppConfigs"
    // throws engine::AssetError.
    void Start();
    // The way out after the app loop: waits for a pending load and rethrows what it threw, so a
    // malformed asset is reported even when the run ended before the game scene came.
    void Finish();

    // Null until the game scene has been built.
    GameScene* game() const { return m_game.get(); }

private:
    engine::App& m_app;
    engine::SdlBackend& m_backend;
    // A copy: in the browser the caller's options are gone once the page's frames begin, and the
    // game scene is built from these later.
    const CommandLine m_options;
    std::optional<std::vector<PlayAction>> m_script;
    std::optional<engine::InputJournal> m_journal;
    std::unique_ptr<GameScene> m_game;
    std::unique_ptr<PlatformBridge> m_platform;  // the loading scene's, until the game takes it
};

}  // namespace decant
