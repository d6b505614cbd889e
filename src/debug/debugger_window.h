#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "debug/console_log.h"
#include "debug/debug_types.h"
#include "debug/frame_rate_counter.h"
#include "debug/system_information.h"
#include "engine/math.h"

typedef union SDL_Event SDL_Event;

namespace engine {
class App;
class SdlBackend;
class SdlRenderer;
}  // namespace engine

namespace decant {

class ImGuiOverlay;

// The testers' overlay: the captured log, the frame rate, system, screen, quality and
// environment information and test buttons, drawn with Dear ImGui over the game. The log is
// captured from construction to destruction whether or not the window is enabled; a disabled
// window counts no frames, reads no keys and draws nothing (and makes no ImGui context at all).
//
//   DebuggerWindow debugger(backend, GameController::GameDefine().Debug);
//   debugger.Install(app);   // events, the frame step and the overlay pass of the app loop
class DebuggerWindow {
public:
    // Reference resolution of the GUI: sizes below are in units of a 720-high screen, drawn at
    // 0.7 x screen height / 720 pixels a unit.
    static constexpr engine::Vec2 NativeResolution{720, 720};
    static constexpr float kShrinkHeight = 60;
    static constexpr engine::Vec2 kShrinkSize{100, kShrinkHeight};
    static constexpr engine::Vec2 kExpandSize{360, 760};
    static constexpr float kMaxTimeScale = 4;

    DebuggerWindow(engine::SdlBackend& backend, bool enabled, bool allowDebugging = true);
    ~DebuggerWindow();
    DebuggerWindow(const DebuggerWindow&) = delete;
    DebuggerWindow& operator=(const DebuggerWindow&) = delete;

    // Hooks this window into the app loop: the backend's SDL events, a step every frame, the
    // drawing pass after the scene and the render-reset notice. At destruction the event hook is
    // removed; the app's hooks stay but do nothing.
    void Install(engine::App& app);

    // ----- the steps the app loop drives -----
    // Every frame: counts the frame and applies the time-scale key of this frame.
    void Update();
    // One SDL event; true when it is the window's (the pointer over it), not the game's.
    bool HandleEvent(const SDL_Event& event);
    // The drawing pass, into the backend's renderer.
    void OnGUI();

    // ----- state, for tests and the tabs -----
    bool enabled() const { return m_enabled; }
    ConsoleLog& log() { return m_log; }
    bool expansion() const { return m_expansion; }
    DebugType debugType() const { return m_debugType; }
    int fps() const { return m_frameRate.fps(); }
    // Window place and size in GUI units.
    engine::Rect windowRect() const { return m_windowRect; }
    // The uniform GUI scale of the last drawing pass (-1 before the first).
    float guiScaleFactor() const { return m_guiScaleFactor; }
    // What the memory buttons last freed, for the Memory tab ("" before a press).
    const std::string& memoryReport() const { return m_memoryReport; }
    const ImGuiOverlay* overlay() const { return m_overlay.get(); }
    // The screen rectangle (pixels) of the widget with this label in the last drawing pass, so
    // tests press buttons by their label through real pointer events.
    std::optional<engine::Rect> WidgetRect(const std::string& label) const;

private:
    void DrawWindow();
    void DrawFrameRateButton(float width);
    void DrawTabButtons();
    void DrawInstruct();
    void DrawConsole();
    void DrawMemory();
    void DrawSystem();
    void DrawScreen();
    void DrawQuality();
    void DrawEnvironment();
    void SetExpansion(bool expanded);
    bool Button(const std::string& label, float width, float height);
    void Remember(const std::string& label);

    engine::SdlBackend& m_backend;
    engine::SdlRenderer* m_renderer;
    bool m_enabled;
    bool m_allowDebugging;
    int m_logListener = 0;
    ConsoleLog m_log;
    FrameRateCounter m_frameRate;
    DebugType m_debugType = DebugType::Console;
    bool m_expansion = false;
    engine::Rect m_windowRect{100, 10, kShrinkSize.x, kShrinkSize.y};
    bool m_placeWindow = true;  // the next pass puts the window at m_windowRect
    // Keys pressed since the last frame step, in their order of precedence.
    bool m_keyDouble = false, m_keyHalve = false, m_keyReset = false;
    std::unique_ptr<ImGuiOverlay> m_overlay;
    std::optional<SystemInformation> m_system;
    std::string m_memoryReport;
    // Kept across passes and stamped with the pass that drew them, so an idle pass allocates
    // nothing.
    struct DrawnWidget {
        engine::Rect rect;
        uint64_t pass = 0;
    };
    std::map<std::string, DrawnWidget, std::less<>> m_widgetRects;
    uint64_t m_pass = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);

    float m_guiScaleFactor = -1;
};

}  // namespace decant
