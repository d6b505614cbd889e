/*
 * Loads what the game needs, builds the game context and hooks it into the app's loop. Loading
 * comes in two steps: Load reads files and sets up the sound synthesis, Install hands the results
 * to the audio engine. The scene's constructor then registers the per-frame hooks and the pause
 * and quit listeners, and picks from the options what drives the run: live input, a script, the
 * bot or a recorded journal. The bot and the replay may step several undrawn frames inside one app
 * frame. Hooks and listeners hold plain pointers into the scene, so they must not run after it is
 * destroyed.
 */
#include "app/game_scene.h"

#include <chrono>
#include <future>
#include <iostream>

#include "app/auto_player_services.h"
#include "app/crash_context.h"
#include "app/keyboard_play.h"
#include "app/state_dump.h"
#include "board/color_symbols.h"
#include "board/game_content.h"
#include "board/particle_controller.h"
#include "engine/audio.h"
#include "engine/audio_clip_spec.h"
#include "engine/audio_synth.h"
#include "engine/frame.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/scene.h"
#include "engine/sdl/screenshot.h"
#include "engine/sdl/sdl_audio.h"
#include "engine/threads.h"
#include "engine/tween_manager.h"
#include "engine/ui/canvas.h"
#include "platform/platform_bridge.h"
#include "ui/glyph_pictures.h"

