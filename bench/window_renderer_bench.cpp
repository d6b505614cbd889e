// The window's start-up by renderer: create a 540 x 960 window and its renderer, clear and present
// the first frame, the way the game starts (needs a display: run under Xvfb). On a machine without
// a GPU the accelerated drivers run on a software GL (Mesa's llvmpipe).
//   decant_bench --benchmark_filter=WindowRenderer
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

// `driver`: an SDL render driver name; "software" asks for SDL_RENDERER_SOFTWARE. Exit code 0
// once the first frame is presented.
// `rendererSeconds`: the renderer's creation and first present alone.
int StartWindow(const std::string& driver, double& rendererSeconds) {
    // SDL's default puts a software renderer's window surface through a GL texture; the game
    // turns that off for its software renderer ("software"), "software_gl_surface" keeps it.
    if (driver == "software")
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return 2;
    SDL_Window* window =
        SDL_CreateWindow("bench", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window)
        return 3;
    const auto started = Clock::now();
    SDL_Renderer* renderer = nullptr;
    if (driver.rfind("software", 0) == 0) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    } else {
        for (int i = 0; i < SDL_GetNumRenderDrivers() && !renderer; ++i) {
            SDL_RendererInfo info;
            if (SDL_GetRenderDriverInfo(i, &info) == 0 && driver == info.name)
                renderer = SDL_CreateRenderer(window, i, SDL_RENDERER_ACCELERATED);
        }
    }
    if (!renderer)
        return 4;
    SDL_SetRenderDrawColor(renderer, 27, 32, 51, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    rendererSeconds = std::chrono::duration<double>(Clock::now() - started).count();
    return 0;
}

// The whole start (SDL's video, the window, the renderer, one frame) in the iteration time, the
// renderer's part in renderer_ms. Each iteration a fresh process, so the first use of a driver's
// libraries is counted, as the game pays it at every start.
void BM_WindowRendererStart(benchmark::State& state, const std::string& driver) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run under Xvfb");
        return;
    }
    std::string error;
    double rendererTotal = 0;
    for (auto _ : state) {
        int fds[2];
        if (pipe(fds) != 0) {
            error = "pipe failed";
            break;
        }
        const auto started = Clock::now();
        const pid_t pid = fork();
        if (pid == 0) {
            double seconds = 0;
            int code = StartWindow(driver, seconds);
            [[maybe_unused]] auto written = write(fds[1], &seconds, sizeof seconds);
            _exit(code);
        }
        close(fds[1]);
        int status = 0;
        waitpid(pid, &status, 0);
        double seconds = 0;
        if (read(fds[0], &seconds, sizeof seconds) == sizeof seconds)
            rendererTotal += seconds;
        close(fds[0]);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - started).count());
        if (pid < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            error = driver + " cannot start a window here (status " + std::to_string(status) + ")";
            break;
        }
    }
    if (!error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    state.counters["renderer_ms"] = 1000 * rendererTotal / double(state.iterations());
}

}  // namespace

BENCHMARK_CAPTURE(BM_WindowRendererStart, software, std::string("software"))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_WindowRendererStart, software_gl_surface, std::string("software_gl_surface"))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_WindowRendererStart, opengl, std::string("opengl"))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_WindowRendererStart, opengles2, std::string("opengles2"))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);
