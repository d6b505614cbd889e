// Heap allocations per frame of the real game, headless at 540 x 960 on the software renderer:
// the start page, a still frame of the main page and the frames of the first level's pours
// (each pour's first frame, where the pour is set up, apart from the steady frames after it).
// Each is counted twice: the game's operator new calls (`*_median`, `*_max`) and every malloc of
// the process's main thread, SDL's and the font library's included (`*_malloc_median`,
// `*_malloc_max`). Also the frames presented per second of a still page. One game is booted for
// all of it, so the figures are counters of one benchmark:
//   decant_bench --benchmark_filter=FrameAllocations
// DECANT_ALLOC_TRACE=still|pour|start writes the call stack of each allocation in those frames to
// stderr (addresses: pipe through addr2line -Cfpe decant_bench).
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "alloc_counter.h"
#include "app/app_scenes.h"
#include "app/play_script.h"
#include "bench_assets.h"
#include "board/bottles_manager.h"
#include "engine/app.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/platform_services.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/sdl/sdl_platform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input.h"
#include "puzzle/solver.h"
#include "ui/ui_controller.h"

namespace {

namespace fs = std::filesystem;

// Passes everything to the SDL backend and counts the frames shown.
class CountingBackend : public engine::IPlatformBackend {
public:
    // Only a reference is kept, so the SDL backend must outlive this wrapper; Game sees to that by
    // its construction and reset order.
    explicit CountingBackend(engine::SdlBackend& inner) : m_inner(inner) {}
    bool PollEvent(engine::PlatformEvent& event) override { return m_inner.PollEvent(event); }
    bool WaitEvent(engine::PlatformEvent& event, double seconds) override {
        return m_inner.WaitEvent(event, seconds);
    }
    engine::IRenderer& renderer() override { return m_inner.renderer(); }
    // Counts calls rather than frames stepped: a frame that ends without a Present leaves the
    // number as it was. PresentsPerSecond relies on that difference.
    void Present() override {
        ++presents;
        m_inner.Present();
    }
    bool SaveScreenshot(const fs::path& path, std::string* error) override {
        return m_inner.SaveScreenshot(path, error);
    }
    double Now() override { return m_inner.Now(); }
    void Sleep(double seconds) override { m_inner.Sleep(seconds); }
    bool headless() const override { return m_inner.headless(); }

    int64_t presents = 0;

private:
    engine::SdlBackend& m_inner;
};

// Turns seconds into a number of Frame() calls: 5 seconds are 300 calls, however long they take on
// the clock.
constexpr int kFramesPerSecond = 60;

struct FrameFigures {
    double median = 0;
    double max = 0;
};

// Takes its own copy because sorting loses the frame order. With an even number of entries the
// median is the upper of the middle two: 1, 2, 3, 10 gives index 2, so median 3 and max 10. An
// empty list gives zeros.
FrameFigures Summarise(std::vector<uint64_t> counts) {
    if (counts.empty())
        return {};
    std::sort(counts.begin(), counts.end());
    return {double(counts[counts.size() / 2]), double(counts.back())};
}

// Both counts of a run of frames, as counters named `prefix_median`, `prefix_max`,
// `prefix_malloc_median` and `prefix_malloc_max`.
void Report(benchmark::State& state, const std::string& prefix,
            const std::vector<alloc_counter::Counts>& frames) {
    std::vector<uint64_t> news, mallocs;
    for (const alloc_counter::Counts& c : frames) {
        news.push_back(c.news);
        mallocs.push_back(c.mallocs);
    }
    FrameFigures n = Summarise(std::move(news)), m = Summarise(std::move(mallocs));
    state.counters[prefix + "_median"] = n.median;
    state.counters[prefix + "_max"] = n.max;
    state.counters[prefix + "_malloc_median"] = m.median;
    state.counters[prefix + "_malloc_max"] = m.max;
}

class Game {
public:
    bool Boot(std::string& error) {
        engine::Log::SetEchoToStderr(false);
        m_data = fs::temp_directory_path() / ("decant-alloc-bench-" + std::to_string(getpid()));
        fs::create_directories(m_data);
        engine::PlatformServices::Install(std::make_unique<engine::SdlPlatformServices>());
        engine::Paths::SetAssetFolder(BenchAssetFolder());
        engine::Paths::SetDataFolder(m_data);
        m_options.headless = true;
        m_backend = engine::SdlBackend::Create({.headless = true}, &error);
        if (!m_backend)
            return false;
        m_counting = std::make_unique<CountingBackend>(*m_backend);
        m_app = std::make_unique<engine::App>(*m_counting, engine::App::Config{});
        m_scenes = std::make_unique<decant::AppScenes>(*m_app, *m_backend, m_options, std::nullopt);
        m_scenes->Start();
        if (!FramesUntil(
                [] {
                    return decant::UIController::HasInstance() &&
                           decant::UIController::IsOpened(decant::UIPageId::Start);
                },
                10 * kFramesPerSecond)) {
            error = "the start page never opened";
            return false;
        }
        return true;
    }

