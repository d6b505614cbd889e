#include "engine/app.h"

#include "engine/camera.h"
#include "engine/clock.h"
#include "engine/frame.h"
#include "engine/log.h"
#include "engine/scene.h"

namespace engine {

App::App(IPlatformBackend& backend, Config config)
    : m_backend(backend), m_config(std::move(config)) {
    s_current = this;
    // Headless frames are 1/60 s apart however fast they run, in real time too.
    if (m_backend.headless() && !Clock::steppedMonotonic())
        Clock::UseSteppedMonotonic(Clock::MonotonicSeconds());
}

App::~App() {
    if (s_current == this)
        s_current = nullptr;
}

void App::Quit(int exitCode) {
    if (!m_quitting)
        m_exitCode = exitCode;
    m_quitting = true;
}

void App::FailOutput() {
    if (m_exitCode == 0)
        m_exitCode = kOutputFailedExitCode;
}

void App::HandleEvent(const PlatformEvent& event) {
    switch (event.kind) {
        case PlatformEvent::Kind::PointerDown:
        case PlatformEvent::Kind::PointerMove:
        case PlatformEvent::Kind::PointerUp:
            if (!m_paused && m_pointer)
                m_pointer(event);
            break;
        case PlatformEvent::Kind::Back:
            m_backPressed = true;
            for (auto& listener : m_back)
                listener();
            break;
        case PlatformEvent::Kind::Pause:
            SetPaused(true);
            break;
        case PlatformEvent::Kind::Resume:
            SetPaused(false);
            break;
        case PlatformEvent::Kind::Quit:
            Quit();
            break;
        case PlatformEvent::Kind::Resized:
            if (Camera* camera = Camera::main())
                camera->SetScreenSize(event.size);
            break;
        case PlatformEvent::Kind::RenderReset:
            for (auto& listener : m_renderReset)
                listener();
            break;
    }
}

void App::SetPaused(bool paused) {
    if (m_paused == paused)
        return;
    m_paused = paused;
    if (!paused)
        m_resumeWithoutJump = true;
    for (auto& listener : m_pauseListeners)
        listener(paused);
}

void App::RunQuitListeners() {
    std::lock_guard lock(m_frameMutex);
    if (m_quitListenersRan)
        return;
    m_quitListenersRan = true;
    for (auto& listener : m_quitListeners)
        listener();
}

void App::NotifyQuitFromAnyThread() {
    RunQuitListeners();
    std::lock_guard lock(m_frameMutex);
    m_quitting = true;
}

bool App::Frame() {
    std::lock_guard lock(m_frameMutex);
    if (m_quitting)
        return false;
    m_backPressed = false;

    PlatformEvent event;
    // In the background the game does not step; it only wakes for events.
    if (m_paused && m_backend.WaitEvent(event, 0.25))
        HandleEvent(event);
    while (m_backend.PollEvent(event))
        HandleEvent(event);
    if (m_paused || m_quitting)
        return !m_quitting;

    double now = m_backend.Now();
    double delta = 1.0 / 60.0;
    if (!m_backend.headless()) {
        // The first frame after a resume counts as one ordinary frame, not the time spent away.
        delta = (m_lastFrameStart < 0 || m_resumeWithoutJump) ? 1.0 / m_config.targetFrameRate
                                                              : now - m_lastFrameStart;
    }
    m_resumeWithoutJump = false;
    m_lastFrameStart = now;

    for (auto& hook : m_preUpdate)
        hook();
    if (m_backend.headless()) {
        StepFixedFrame(delta);
    } else {
        StepFrameLogic(delta);
    }
    Draw();
    ++m_frames;
    if (m_config.maxFrames >= 0 && m_frames >= m_config.maxFrames)
        Quit();
    // Read back before presenting: a window's back buffer is undefined after the swap.
    if (m_quitting)
        SaveScreenshotOnce();
    m_backend.Present();
    if (!m_backend.headless()) {
        double frameEnd = now + 1.0 / m_config.targetFrameRate;
        double left = frameEnd - m_backend.Now();
        if (left > 0)
            m_backend.Sleep(left);
    }
    return !m_quitting;
}

void App::Draw() {
    IRenderer& renderer = m_backend.renderer();
    renderer.Clear(m_config.clearColor);
    Vec2 size = renderer.OutputSize();
    if (Camera* camera = Camera::main()) {
        camera->SetScreenSize(size);
        DrawContext world{renderer, camera->WorldToDrawMatrix()};
        Scene::World().DrawTree(world);
    }
    DrawContext screen{renderer, Affine2{}};
    Scene::Canvas().DrawTree(screen);
    Scene::Persistent().DrawTree(screen);
    for (auto& overlay : m_overlays)
        overlay(renderer);
}

void App::SaveScreenshotOnce() {
    if (m_config.screenshot.empty() || m_screenshotSaved)
        return;
    m_screenshotSaved = true;
    std::string error = "no reason given";
    if (!m_backend.SaveScreenshot(m_config.screenshot, &error)) {
        Log::Error("screenshot " + m_config.screenshot.string() + " not written: " + error);
        FailOutput();
    }
}

int App::Run() {
    while (Frame()) {
    }
    if (!m_config.screenshot.empty() && !m_screenshotSaved) {
        Draw();
        SaveScreenshotOnce();
    }
    RunQuitListeners();
    return m_exitCode;
}

}  // namespace engine
