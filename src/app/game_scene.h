#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/command_line.h"
#include "engine/app.h"
#include "engine/sdl/sdl_backend.h"
#include "ui/game_session.h"
#include "ui/play_script.h"

namespace decant {

// The game scene in the executable: the game session on the app loop, with the SDL backend's
// sound, pictures and pointer, the lifecycle notices, and the --play and --dump-state options.
class GameScene {
public:
    // `script`: the parsed --play file, run from the first frame. Malformed assets throw
    // engine::AssetError.
    GameScene(engine::App& app, engine::SdlBackend& backend, const CommandLine& options,
              std::optional<std::vector<PlayAction>> script);
    ~GameScene();

private:
    void RunScriptStep(engine::App& app);

    std::unique_ptr<GameSession> m_session;
    std::unique_ptr<PlayScriptRunner> m_runner;
};

}  // namespace decant