    ~Game() {
        // The users of the backend go before the backend, and the data folder goes last, once
        // nothing built on it is left.
        m_scenes.reset();
        m_app.reset();
        m_counting.reset();
        m_backend.reset();
        // The error_code overload reports a failed removal here instead of throwing out of the
        // destructor.
        std::error_code ignored;
        fs::remove_all(m_data, ignored);
    }

    template <class Done>
    bool FramesUntil(Done done, int maxFrames) {
        // The condition is tested before each frame and once more after the last, so one that
        // already holds costs no frame and one met by the final frame still counts.
        for (int i = 0; i < maxFrames; ++i) {
            if (done())
                return true;
            m_app->Frame();
        }
        return done();
    }

    // Allocations of each of `frames` frames; `kind` names them for DECANT_ALLOC_TRACE.
    std::vector<alloc_counter::Counts> CountFrames(int frames, const char* kind = "") {
        const char* trace = std::getenv("DECANT_ALLOC_TRACE");
        const bool tracing = trace && *kind && std::string_view(trace) == kind;
        std::vector<alloc_counter::Counts> counts;
        counts.reserve(size_t(frames));
        for (int i = 0; i < frames; ++i) {
            alloc_counter::Scope scope;
            alloc_counter::SetTrace(tracing);
            m_app->Frame();
            alloc_counter::SetTrace(false);
            counts.push_back(scope.Count());
        }
        return counts;
    }

    // Frames presented per second over `seconds` of frames at the game's 60 a second.
    double PresentsPerSecond(int seconds) {
        int64_t before = m_counting->presents;
        for (int i = 0; i < seconds * kFramesPerSecond; ++i)
            m_app->Frame();
        // Divides by the nominal seconds, not by measured time: 150 presents in 300 frames over 5
        // seconds give 30.
        return double(m_counting->presents - before) / seconds;
    }

    bool Click(const std::string& path, std::string& error) {
        engine::ClickResult result = engine::ClickByPath(*engine::Canvas::main(), path);
        if (!result.ok)
            error = "cannot click " + path + ": " + result.error;
        return result.ok;
    }

    // Only passes the tap to the canvas input; the callers run the frames that follow. Without a
    // screen point nothing is tapped and false is returned.
    bool Tap(int bottle, bool marker, std::string& error) {
        auto point = decant::BottleScreenPoint(*engine::Canvas::main(), bottle, marker, &error);
        if (point)
            engine::Canvas::main()->input().Tap(*point);
        return point.has_value();
    }

    engine::App& app() { return *m_app; }

private:
    fs::path m_data;
    decant::CommandLine m_options;
    std::unique_ptr<engine::SdlBackend> m_backend;
    std::unique_ptr<CountingBackend> m_counting;
    std::unique_ptr<engine::App> m_app;
    std::unique_ptr<decant::AppScenes> m_scenes;
};

void BM_FrameAllocations(benchmark::State& state) {
    std::string error;
    auto game = std::make_unique<Game>();
    if (!game->Boot(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        // The start page once its opening animations are over; its ambient ones keep going.
        game->CountFrames(3 * kFramesPerSecond);
        Report(state, "start", game->CountFrames(5 * kFramesPerSecond, "start"));
        state.counters["start_presents_ps"] = game->PresentsPerSecond(5);

        if (!game->Click("Start/startBtn", error))
            break;
        bool onBoard = game->FramesUntil(
            [] {
                return decant::UIController::IsOpened(decant::UIPageId::Main) &&
                       decant::BottlesManager::CurrentLevel() && decant::BottlesManager::AtRest();
            },
            10 * kFramesPerSecond);
        if (!onBoard) {
            error = "the first level never came to rest on the board";
            break;
        }
        game->CountFrames(3 * kFramesPerSecond);
        Report(state, "main_still", game->CountFrames(5 * kFramesPerSecond, "still"));
        state.counters["main_presents_ps"] = game->PresentsPerSecond(5);

        // Every pour of the solution but the last, which ends the level.
        decant::Solution solution = decant::Solver(*decant::BottlesManager::CurrentLevel()).Solve();
        if (!solution.solved() || solution.moves.size() < 2) {
            error = "the first level has no solution of two moves or more";
            break;
        }
        std::vector<alloc_counter::Counts> firstFrames, steadyFrames;
        for (size_t m = 0; m + 1 < solution.moves.size(); ++m) {
            const decant::SolverMove& move = solution.moves[m];
            if (move.isTap) {
                if (!game->Tap(move.source, true, error))
                    break;
            } else {
                if (!game->Tap(move.source, false, error))
                    break;
                game->app().Frame();
                if (!game->Tap(move.target, false, error))
                    break;
            }
            firstFrames.push_back(game->CountFrames(1, "first").front());
            while (!decant::BottlesManager::AtRest() && steadyFrames.size() < 100'000)
                steadyFrames.push_back(game->CountFrames(1, "pour").front());
        }
        if (!error.empty())
            break;
        Report(state, "pour_first", firstFrames);
        Report(state, "pour_steady", steadyFrames);
        state.counters["pour_frames"] = double(steadyFrames.size());
    }
    if (!error.empty())
        state.SkipWithError(error.c_str());
}
BENCHMARK(BM_FrameAllocations)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
