#include "engine/app.h"

#include <algorithm>
#include <cstdio>

#include "engine/ambient.h"
#include "engine/camera.h"
#include "engine/clock.h"
#include "engine/frame.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/tween_manager.h"

namespace engine {

App::App(IPlatformBackend& backend, Config config)
    : m_backend(backend), m_config(std::move(config)), m_engine(EngineState::Get()) {
    m_engine.app = this;
    // Headless frames are 1/60 s apart however fast they run, in real time too.
    if (m_backend.headless() && !Clock::steppedMonotonic())
        Clock::UseSteppedMonotonic(Clock::MonotonicSeconds());
    // Stepped runs draw every frame as it always looked; a window saves its ambient frames.
    Ambient::SetRate(m_backend.headless() ? 0 : Ambient::kWindowRate);
}

App* App::current() {
    EngineState* engine = EngineState::Current();
    return engine ? engine->app : nullptr;
}

App::~App() {
    if (m_engine.app == this) {
        m_engine.app = nullptr;
        EngineState::Scope scope(m_engine);
        Ambient::SetRate(0);
    }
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
        case PlatformEvent::Kind::Scroll:
            if (!m_paused && m_pointer)
                m_pointer(event);
            break;
        case PlatformEvent::Kind::Back:
            if (!m_paused && m_backFilter && m_backFilter())
                break;
            PressBack();
            break;
        case PlatformEvent::Kind::Command:
            if (!m_paused && m_command)
                m_command(event);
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
            m_redrawNeeded = true;
            break;
        case PlatformEvent::Kind::Exposed:
            m_redrawNeeded = true;
            break;
        case PlatformEvent::Kind::RenderReset:
            for (auto& listener : m_renderReset)
                listener();
            m_redrawNeeded = true;
            break;
    }
}

void App::PressBack() {
    m_backPressed = true;
    for (auto& listener : m_back)
        listener();
}

void App::SetPaused(bool paused) {
    if (m_paused == paused)
        return;
    m_paused = paused;
    if (!paused) {
        m_resumeWithoutJump = true;
        m_redrawNeeded = true;
    }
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
    // In the background the game does not step; it only wakes for events. On a still screen it
    // waits for an event or for the moment something is due to move.
    if (m_paused) {
        if (m_backend.WaitEvent(event, 0.25))
            HandleEvent(event);
    } else if (m_nextFrameAt >= 0) {
        const double wait = m_nextFrameAt - m_backend.Now();
        if (wait > 0 && m_backend.WaitEvent(event, wait))
            HandleEvent(event);
        m_nextFrameAt = -1;
    }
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
    if (m_firstFrameStart < 0)
        m_firstFrameStart = now;

    for (auto& hook : m_preUpdate)
        hook();
    if (m_stepHook)
        delta = m_stepHook(delta);
    if (m_backend.headless()) {
        StepFixedFrame(delta);
    } else {
        StepFrameLogic(delta);
    }
    ++m_frames;
    ++m_stats.frames;
    if (m_config.maxFrames >= 0 && m_frames >= m_config.maxFrames)
        Quit();
    // The screenshot is read from the back buffer, which a window does not keep after a present.
    const bool screenshotNow = m_quitting && !m_config.screenshot.empty() && !m_screenshotSaved;
    const bool presented = DrawIfChanged(screenshotNow);
    // Read back before presenting: a window's back buffer is undefined after the swap.
    if (m_quitting)
        SaveScreenshotOnce();
    if (presented) {
        m_backend.Present();
        ++m_stats.presents;
    }
    SampleStats(m_backend.Now());
    if (!m_backend.headless()) {
        const double frame = 1.0 / m_config.targetFrameRate;
        const double idle = presented ? 0 : IdleWait();
        if (idle > 0) {
            m_nextFrameAt = m_backend.Now() + idle;
        } else {
            double left = now + frame - m_backend.Now();
            if (left > 0)
                m_backend.Sleep(left);
        }
    }
    return !m_quitting;
}

bool App::OverlayActive() const {
    for (const Overlay& overlay : m_overlays) {
        if (overlay.active && overlay.active())
            return true;
    }
    return false;
}

double App::IdleWait() const {
    if (OverlayActive())
        return 0;
    // A tween about to play, or playing without changing the picture yet (an ease that starts
    // slowly), keeps the frame rate; ambient motion and timers kept by nodes' updates are seen at
    // the next ambient tick.
    double wait = std::min(TweenManager::SecondsUntilNextChange(), Ambient::SecondsToNextTick());
    return std::min(wait, kMaxIdleWait);
}

bool App::DrawIfChanged(bool force) {
    IRenderer& target = m_backend.renderer();
    m_recorder.Begin(target);
    DrawTrees(m_recorder);
    const bool overlays = OverlayActive();
    if (!force && !overlays && !m_redrawNeeded && m_recorder.SameAsLastReplayed())
        return false;
    m_recorder.Replay();
    m_redrawNeeded = false;
    if (!m_overlays.empty())
        target.Flush();  // overlays draw past the renderer
    for (auto& overlay : m_overlays)
        overlay.draw(target);
    // What an overlay drew is not in the record: the frame after it must be drawn whatever.
    if (overlays)
        m_recorder.Invalidate();
    return true;
}

void App::Draw() {
    IRenderer& renderer = m_backend.renderer();
    DrawTrees(renderer);
    if (!m_overlays.empty())
        renderer.Flush();
    for (auto& overlay : m_overlays)
        overlay.draw(renderer);
    m_recorder.Invalidate();
}

void App::DrawTrees(IRenderer& renderer) {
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
}

void App::SampleStats(double now) {
    m_stats.seconds = now - m_firstFrameStart;
    if (m_sampleCount == 0 || now - m_samples[size_t(m_sampleCount - 1)].time >= 1) {
        if (m_sampleCount == int(m_samples.size())) {
            std::move(m_samples.begin() + 1, m_samples.end(), m_samples.begin());
            --m_sampleCount;
        }
        m_samples[size_t(m_sampleCount++)] = {now, m_stats.presents};
    }
    // The newest sample at least kRecentSeconds old, else the oldest.
    const StatsSample* from = &m_samples[0];
    for (int i = 0; i < m_sampleCount; ++i) {
        if (now - m_samples[size_t(i)].time >= kRecentSeconds)
            from = &m_samples[size_t(i)];
    }
    const double span = now - from->time;
    m_stats.recentPresentsPerSecond =
        span > 0 ? double(m_stats.presents - from->presents) / span : 0;
}

App::Stats App::stats() const {
    return m_stats;
}

std::string App::StatsLine() const {
    char line[160];
    const double rate = m_stats.seconds > 0 ? double(m_stats.presents) / m_stats.seconds : 0;
    std::snprintf(line, sizeof line,
                  "frames: %lld, presents: %lld in %.1f s (%.1f presents per second; %.1f in the "
                  "last %d s)",
                  static_cast<long long>(m_stats.frames), static_cast<long long>(m_stats.presents),
                  m_stats.seconds, rate, m_stats.recentPresentsPerSecond, kRecentSeconds);
    return line;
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
