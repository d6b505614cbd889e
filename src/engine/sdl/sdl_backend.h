#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/backend.h"
#include "engine/sdl/renderer_choice.h"
#include "engine/sdl/window_state.h"

namespace engine {

class GameControllers;
class SdlRenderer;

// The platform backend over SDL2: a resizable portrait window with its renderer, or, headless,
// an off-screen software renderer with no window. Translates SDL's events, including the
// lifecycle ones, into PlatformEvents.
class SdlBackend : public IPlatformBackend {
public:
    struct Options {
        bool headless = false;
        int width = 540;
        int height = 960;
        std::string title = "Decant";
        // The window's renderer: "" or "auto", "software", "accelerated" or an SDL render
        // driver name (see renderer_choice.h).
        std::string renderer = {};
        // Where and how the window opens (a saved state, fitted to the displays there are
        // now); none: `width` x `height`, centred.
        std::optional<WindowState> window = {};
        // Gamepads through SDL's game controller API (a window's runs; scripted headless runs
        // keep to their script).
        bool gamepads = false;
    };

    // Null with a one-line reason when SDL, the window or the fonts cannot be set up.
    static std::unique_ptr<SdlBackend> Create(const Options& options, std::string* error);
    ~SdlBackend() override;

    bool PollEvent(PlatformEvent& event) override;
    bool WaitEvent(PlatformEvent& event, double seconds) override;
    IRenderer& renderer() override;
    void Present() override;
    bool SaveScreenshot(const std::filesystem::path& path, std::string* error) override;
    double Now() override;
    void Sleep(double seconds) override;
    bool headless() const override { return m_options.headless; }

    SDL_Window* window() const { return m_window; }
    SDL_Renderer* sdlRenderer() const { return m_sdlRenderer; }
    // The window as it is now, for the next start; nullopt headless.
    std::optional<WindowState> windowState() const;
    // F11 and Alt+Enter: the desktop-sized full screen and back to the window it was.
    void ToggleFullscreen();
    // Sets the window's icon from straight RGBA8 pixels.
    void SetWindowIcon(int width, int height, const uint32_t* rgba);

    // Sees every SDL event before it is translated (an overlay with its own input, such as the
    // debug console); returning true keeps the event from the game. One hook; an empty function
    // removes it.
    using EventHook = std::function<bool(const SDL_Event&)>;
    void SetEventHook(EventHook hook) { m_eventHook = std::move(hook); }

private:
    explicit SdlBackend(const Options& options);
    bool Init(std::string* error);
    // The window's SDL renderer as Options::renderer asks; null with SDL's error when none.
    SDL_Renderer* CreateWindowRenderer();
    // False for SDL events the game does not care about.
    bool Translate(const SDL_Event& sdl, PlatformEvent& event);
    // The hook's verdict, then Translate.
    bool Deliver(const SDL_Event& sdl, PlatformEvent& event);
    static int LifecycleWatch(void* userdata, SDL_Event* event);
    // Keeps the window's place and size while it is neither full screen nor maximised.
    void TrackWindowedPlace();

    Options m_options;
    RendererChoice m_choice;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_sdlRenderer = nullptr;
    std::unique_ptr<SdlRenderer> m_renderer;
    EventHook m_eventHook;
    std::unique_ptr<GameControllers> m_gamepads;
    WindowState m_windowed;  // the last place and size as an ordinary window
    bool m_sdlStarted = false;
    bool m_watching = false;
};

}  // namespace engine
