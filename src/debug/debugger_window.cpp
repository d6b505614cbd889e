/*
 * Drives the debug overlay from the app loop. Install connects the events, the frame step and the
 * drawing pass; HandleEvent only notes the time-scale keys, and Update applies them at the next
 * frame step. OnGUI makes the ImGui overlay on its first pass and stamps each pass with a number,
 * which tells current widget rectangles from old ones. Log capture depends on m_allowDebugging
 * alone and frame counting on m_enabled alone, while input and drawing need both.
 */
#include "debug/debugger_window.h"

#include <SDL.h>

#include <algorithm>

#include "debug/debugger_labels.h"
#include "debug/imgui_overlay.h"
#include "engine/app.h"
#include "engine/assets.h"
#include "engine/log.h"
#include "engine/quality_settings.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/time.h"

namespace decant {

// m_enabled reads m_renderer, so m_renderer must stay declared before it. A backend with another
// kind of renderer gives null and disables the window, which is why OnGUI can use m_renderer
// without a test.
DebuggerWindow::DebuggerWindow(engine::SdlBackend& backend, bool enabled, bool allowDebugging)
    : m_backend(backend),
      m_renderer(dynamic_cast<engine::SdlRenderer*>(&backend.renderer())),
      m_enabled(enabled && m_renderer != nullptr),
      m_allowDebugging(allowDebugging) {
    // Captured whether or not the window shows: a tester who turns it on later still has the
    // lines that led there.
    if (m_allowDebugging) {
        m_logListener = engine::Log::AddListener(
            [this](const std::string& message, const std::string& stackTrace,
                   engine::LogType type) { m_log.LogHandler(message, stackTrace, type); });
    }
    // Only the window changes the quality level; without it the game keeps the full look.
    if (m_enabled)
        engine::QualitySettings::LoadLevels();
}

// The log listener and the event hook both capture this, so neither may outlive the window.
DebuggerWindow::~DebuggerWindow() {
    if (m_allowDebugging)
        engine::Log::RemoveListener(m_logListener);
    m_backend.SetEventHook({});
}

void DebuggerWindow::Install(engine::App& app) {
    m_backend.SetEventHook([this](const SDL_Event& event) { return HandleEvent(event); });
    // The app's hooks cannot be removed: once this window is gone they do nothing.
    std::weak_ptr<bool> alive = m_alive;
    // The liveness test comes first in each hook, because every member behind it is gone once the
    // window is destroyed.
    app.AddPreUpdateHook([this, alive] {
        if (alive.lock())
            Update();
    });
    app.AddOverlay(
        [this, alive](engine::IRenderer&) {
            if (alive.lock())
                OnGUI();
        },
        // Shown, it draws every frame (its own animations, the log, the frame rate).
        [this, alive] { return alive.lock() && m_enabled && m_allowDebugging; });
    app.AddRenderResetListener([this, alive] {
        if (alive.lock() && m_overlay)
            m_overlay->OnRenderReset();
    });
}

void DebuggerWindow::Update() {
    if (!m_enabled)
        return;
    m_frameRate.Frame(engine::Time::realtimeSinceStartup());
    // At most one key acts per frame, doubling before halving before reset. Doubling stops at
    // kMaxTimeScale, so a scale of 3 becomes 4, not 6; halving has no lower limit.
    const float scale = engine::Time::timeScale();
    if (m_keyDouble)
        engine::Time::SetTimeScale(std::min(scale * 2, kMaxTimeScale));
    else if (m_keyHalve)
        engine::Time::SetTimeScale(scale / 2);
    else if (m_keyReset)
        engine::Time::SetTimeScale(1);
    m_keyDouble = m_keyHalve = m_keyReset = false;
}

bool DebuggerWindow::HandleEvent(const SDL_Event& event) {
    if (!m_enabled || !m_allowDebugging)
        return false;
    if (event.type == SDL_KEYDOWN && !event.key.repeat) {
        switch (event.key.keysym.sym) {
            case SDLK_EQUALS:
            case SDLK_KP_EQUALS:
                m_keyDouble = true;
                break;
            case SDLK_MINUS:
            case SDLK_KP_MINUS:
                m_keyHalve = true;
                break;
            case SDLK_0:
            case SDLK_KP_0:
                m_keyReset = true;
                break;
            default:
                break;
        }
    }
    // The time-scale keys are not consumed by being noted above: the overlay alone decides what is
    // kept from the game. Before the first drawing pass there is no overlay, and the game gets
    // every event.
    return m_overlay && m_overlay->ProcessEvent(event);
}

void DebuggerWindow::OnGUI() {
    if (!m_enabled || !m_allowDebugging)
        return;
    if (!m_overlay) {
        m_overlay = std::make_unique<ImGuiOverlay>(m_backend.window(), m_renderer->native(),
                                                   debugger_labels::All());
    }
    m_overlay->AddCodepoints(m_log.TakeNewCodepoints());
    // On a display 1440 high this gives 0.7 * 1440 / 720 = 1.4, so a button 100 units wide covers
    // 140 pixels.
    const float scale = 0.7f * m_overlay->DisplayHeight() / NativeResolution.y;
    if (scale <= 0)
        return;  // minimised
    if (scale != m_guiScaleFactor)
        m_placeWindow = true;  // keeps its place in GUI units on a resized screen
    m_guiScaleFactor = scale;
    m_overlay->NewFrame(scale, engine::Time::unscaledDeltaTime());
    // Raised only once a frame has really begun, so a minimised pass leaves the rectangles of the
    // last drawn one valid.
    ++m_pass;
    DrawWindow();
    m_overlay->Render();
}

std::optional<engine::Rect> DebuggerWindow::WidgetRect(const std::string& label) const {
    auto found = m_widgetRects.find(label);
    if (found == m_widgetRects.end() || found->second.pass != m_pass)
        return std::nullopt;
    return found->second.rect;
}

// Reads the rectangle of ImGui's latest item, so it must directly follow the widget it records. If
// a label is drawn twice in a pass, the later rectangle wins.
void DebuggerWindow::Remember(const std::string& label) {
    const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
    DrawnWidget& widget = m_widgetRects[label];
    widget.rect = {min.x, min.y, max.x - min.x, max.y - min.y};
    widget.pass = m_pass;
}

bool DebuggerWindow::Button(const std::string& label, float width, float height) {
    const float s = m_guiScaleFactor;
    const bool pressed = ImGui::Button(label.c_str(), ImVec2(width * s, height * s));
    Remember(label);
    return pressed;
}

void DebuggerWindow::SetExpansion(bool expanded) {
    m_expansion = expanded;
    const engine::Vec2 size = expanded ? kExpandSize : kShrinkSize;
    m_windowRect.w = size.x;
    m_windowRect.h = size.y;
    m_placeWindow = true;  // kept on the screen at its new size
}

}  // namespace decant