namespace decant {

namespace {

// Both loaders keep a plain pointer to the backend's renderer, so the backend must outlive the
// context made from these options.
GameContextOptions ContextOptions(engine::SdlBackend& backend, const CommandLine& options,
                                  ContentAssets content) {
    engine::IRenderer* renderer = &backend.renderer();
    GameContextOptions context;
    context.content = std::move(content);
    context.screenSize = renderer->OutputSize();
    context.language = options.lang;
    // Scripts and the bot count on a tap doing what the rules do at that frame.
    if (!options.play.empty() || options.autoplay > 0)
        context.quickTaps = options.quickTaps;
    context.spriteLoader = [renderer](const std::string& name) -> engine::TextureRef {
        // A "glyph_" picture without an image file is drawn from the icon font: no file is no
        // error then.
        const std::string file = "sprites/" + name + ".png";
        // With an error code, exists() reports a failed lookup as absent instead of throwing.
        std::error_code ec;
        if (GlyphPicture(name) && !std::filesystem::exists(engine::Paths::AssetFolder() / file, ec))
            return nullptr;
        return renderer->LoadTexture(file);
    };
    // An unreadable picture gives a logged warning and a null texture, not an exception.
    context.imageFileLoader = [renderer](const std::filesystem::path& path) -> engine::TextureRef {
        std::string error;
        auto image = engine::LoadImageFile(path, &error);
        if (!image) {
            engine::Log::Warning("cannot read " + path.string() + ": " + error);
            return nullptr;
        }
        return renderer->CreateTexture(image->width, image->height, image->pixels);
    };
    return context;
}

}  // namespace

// The launch policy decides where the synthesis runs: async gives it a thread of its own, deferred
// leaves it to whoever first waits for the clips. Without a clip library the sounds are skipped
// and only the game content is loaded.
GameSceneAssets GameSceneAssets::Load(std::launch sounds) {
    GameSceneAssets assets;
    if (auto library = engine::LoadClipLibrary()) {
        // Loops become sources right here; the other clips leave just their names, and their
        // samples arrive through the future.
        for (const engine::ClipSpec& spec : library->clips) {
            if (spec.loop)
                assets.m_loops.push_back(
                    std::make_shared<const engine::LoopSource>(spec, library->sampleRate));
            else
                assets.m_clipNames.push_back(spec.name);
        }
        // Copied out before the library is moved into the task below, after which it must not be
        // read.
        assets.m_music = library->music;
        // A future from std::async waits in its destructor, so with the async policy, dropping
        // these assets before Install blocks until the synthesis is done.
        assets.m_clips = std::async(
            sounds, [library = std::move(*library)] { return engine::SynthesizeSounds(library); });
        assets.m_hasLibrary = true;
    }
    PuzzleDatabase database = GameContent::LoadPuzzleDatabase();
    decant::GameDefine define = GameContent::LoadGameDefine();
    (void)LoadParticleDefine();  // checked now, so a broken file stops the start with its reason
    (void)LoadColorSymbols();
    assets.m_content = {std::move(database), define};
    return assets;
}

// Meant for one call: the content, names, clips and loops are all moved out of the object.
ContentAssets GameSceneAssets::Install() {
    if (!m_hasLibrary)
        return std::move(m_content);
    engine::Audio::AddClipsWhenMade(std::move(m_clipNames), std::move(m_clips));
    for (auto& loop : m_loops)
        engine::Audio::AddLoop(std::move(loop));
    const size_t loops = m_loops.size();
    m_loops.clear();
    engine::Audio::SetMusicList(std::move(m_music));
    engine::Log::Info("Audio: the clips are synthesised apart from the start; " +
                      std::to_string(loops) + " music loops made as they play");
    return std::move(m_content);
}

GameScene::GameScene(engine::App& app, engine::SdlBackend& backend, const CommandLine& options,
                     ContentAssets content, std::optional<std::vector<PlayAction>> script,
                     std::unique_ptr<PlatformBridge> platform,
                     std::optional<engine::InputJournal> journal) {
    // If Open yields no device, the game goes on without one.
    if (!options.headless) {
        if (auto device = engine::SdlAudioDevice::Open())
            engine::Audio::SetDevice(std::move(device));
    }
    // Before the game's objects, so the console holds the lines of their start-up.
    m_debugger =
        std::make_unique<DebuggerWindow>(backend, options.debugConsole || content.define.Debug);
    m_debugger->Install(app);
    // The content is moved away here, so its Debug flag has to be read before this, as the
    // console's set-up does.
    m_context = std::make_unique<GameContext>(ContextOptions(backend, options, std::move(content)),
                                              std::move(platform));

    GameContext* context = m_context.get();
    app.AddPreUpdateHook(
        [context] { context->platform().hostMessages().DeliverPendingMessages(); });
    InstallKeyboardPlay(app, context->keyboard(), context->canvas());
    // The input in progress is cancelled on a pause, since its release may never arrive.
    app.AddPauseListener([context](bool paused) {
        if (paused)
            context->canvas().input().Cancel();
        context->OnApplicationPause(paused);
    });
    app.AddQuitListener([context] { context->OnApplicationQuit(); });
    if (!options.dumpState.empty()) {
        // The path is copied because the listener runs at quit, when the options need not exist
        // any more. A failed write is reported to the app through FailOutput and does not stop the
        // quit.
        app.AddQuitListener([path = options.dumpState, &app] {
            std::string error;
            if (!WriteStateDump(path, &error)) {
                engine::Log::Error(error);
                app.FailOutput();
            }
        });
    }
    if (script) {
        m_runner = std::make_unique<PlayScriptRunner>(std::move(*script), context->canvas());
        app.AddPreUpdateHook([this, &app] { RunScriptStep(app); });
    }
    if (options.autoplay > 0) {
        engine::PlatformServices::Install(std::make_unique<AutoPlayerServices>());
        m_autoPlayer = std::make_unique<AutoPlayer>(options.autoplay, context->canvas());
        // Headless with no picture to keep and no frame count to honour, only some frames are
        // drawn (still enough to run the drawing code all along).
        if (options.headless && options.screenshot.empty() && options.frames < 0)
            m_undrawnEvery = kUndrawnEvery;
        app.AddPreUpdateHook([this, &app] { RunAutoPlayStep(app); });
    }
    // The journal has one use per run, chosen in this order: --record writes it at quit, the bot
    // keeps it for a broken rule, --replay plays it, and otherwise it serves crash reports. With
    // --record and --autoplay together the first wins. Each branch moves the journal away; without
    // one there is neither recorder nor replayer.
    if (journal && !options.record.empty()) {
        m_recorder = std::make_unique<RunRecorder>(app, context->canvas(), std::move(*journal),
                                                   options.record);
        app.AddQuitListener([this, &app] {
            std::string error;
            if (!m_recorder->Write(&error)) {
                engine::Log::Error(error);
                app.FailOutput();
            }
        });
    } else if (journal && options.autoplay > 0) {
        // Kept in memory; written only when a rule breaks, so the failure can be watched again.
        m_replayOnFailure = true;
        m_recorder = std::make_unique<RunRecorder>(
            app, context->canvas(), std::move(*journal),
            engine::Paths::DataFolder() / RunRecorder::kAutoplayFailureFile);
    } else if (journal && !options.replay.empty()) {
        // Has to be read before the journal is moved into the replayer. The entry selects the
        // bot's services for the replay; the seed drawn is thrown away, as only the draw itself
        // matters, to keep the random sequence in step with the recording.
        if (journal->options.count("services")) {
            engine::PlatformServices::Install(std::make_unique<AutoPlayerServices>());
            (void)AutoPlayer::DrawSeed();
        }
        m_replayer = std::make_unique<RunReplayer>(app, context->canvas(), std::move(*journal));
        // As for the bot: a replay with no picture to keep draws one frame in so many.
        if (options.headless && options.screenshot.empty() && options.frames < 0)
            m_undrawnEvery = kUndrawnEvery;
        app.AddPreUpdateHook([this, &app] { RunReplayStep(app); });
    } else if (journal) {
        // Kept in memory for a crash report's replay alone; never written otherwise.
        m_recorder = std::make_unique<RunRecorder>(app, context->canvas(), std::move(*journal),
                                                   std::filesystem::path());
    }
    // Comes last because the recorder is settled only now; it is null for a replay or a run
    // without a journal.
    ArmCrashContext(app, m_recorder.get());
}

// The order matters: the crash reporter lets go of the recorder first, then the helpers built on
// the canvas go, then the context that owns it. The scene trees are reset after that, because the
// context's destructor still removes its nodes from them.
GameScene::~GameScene() {
    DisarmCrashContext();
    m_recorder.reset();
    m_replayer.reset();
    m_debugger.reset();
    m_runner.reset();
    m_autoPlayer.reset();
    m_context.reset();
    engine::Scene::ResetAll();
    engine::Audio::Reset();
}

void GameScene::RunScriptStep(engine::App& app) {
    if (!m_runner || app.quitting())
        return;
    m_runner->BeforeFrame();
    // A failure is looked at before the end, so a script that is both failed and finished leaves
    // with 2, not 0.
    if (const auto& failure = m_runner->failure()) {
        std::cerr << "decant: play script " << failure->ToString() << '\n';
        app.Quit(2);
    } else if (m_runner->finished()) {
        app.Quit(0);
    }
}

// Runs at most m_undrawnEvery - 1 logic frames, and the app does the next one itself. At 1 the
// loop does nothing; at 10 it would make nine steps. beforeFrame applies the frame's inputs and
// returns its length in seconds, or nullopt to stop early.
void GameScene::StepUndrawnFrames(const std::function<std::optional<double>()>& beforeFrame) {
    // The frames between two drawn ones, logic only, in the order of the app's frame: host
    // messages, the inputs, the step. Nobody sees them; drawing is most of a frame's cost.
    for (int frame = 1; frame < m_undrawnEvery; ++frame) {
        const std::optional<double> step = beforeFrame();
        if (!step)
            break;
        engine::StepFixedFrame(*step);
        // These steps are made outside the app's loop, so the recorder is told the length of each
        // one here, or they would be missing from the replay.
        if (m_recorder)
            m_recorder->AddStep(*step);
        // Serves the next frame, undrawn or drawn; the first one's messages are delivered by the
        // hook set in the constructor.
        m_context->platform().hostMessages().DeliverPendingMessages();
    }
}

void GameScene::RunReplayStep(engine::App& app) {
    if (!m_replayer || app.quitting())
        return;
    // The step lengths come from the replayer here, not from the frame rate as they do for the
    // bot.
    StepUndrawnFrames([this] { return m_replayer->TakeUndrawnFrame(); });
    m_replayer->BeforeFrame();
}

void GameScene::RunAutoPlayStep(engine::App& app) {
    // The quitting() test keeps the summary from being printed and the listener from being added
    // again if another frame runs after Quit.
    if (!m_autoPlayer || app.quitting())
        return;
    StepUndrawnFrames([&]() -> std::optional<double> {
        m_autoPlayer->BeforeFrame();
        if (m_autoPlayer->finished())
            return std::nullopt;
        // At 60 frames per second this is about 0.0167 s.
        return 1.0 / app.frameRate();
    });
    m_autoPlayer->BeforeFrame();
    if (m_autoPlayer->finished()) {
        std::cout << m_autoPlayer->Summary() << std::endl;
        // Named at the quit, once the run's last frame (the one the replay ends on) is done.
        if (m_autoPlayer->brokenInvariant())
            app.AddQuitListener([this] { ReportBrokenRule(); });
        // One failed level is enough for exit code 1. The listener above is added before this
        // call, so it is in place when the quit is carried out.
        app.Quit(m_autoPlayer->failed() > 0 ? 1 : 0);
    }
}

// Registered only when brokenInvariant() is set, which the dereference relies on. The recording is
// written here only if it was kept for a failure; with --record, the recorder's own quit listener
// writes the file.
void GameScene::ReportBrokenRule() {
    std::cerr << "decant: autoplay: " << *m_autoPlayer->brokenInvariant();
    if (m_recorder && m_replayOnFailure) {
        std::string error;
        if (m_recorder->Write(&error))
            std::cerr << "; its replay: " << m_recorder->file().string()
                      << " (decant --replay FILE)";
        else
            std::cerr << "; no replay: " << error;
    }
    std::cerr << '\n';
}

}  // namespace decant
