#pragma once

#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/auto_player.h"
#include "app/command_line.h"
#include "app/game_context.h"
#include "app/play_script.h"
#include "app/run_journal.h"
#include "debug/debugger_window.h"
#include "engine/app.h"
#include "engine/audio_pcm.h"
#include "engine/audio_stream.h"
#include "engine/sdl/sdl_backend.h"
#include "puzzle/game_define.h"
#include "puzzle/puzzle_database.h"

namespace decant {

// What the game scene loads before its objects are built, read and computed on the scene
// loader's worker thread while the loading scene's bar moves: the level database and tuning
// record, checked, and the sounds' library. The sounds themselves are synthesised off the start's
// path: none is heard before the start page has drawn.
class GameSceneAssets {
public:
    // Any thread; writes no log line (the log's test listeners are not thread-safe). A missing or
    // malformed database or tuning record, or a malformed "AudioClips", throws engine::AssetError.
    // `sounds`: how the clips are made: std::launch::async on a worker of their own (a window,
    // whose first tap must not wait), std::launch::deferred when first asked for (headless: no
    // device plays them).
    static GameSceneAssets Load(std::launch sounds);

    // Main thread: hands the clips, as they will be made, and the loops to the audio facade, so
    // the game context finds them registered, and gives back the content for the context.
    // Without "AudioClips" no clip is installed and the context reports the silence itself.
    ContentAssets Install();

private:
    ContentAssets m_content;
    std::future<std::vector<engine::PcmClip>> m_clips;
    std::vector<std::string> m_clipNames;  // the names they will have
    std::vector<std::shared_ptr<const engine::LoopSource>> m_loops;
    std::vector<std::string> m_music;
    bool m_hasLibrary = false;
};

// The game scene in the executable: the game context on the app loop, with the SDL backend's
// sound, pictures and pointer, the lifecycle notices, and the --play and --dump-state options.
class GameScene {
public:
    // `script`: the parsed --play file, run from the scene's first frame; `platform`: the bridge
    // the loading scene started (the context makes its own without one). Malformed assets throw
    // engine::AssetError.
    // `journal`: for --record the start it records from, for --replay the run to play again.
    GameScene(engine::App& app, engine::SdlBackend& backend, const CommandLine& options,
              ContentAssets content, std::optional<std::vector<PlayAction>> script,
              std::unique_ptr<PlatformBridge> platform = nullptr,
              std::optional<engine::InputJournal> journal = std::nullopt);
    ~GameScene();

    GameContext& context() const { return *m_context; }
    DebuggerWindow& debugger() const { return *m_debugger; }
    // Null unless the run replays a recording.
    const RunReplayer* replayer() const { return m_replayer.get(); }

private:
    void RunScriptStep(engine::App& app);
    void RunAutoPlayStep(engine::App& app);
    void RunReplayStep(engine::App& app);
    // Up to m_undrawnEvery - 1 frames stepped without drawing, each after `beforeFrame` (which
    // gives the frame's step, or nothing to stop).
    void StepUndrawnFrames(const std::function<std::optional<double>()>& beforeFrame);
    // The bot's broken rule on stderr, with the replay of the run that broke it.
    void ReportBrokenRule();

    std::unique_ptr<GameContext> m_context;
    std::unique_ptr<PlayScriptRunner> m_runner;
    std::unique_ptr<AutoPlayer> m_autoPlayer;
    std::unique_ptr<RunRecorder> m_recorder;
    std::unique_ptr<RunReplayer> m_replayer;
    bool m_replayOnFailure = false;  // the bot's run, written only if one of its rules breaks
    // A headless bot's run or replay draws one frame in this many: one in two seconds of game
    // time.
    static constexpr int kUndrawnEvery = 120;
    int m_undrawnEvery = 1;
    std::unique_ptr<DebuggerWindow> m_debugger;
};

}  // namespace decant
