// The decant executable: parses the command line, sets up the platform and runs the frame loop.
#include <SDL.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <random>

#include "app/app_scenes.h"
#include "app/command_line.h"
#include "app/demo_scene.h"
#include "app/required_assets.h"
#include "app/run_journal.h"
#include "engine/app.h"
#include "engine/assets.h"
#include "engine/crash_report.h"
#include "engine/engine_state.h"
#include "engine/file_io.h"
#include "engine/heap.h"
#include "engine/input_journal.h"
#include "engine/instance_lock.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/persistent_storage.h"
#include "engine/random.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/sdl/sdl_platform.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/sdl/window_state.h"
#include "engine/version.h"
#include "ui/loc.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace {

namespace fs = std::filesystem;

int Fail(const std::string& message) {
    std::cerr << "decant: " << message << '\n';
    return 2;
}

// Beside the binary in a build tree; <prefix>/share/decant/assets for <prefix>/bin/decant once
// installed. Found from the binary's own folder, never the working directory.
fs::path InstalledAssetFolder() {
    fs::path base;
    if (char* path = SDL_GetBasePath()) {
        base = path;
        SDL_free(path);
    }
    std::error_code ec;
    if (fs::is_directory(base / "assets", ec))
        return base / "assets";
    fs::path installed = (base / ".." / "share" / "decant" / "assets").lexically_normal();
    return fs::is_directory(installed, ec) ? installed : base / "assets";
}

#if defined(__EMSCRIPTEN__)
// clang-format off
EM_JS(void, ReportFrameTime, (double milliseconds), {
    if (Module.firstFrameAt === null) {
        Module.firstFrameAt = performance.now();
        if (Module.onFirstFrame) Module.onFirstFrame();
    }
    Module.frameTimes.push(milliseconds);
    if (Module.frameTimes.length > 600) Module.frameTimes.shift();
});
// clang-format on
#endif

