#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/backend.h"
#include "engine/color.h"
#include "engine/engine_state.h"
#include "engine/frame_recorder.h"

namespace engine {

class Camera;

// The frame loop. One frame: platform events -> pre-update hooks (host messages) -> input ->
// node updates -> tweens -> end-of-frame tasks -> drawing -> pacing. Pause and quit notices reach
// their listeners before the process may die.
//
// Drawing is recorded first and reaches the screen only when it differs from what the screen
// shows, so a still picture is presented once. In a window the loop then sleeps in the platform's
// event wait until an event, the next ambient tick or the end of a tween's delay; while anything
// moves it runs at the target frame rate.
class App {
public:
    struct Config {
        int maxFrames = -1;  // leave through the quit path after this many frames; -1: never
        std::filesystem::path screenshot;  // written from the last drawn frame on the way out
        int targetFrameRate = 60;
        Color clearColor = Color::Hex("#1B2033");
    };

    App(IPlatformBackend& backend, Config config);
    ~App();

    // The app loop of the current engine state, if it runs one.
    static App* current();

    // Runs frames until quit. Returns the process exit code (0, or what Exit() set).
    int Run();
    // One whole frame; false once the app is leaving.
    bool Frame();

    // Leaves after this frame through the quit path.
    void Quit(int exitCode = 0);
    // An output the run was asked for (a screenshot, a state dump) could not be written: the run
    // ends with kOutputFailedExitCode unless it already ends with another failure. The caller
    // logs the reason.
    static constexpr int kOutputFailedExitCode = 2;
    void FailOutput();
    bool quitting() const { return m_quitting; }
    int frameRate() const { return m_config.targetFrameRate; }
    void SetTargetFrameRate(int fps) { m_config.targetFrameRate = fps > 0 ? fps : 60; }
    IPlatformBackend& backend() { return m_backend; }

    // ----- listeners -----
    using PauseListener = std::function<void(bool paused)>;
    using QuitListener = std::function<void()>;
    using PointerHandler = std::function<void(const PlatformEvent&)>;
    void AddPauseListener(PauseListener listener) {
        m_pauseListeners.push_back(std::move(listener));
    }
    void AddQuitListener(QuitListener listener) { m_quitListeners.push_back(std::move(listener)); }
    // Runs every frame after events, before input (the host's queued messages).
    void AddPreUpdateHook(std::function<void()> hook) { m_preUpdate.push_back(std::move(hook)); }
    void SetPointerHandler(PointerHandler handler) { m_pointer = std::move(handler); }
    void AddBackListener(std::function<void()> listener) { m_back.push_back(std::move(listener)); }
    // Keys and gamepad buttons (PlatformEvent::Kind::Command), while not paused.
    using CommandHandler = std::function<void(const PlatformEvent&)>;
    void SetCommandHandler(CommandHandler handler) { m_command = std::move(handler); }
    // Sees the platform's back key first; returning true means it was used (a page closed) and
    // the back key's listeners never hear of it.
    void SetBackFilter(std::function<bool()> filter) { m_backFilter = std::move(filter); }
    // The back key as if pressed this frame (a replayed run's).
    void PressBack();
    // Sees each frame's step before it is taken and may replace it: a recording keeps it, a
    // replay gives the recorded one back. Null: the step as measured.
    using StepHook = std::function<double(double seconds)>;
    void SetStepHook(StepHook hook) { m_stepHook = std::move(hook); }
    // Drawn after the scene trees (the debug console), straight into the backend's renderer. While
    // `active` holds, every frame is drawn and presented (what the overlay draws is not recorded).
    void AddOverlay(std::function<void(IRenderer&)> draw, std::function<bool()> active) {
        m_overlays.push_back({std::move(draw), std::move(active)});
    }
    // Rebuild callbacks for generated textures after the device lost them.
    void AddRenderResetListener(std::function<void()> listener) {
        m_renderReset.push_back(std::move(listener));
    }

    // Back key pressed this frame (cleared when the next frame starts).
    bool backPressed() const { return m_backPressed; }
    bool paused() const { return m_paused; }
    // Pauses or resumes now, as the platform's pause and resume events do. For a notice that
    // cannot wait for the next frame's events: a browser page that is being hidden runs no
    // further frames, so its handler pauses (and saves) from here.
    void SetPaused(bool paused);

    // The platform may report the end from another thread (Android). Runs the quit listeners once,
    // serialised with the frame loop.
    void NotifyQuitFromAnyThread();

    // Draws the scene trees into the backend's renderer (used by Frame and the frame benchmark).
    void Draw();
    // What the last frames drew, and how the last one reached the screen (its damage).
    const FrameRecorder& recorder() const { return m_recorder; }

    // What the loop has done since start-up: frames stepped and frames that reached the screen.
    struct Stats {
        int64_t frames = 0;
        int64_t presents = 0;
        double seconds = 0;  // real time from the first frame to the last
        // Presents per second over the last kRecentSeconds (the whole run when shorter): what a
        // screen left alone costs, without the start-up's animations.
        double recentPresentsPerSecond = 0;
    };
    static constexpr int kRecentSeconds = 10;
    Stats stats() const;
    // "frames: F, presents: P in S s (R presents per second; Q in the last 10 s)"
    std::string StatsLine() const;

private:
    void HandleEvent(const PlatformEvent& event);
    void RunQuitListeners();
    void SaveScreenshotOnce();
    // Records the trees; true when the picture differs from the one on screen (and was drawn).
    bool DrawIfChanged(bool force);
    void DrawTrees(IRenderer& renderer);
    bool OverlayActive() const;
    // After a frame that changed nothing: seconds the loop may wait for events before the next
    // frame; 0 keeps the frame rate.
    double IdleWait() const;
    // However still the screen, the loop looks again this often: node updates may keep timers,
    // and a frame's game time is capped (Time::kMaxDelta), so a longer wait would slow the game.
    static constexpr double kMaxIdleWait = 0.1;

    IPlatformBackend& m_backend;
    Config m_config;
    std::vector<PauseListener> m_pauseListeners;
    std::vector<QuitListener> m_quitListeners;
    std::vector<std::function<void()>> m_preUpdate;
    std::vector<std::function<void()>> m_back;
    struct Overlay {
        std::function<void(IRenderer&)> draw;
        std::function<bool()> active;
    };
    std::vector<Overlay> m_overlays;
    std::vector<std::function<void()>> m_renderReset;
    PointerHandler m_pointer;
    CommandHandler m_command;
    std::function<bool()> m_backFilter;
    std::recursive_mutex m_frameMutex;
    bool m_quitListenersRan = false;
    bool m_screenshotSaved = false;
    bool m_quitting = false;
    bool m_paused = false;
    bool m_backPressed = false;
    StepHook m_stepHook;
    bool m_resumeWithoutJump = false;
    bool m_redrawNeeded = true;  // the screen lost or never had the recorded picture
    int m_exitCode = 0;
    int m_frames = 0;
    double m_lastFrameStart = -1;
    double m_nextFrameAt = -1;  // in a window: when the next frame is due
    FrameRecorder m_recorder;
    Stats m_stats;
    double m_firstFrameStart = -1;
    // (time, presents) about once a second, the oldest first, for the recent rate.
    struct StatsSample {
        double time = 0;
        int64_t presents = 0;
    };
    std::array<StatsSample, kRecentSeconds + 2> m_samples{};
    int m_sampleCount = 0;
    void SampleStats(double now);
    EngineState& m_engine;  // the state this loop runs
};

}  // namespace engine
