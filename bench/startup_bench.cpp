// Start-up of the real executable, a new process each iteration with a new player's data folder:
// from the spawn to the first frames of the start page, headless and in a window (the window
// needs a display: run under xvfb-run). The iteration time runs to the start page's logo line
// ("frame ..."), written on its second frame at the earliest, so after the first has been drawn
// and shown; the counters split the way:
//   loading_ms    the loading scene is being built ("Game Start": SDL, window, fonts are up)
//   game_scene_ms the game scene has been built and the start page opened ("Game Start... ...");
//                 its first frame is drawn right after.
// The window runs once with the renderer the game picks and once with each SDL can make here
// (SDL_RENDER_DRIVER in the game's environment, which the game honours), to see which starts
// fastest.
// The executable is found beside the bench's folder (<build>/decant), or at DECANT_BIN.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kLoadingLine = "Game Start";
constexpr const char* kGameSceneLine = "Game Start... ...";
// "frame " and the frames counted by frame time: 2 at an even pace, more when the scene's build
// made the first frame long.
constexpr const char* kStartPageLine = "frame ";
constexpr int kTimeoutMs = 10000;

fs::path Executable() {
    if (const char* bin = std::getenv("DECANT_BIN"); bin && *bin)
        return bin;
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "decant";
}

struct Run {
    double loadingMs = 0;
    double gameSceneMs = 0;
    double startPageMs = 0;
};

// The stderr of a spawned process, line by line, with a deadline.
class LineReader {
public:
    explicit LineReader(int fd) : m_fd(fd) {}
    std::optional<std::string> Next(Clock::time_point deadline) {
        for (;;) {
            if (auto end = m_buffer.find('\n'); end != std::string::npos) {
                std::string line = m_buffer.substr(0, end);
                m_buffer.erase(0, end + 1);
                return line;
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0)
                return std::nullopt;
            pollfd pfd{m_fd, POLLIN, 0};
            if (poll(&pfd, 1, int(left.count())) <= 0)
                return std::nullopt;
            char chunk[4096];
            const ssize_t got = read(m_fd, chunk, sizeof chunk);
            if (got <= 0)
                return std::nullopt;
            m_buffer.append(chunk, size_t(got));
        }
    }

private:
    int m_fd;
    std::string m_buffer;
};

