#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/backend.h"
#include "engine/color.h"

namespace engine {

class Camera;

// The frame loop. One frame: platform events -> pre-update hooks (host messages) -> input ->
// node updates -> tweens -> end-of-frame tasks -> drawing -> pacing. Pause and quit notices reach
// their listeners before the process may die.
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

    static App* current() { return s_current; }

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
    // Drawn after the scene trees (the debug console).
    void AddOverlay(std::function<void(IRenderer&)> draw) { m_overlays.push_back(std::move(draw)); }
    // Rebuild callbacks for generated textures after the device lost them.
    void AddRenderResetListener(std::function<void()> listener) {
        m_renderReset.push_back(std::move(listener));
    }

    // Back key pressed this frame (cleared when the next frame starts).
    bool backPressed() const { return m_backPressed; }
    bool paused() const { return m_paused; }

    // The platform may report the end from another thread (Android). Runs the quit listeners once,
    // serialised with the frame loop.
    void NotifyQuitFromAnyThread();

    // Draws the scene trees into the backend's renderer (used by Frame and the frame benchmark).
    void Draw();

private:
    void HandleEvent(const PlatformEvent& event);
    void SetPaused(bool paused);
    void RunQuitListeners();
    void SaveScreenshotOnce();

    IPlatformBackend& m_backend;
    Config m_config;
    std::vector<PauseListener> m_pauseListeners;
    std::vector<QuitListener> m_quitListeners;
    std::vector<std::function<void()>> m_preUpdate;
    std::vector<std::function<void()>> m_back;
    std::vector<std::function<void(IRenderer&)>> m_overlays;
    std::vector<std::function<void()>> m_renderReset;
    PointerHandler m_pointer;
    std::recursive_mutex m_frameMutex;
    bool m_quitListenersRan = false;
    bool m_screenshotSaved = false;
    bool m_quitting = false;
    bool m_paused = false;
    bool m_backPressed = false;
    bool m_resumeWithoutJump = false;
    int m_exitCode = 0;
    int m_frames = 0;
    double m_lastFrameStart = -1;

    static inline App* s_current = nullptr;
};

}  // namespace engine
