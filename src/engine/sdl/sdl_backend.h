#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/backend.h"
#include "engine/sdl/renderer_choice.h"

namespace engine {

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

    Options m_options;
    RendererChoice m_choice;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_sdlRenderer = nullptr;
    std::unique_ptr<SdlRenderer> m_renderer;
    EventHook m_eventHook;
    bool m_sdlStarted = false;
    bool m_watching = false;
};

}  // namespace engine