// The game once its data folder is there: assets, log, the window, the app loop and the scenes.
// On the desktop it returns the exit code; in the browser it starts the page's frame callback
// and returns at once, leaving everything it made alive for the page's lifetime.
int RunGame(decant::CommandLine options, const fs::path& data) {
    // Refused before the run rather than after it: the write would swap them for a file.
    for (const auto& [option, path] : {std::pair{"--dump-state", options.dumpState},
                                       {"--screenshot", options.screenshot},
                                       {"--record", options.record}}) {
        if (std::string why = path.empty() ? "" : engine::WhyNotReplaceable(path); !why.empty())
            return Fail(std::string(option) + " " + path.string() + ": " + why +
                        "; give a new name or a regular file");
    }
    fs::path assets = options.assetsDir.empty() ? InstalledAssetFolder() : options.assetsDir;
    if (!fs::is_directory(assets / "data"))
        return Fail("asset folder " + assets.string() + " has no data/ folder");
    if (std::string missing = decant::MissingRequiredAsset(assets); !missing.empty())
        return Fail(missing + ": the asset is missing (in " + assets.string() + ")");
    engine::Paths::SetAssetFolder(assets);

    std::error_code ec;
    fs::create_directories(data, ec);
    engine::Paths::SetDataFolder(data);
    // Before the log: a second game on this folder must not even rotate the first one's log.
    std::optional<engine::InstanceLock> lock;
#if !defined(__EMSCRIPTEN__)
    std::optional<engine::CrashReporter> crashReporter;  // disarmed before the state goes
#endif
    if (fs::is_directory(data)) {
        lock.emplace(data);
        if (!lock->held())
            return Fail(lock->error());
        engine::RemoveStaleTemporaries(data);
        engine::Log::SetFile(data / "decant.log");
        // Beside the log. In the browser it lives as long as the page, like everything there.
#if defined(__EMSCRIPTEN__)
        new engine::CrashReporter(data, std::string("decant ") + engine::kAppVersion);
#else
        crashReporter.emplace(data, std::string("decant ") + engine::kAppVersion);
#endif
    } else {
        // The game is still playable; nothing it does will be kept, and the log says so.
        engine::Log::Warning("cannot create the data folder " + data.string() + " (" +
                             (ec ? ec.message() : "not a folder") +
                             "); the game runs without saving");
    }
    // The log file keeps every line; the terminal shows what needs a reader's attention.
    engine::Log::SetEchoInformation(options.verbose);
    std::optional<engine::InputJournal> journal;
    if (!options.replay.empty()) {
        try {
            journal = engine::LoadInputJournal(options.replay);
        } catch (const engine::JournalError& e) {
            return Fail(std::string("--replay ") + e.what());
        }
        if (std::string why = decant::PrepareReplay(*journal, options, data); !why.empty())
            return Fail("--replay " + options.replay.string() + ": " + why);
    } else {
        // Every run keeps its inputs, for --record, the bot's failures and a crash report's
        // replay. A recording needs its seed: one of the machine's when none is given, as the
        // generator would have drawn anyway.
        if (!options.seed)
            options.seed = std::random_device{}();
        journal = decant::RecordingStart(options, data);
    }
    if (!options.lang.empty() && !decant::Loc::HasLanguage(options.lang)) {
        engine::Log::Warning("--lang " + options.lang +
                             ": no such translation (English or Chinese); the system's "
                             "language is used");
    }
    if (options.seed)
        engine::Random::InitState(*options.seed);

    std::optional<std::vector<decant::PlayAction>> script;
    if (!options.play.empty()) {
        decant::PlayScriptError scriptError;
        script = decant::LoadPlayScript(options.play, &scriptError);
        if (!script)
            return Fail("play script " + scriptError.ToString());
    }

    std::string error;
    // A window opens where the player left it, unless --size asks for another.
#if defined(__EMSCRIPTEN__)
    const bool rememberWindow = false;  // the page sizes the canvas
#else
    const bool rememberWindow = !options.headless && !options.sizeGiven;
#endif
    auto backend = engine::SdlBackend::Create(
        {.headless = options.headless,
         .width = options.width,
         .height = options.height,
         .renderer = options.renderer,
         .window = rememberWindow ? engine::LoadWindowState() : std::nullopt,
         .gamepads = !options.headless},
        &error);
    if (!backend)
        return Fail(error);

#if defined(__EMSCRIPTEN__)
    engine::SdlBackend* sdl = backend.release();
    auto* app = new engine::App(*sdl, {.maxFrames = options.frames});
    try {
        auto* scenes = new decant::AppScenes(*app, *sdl, options, std::move(script));
        scenes->Start();
    } catch (const engine::AssetError& e) {
        return Fail(e.what());
    }
    // Frames at the browser's own pace (0 asks for requestAnimationFrame); each frame's time goes
    // to the page, which hides its loading text at the first and keeps the last 600 for whoever
    // measures.
    emscripten_set_main_loop_arg(
        [](void* app) {
            const double started = emscripten_get_now();
            static_cast<engine::App*>(app)->Frame();
            ReportFrameTime(emscripten_get_now() - started);
        },
        app, 0, false);
    return 0;
#else
    engine::App app(*backend, {.maxFrames = options.frames, .screenshot = options.screenshot});
    try {
        if (options.demo) {
            decant::DemoScene demo(app, *backend, options);
            return app.Run();
        }
        decant::AppScenes scenes(app, *backend, options, std::move(script), std::move(journal));
        scenes.Start();
        int code = app.Run();
        scenes.Finish();
        if (rememberWindow) {
            if (auto window = backend->windowState())
                engine::SaveWindowState(*window);
        }
        if (const decant::RunReplayer* replayer =
                scenes.game() ? scenes.game()->replayer() : nullptr) {
            std::string message;
            if (replayer->Matches(&message)) {
                std::printf("%s\n", message.c_str());
            } else {
                std::cerr << "decant: " << message << '\n';
                code = 1;
            }
        }
        for (const auto& [option, path] :
             {std::pair{"--dump-state", options.dumpState}, {"--record", options.record}}) {
            if (!path.empty() && !scenes.game()) {
                return Fail(std::string(option) + " " + path.string() +
                            ": the run ended before the game started; nothing written (give "
                            "more --frames)");
            }
        }
        if (options.stats)
            std::printf("%s\n", app.StatsLine().c_str());
        return code;
    } catch (const engine::AssetError& e) {
        return Fail(e.what());
    }
#endif
}

}  // namespace

int main(int argc, char** argv) {
    engine::UseOneHeapArena();
    int exitCode = 0;
    auto options = decant::ParseCommandLine(argc, argv, exitCode);
    if (!options)
        return exitCode;

#if defined(__EMSCRIPTEN__)
    // Alive for the page's lifetime, as everything the game makes there.
    [[maybe_unused]] auto* engineState = new engine::EngineState;
#else
    engine::EngineState engineState;
#endif
    engine::PlatformServices::Install(std::make_unique<engine::SdlPlatformServices>());
    fs::path data = options->dataDir.empty()
                        ? engine::PlatformServices::Current().PrefPath("Decant", "Decant")
                        : options->dataDir;
#if defined(__EMSCRIPTEN__)
    // The stored record and settings are back only once the page's storage has answered.
    static const decant::CommandLine browserOptions = *options;
    static const fs::path browserData = data;
    engine::MountPersistentFolder(data, [] { RunGame(browserOptions, browserData); });
    return 0;
#else
    // A replay plays on a folder of its own, never the player's.
    std::string replayFolder;
    if (!options->replay.empty() && options->dataDir.empty()) {
        replayFolder = (fs::temp_directory_path() / "decant-replay-XXXXXX").string();
        if (!::mkdtemp(replayFolder.data()))
            return Fail("--replay: cannot make a data folder: " + std::string(strerror(errno)));
        data = replayFolder;
    }
    const int code = RunGame(*options, data);
    if (!replayFolder.empty()) {
        std::error_code ec;
        fs::remove_all(replayFolder, ec);
    }
    return code;
#endif
}