// Spawns `args` with stderr to a pipe and `env` as its environment: the pipe's read end, or -1.
int SpawnWithStderr(std::vector<std::string> args, std::vector<std::string> env, pid_t& pid) {
    std::vector<char*> argv;
    for (auto& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (auto& entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (failed != 0) {
        close(pipeFds[0]);
        return -1;
    }
    return pipeFds[0];
}

// Ends a spawned process the normal way (SDL turns the signal into a quit) and reaps it.
int EndSpawned(pid_t pid, int fd) {
    kill(pid, SIGTERM);
    close(fd);
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

// Spawns the game on a fresh data folder and times its start; nullopt with `error` on failure.
// `renderer`: the SDL_RENDER_DRIVER the game is given; empty leaves the choice to the game.
std::optional<Run> TimeOneStart(bool headless, const std::string& renderer, std::string& error) {
    const fs::path data =
        fs::temp_directory_path() / ("decant-startup-" + std::to_string(getpid()) + "-" +
                                     std::to_string(Clock::now().time_since_epoch().count()));
    // --verbose: the lines timed are information lines, on stderr only then.
    std::vector<std::string> args = {
        Executable().string(), "--data-dir", data.string(), "--frames", "600", "--verbose"};
    if (headless)
        args.push_back("--headless");

    std::vector<std::string> envStrings;
    for (char** e = environ; *e; ++e) {
        std::string_view entry(*e);
        if (entry.rfind("SDL_RENDER_DRIVER=", 0) != 0 && entry.rfind("DECANT_RENDERER=", 0) != 0)
            envStrings.emplace_back(entry);
    }
    if (!renderer.empty())
        envStrings.push_back("SDL_RENDER_DRIVER=" + renderer);

    const auto spawned = Clock::now();
    pid_t pid = 0;
    const int fd = SpawnWithStderr(args, envStrings, pid);
    if (fd < 0) {
        error = "cannot start " + args[0];
        return std::nullopt;
    }

    auto since = [&] {
        return std::chrono::duration<double, std::milli>(Clock::now() - spawned).count();
    };
    Run run;
    LineReader lines(fd);
    const auto deadline = spawned + std::chrono::milliseconds(kTimeoutMs);
    bool reached = false;
    while (auto line = lines.Next(deadline)) {
        if (*line == kLoadingLine && run.loadingMs == 0) {
            run.loadingMs = since();
        } else if (*line == kGameSceneLine) {
            run.gameSceneMs = since();
        } else if (line->rfind(kStartPageLine, 0) == 0) {
            run.startPageMs = since();
            reached = true;
            break;
        }
    }
    // Outside the measured time.
    const int status = EndSpawned(pid, fd);
    std::error_code ignored;
    fs::remove_all(data, ignored);
    if (!reached) {
        error = "the start page's frames never came (exit status " + std::to_string(status) + ")";
        return std::nullopt;
    }
    return run;
}

// The floor of the headless start: the bare SDL program (bench/floor) from its spawn to its
// first drawing, timed the same way.
void BM_BareSdlStart(benchmark::State& state) {
    const fs::path floor = Executable().parent_path() / "bench" / "decant_floor";
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    for (auto _ : state) {
        const auto spawned = Clock::now();
        pid_t pid = 0;
        const int fd = SpawnWithStderr({floor.string(), "--frames", "600"}, env, pid);
        if (fd < 0) {
            state.SkipWithError(("cannot start " + floor.string()).c_str());
            break;
        }
        LineReader lines(fd);
        bool reached = false;
        while (auto line = lines.Next(spawned + std::chrono::milliseconds(kTimeoutMs))) {
            if (line->rfind(kStartPageLine, 0) == 0) {
                reached = true;
                break;
            }
        }
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - spawned).count();
        EndSpawned(pid, fd);
        if (!reached) {
            state.SkipWithError("the bare SDL program drew no frame");
            break;
        }
        state.SetIterationTime(ms / 1000.0);
    }
}

void BM_StartupToStartPage(benchmark::State& state, bool headless,
                           const std::string& renderer = {}) {
    if (!headless && !std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run the bench under xvfb-run for the window");
        return;
    }
    Run total;
    std::string error;
    for (auto _ : state) {
        auto run = TimeOneStart(headless, renderer, error);
        if (!run) {
            state.SkipWithError(error.c_str());
            break;
        }
        state.SetIterationTime(run->startPageMs / 1000.0);
        total.loadingMs += run->loadingMs;
        total.gameSceneMs += run->gameSceneMs;
    }
    if (!error.empty())
        return;
    const double n = double(state.iterations());
    state.counters["loading_ms"] = total.loadingMs / n;
    state.counters["game_scene_ms"] = total.gameSceneMs / n;
}

}  // namespace

BENCHMARK(BM_BareSdlStart)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_StartupToStartPage, headless, true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);
#define DECANT_WINDOW_STARTUP(name, ...)                        \
    BENCHMARK_CAPTURE(BM_StartupToStartPage, name, __VA_ARGS__) \
        ->UseManualTime()                                       \
        ->Unit(benchmark::kMillisecond)                         \
        ->Iterations(1)                                         \
        ->Repetitions(15)                                       \
        ->ReportAggregatesOnly(true)
DECANT_WINDOW_STARTUP(window, false);
DECANT_WINDOW_STARTUP(window_software, false, std::string("software"));
DECANT_WINDOW_STARTUP(window_opengl, false, std::string("opengl"));
DECANT_WINDOW_STARTUP(window_opengles2, false, std::string("opengles2"));
