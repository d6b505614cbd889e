#include "engine/sdl/sdl_backend.h"

#include <SDL_ttf.h>

#include <cmath>

#include "engine/app.h"
#include "engine/log.h"
#include "engine/sdl/game_controllers.h"
#include "engine/sdl/key_commands.h"
#include "engine/sdl/renderer_choice.h"
#include "engine/sdl/sdl_renderer.h"

namespace engine {

SdlBackend::SdlBackend(const Options& options) : m_options(options) {}

// The object exists before Init runs, so a failure half way is cleaned up by the destructor when
// backend goes out of scope. That works because each pointer or flag is set only once its own step
// has succeeded.
std::unique_ptr<SdlBackend> SdlBackend::Create(const Options& options, std::string* error) {
    std::unique_ptr<SdlBackend> backend(new SdlBackend(options));
    if (!backend->Init(error))
        return nullptr;
    return backend;
}

bool SdlBackend::Init(std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error)
            *error = what;
        return false;
    };
    // Headless runs draw off screen and never need a display.
    if (m_options.headless)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // Windows would otherwise stretch a small picture over a high-density screen; with this the
    // drawable has the screen's own pixels, as on the other systems.
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    // The software renderer draws into the window's surface; by default SDL would put that on
    // screen through a GL texture, which without a GPU costs more than the drawing. The
    // environment may still ask for it.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    Uint32 systems = SDL_INIT_EVENTS | (m_options.headless ? 0 : SDL_INIT_VIDEO) |
                     (m_options.gamepads ? SDL_INIT_GAMECONTROLLER : 0);
    if (SDL_Init(systems) != 0)
        return fail(std::string("cannot start SDL: ") + SDL_GetError());
    m_sdlStarted = true;
    if (m_options.gamepads)
        m_gamepads = std::make_unique<GameControllers>();
    if (TTF_Init() != 0)
        return fail(std::string("cannot start SDL_ttf: ") + TTF_GetError());

    if (m_options.headless) {
        std::string why;
        m_renderer = SdlRenderer::CreateOffscreen(m_options.width, m_options.height, &why);
        if (!m_renderer)
            return fail("cannot create the off-screen renderer: " + why);
    } else {
        // Before the window: its surface is made with the renderer, as this hint says.
        const char* sdlDriver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
        m_choice = ChooseRenderer(m_options.renderer, GpuPresent(), sdlDriver ? sdlDriver : "");
        if (m_choice.software) {
            // The software renderer's frames straight to the display (X11 shared memory), not
            // through a texture of a GL renderer, which would cost the GL start it avoids.
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        }
        WindowState place;
        place.width = m_options.width;
        place.height = m_options.height;
        if (m_options.window) {
            std::vector<Rect> displays;
            for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
                SDL_Rect r;
                if (SDL_GetDisplayUsableBounds(i, &r) == 0)
                    displays.push_back({float(r.x), float(r.y), float(r.w), float(r.h)});
            }
            place = FitToDisplays(*m_options.window, displays);
        }
        const int x = place.position ? int(place.position->x) : SDL_WINDOWPOS_CENTERED;
        const int y = place.position ? int(place.position->y) : SDL_WINDOWPOS_CENTERED;
        // High-density screens get a drawable larger than the window: the renderer's output
        // size is what is drawn, so the picture stays sharp there.
        m_window = SDL_CreateWindow(m_options.title.c_str(), x, y, place.width, place.height,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                        (place.maximized ? SDL_WINDOW_MAXIMIZED : 0));
        if (!m_window)
            return fail(std::string("cannot open the window: ") + SDL_GetError());
        SDL_SetWindowMinimumSize(m_window, WindowState::kMinWidth, WindowState::kMinHeight);
        m_windowed = place;
        if (!place.maximized)
            TrackWindowedPlace();
        m_sdlRenderer = CreateWindowRenderer();
        if (!m_sdlRenderer)
            return fail(std::string("cannot create a renderer: ") + SDL_GetError());
        m_renderer = std::make_unique<SdlRenderer>(m_sdlRenderer);
        // Full screen once the window has its own place, so leaving it goes back there.
        if (place.fullscreen)
            ToggleFullscreen();
    }
    std::string fontError;
    if (!m_renderer->LoadFonts(&fontError))
        return fail(fontError);

    // Android may deliver the end of the app from its own thread; it must reach the quit
    // listeners even if the main loop never polls again.
    SDL_AddEventWatch(&SdlBackend::LifecycleWatch, this);
    m_watching = true;
    return true;
}

// Tries an accelerated renderer first unless software was chosen, then falls back to software. A
// named driver that exists but fails to start leads straight to software, not to another GPU
// driver.
SDL_Renderer* SdlBackend::CreateWindowRenderer() {
    SDL_Renderer* renderer = nullptr;
    if (!m_choice.software) {
        // -1 lets SDL pick the driver. The scan replaces it only when a name was asked for and
        // matches: if the wanted driver is listed second, index becomes 1.
        int index = -1;
        for (int i = 0; i < SDL_GetNumRenderDrivers() && !m_choice.driver.empty(); ++i) {
            SDL_RendererInfo info;
            if (SDL_GetRenderDriverInfo(i, &info) == 0 && m_choice.driver == info.name)
                index = i;
        }
        if (!m_choice.driver.empty() && index < 0) {
            Log::Warning("Renderer \"" + m_choice.driver +
                         "\" is not among SDL's here; using SDL's choice");
        }
        renderer = SDL_CreateRenderer(m_window, index,
                                      SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer)
            Log::Warning(std::string("No accelerated renderer (") + SDL_GetError() +
                         "); drawing in software");
    }
    // Reached by choice or after a failed accelerated attempt. No vsync is requested here, so
    // Present is not expected to pace the loop.
    if (!renderer)
        renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
    // Logs the driver SDL really gave, which can differ from the one asked for.
    SDL_RendererInfo info;
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0)
        Log::Info(std::string("Renderer: ") + info.name);
    return renderer;
}

SdlBackend::~SdlBackend() {
    if (m_watching)
        SDL_DelEventWatch(&SdlBackend::LifecycleWatch, this);
    m_gamepads.reset();
    m_renderer.reset();
    if (m_sdlRenderer)
        SDL_DestroyRenderer(m_sdlRenderer);
    if (m_window)
        SDL_DestroyWindow(m_window);
    if (TTF_WasInit())
        TTF_Quit();
    if (m_sdlStarted)
        SDL_Quit();
}

// SDL calls a watch as the event is added, on the thread that adds it, so nothing here may assume
// the main thread. The event still enters the queue, and Translate makes a Quit of it if the loop
// polls again.
int SdlBackend::LifecycleWatch(void*, SDL_Event* event) {
    if (event->type == SDL_APP_TERMINATING) {
        if (App* app = App::current())
            app->NotifyQuitFromAnyThread();
    }
    // SDL ignores what a watch returns; only event filters can drop events.
    return 0;
}

bool SdlBackend::Translate(const SDL_Event& sdl, PlatformEvent& event) {
    using Kind = PlatformEvent::Kind;
    auto pointer = [&](Kind kind, int x, int y) {
        // Window coordinates to output pixels (they differ on high-density screens).
        Vec2 scale{1, 1};
        if (m_window && m_sdlRenderer) {
            int ww, wh, ow, oh;
            SDL_GetWindowSize(m_window, &ww, &wh);
            SDL_GetRendererOutputSize(m_sdlRenderer, &ow, &oh);
            if (ww > 0 && wh > 0)
                scale = {float(ow) / ww, float(oh) / wh};
        }
        event = {kind, {x * scale.x, y * scale.y}, {}};
        return true;
    };
    switch (sdl.type) {
        case SDL_MOUSEBUTTONDOWN:
            return sdl.button.button == SDL_BUTTON_LEFT &&
                   pointer(Kind::PointerDown, sdl.button.x, sdl.button.y);
        case SDL_MOUSEBUTTONUP:
            return sdl.button.button == SDL_BUTTON_LEFT &&
                   pointer(Kind::PointerUp, sdl.button.x, sdl.button.y);
        case SDL_MOUSEMOTION:
            return pointer(Kind::PointerMove, sdl.motion.x, sdl.motion.y);
        case SDL_MOUSEWHEEL: {
            if (!pointer(Kind::Scroll, sdl.wheel.mouseX, sdl.wheel.mouseY))
                return false;
            // "Natural" scrolling reports flipped values; the list moves the way the fingers do.
            const float flip = sdl.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            event.size = {sdl.wheel.preciseX * flip, sdl.wheel.preciseY * flip};
            return true;
        }
        case SDL_KEYDOWN: {
            // A held arrow keeps moving the focus; other keys act once per press.
            const SDL_Keycode sym = sdl.key.keysym.sym;
            const bool arrow =
                sym == SDLK_UP || sym == SDLK_DOWN || sym == SDLK_LEFT || sym == SDLK_RIGHT;
            if (sdl.key.repeat && !arrow)
                return false;
            if (IsFullscreenToggle(sdl.key.keysym)) {
                ToggleFullscreen();
                return false;
            }
            std::optional<PlatformEvent> key = KeyEvent(sdl.key.keysym);
            if (key)
                event = *key;
            return key.has_value();
        }
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERAXISMOTION:
        case SDL_CONTROLLERBUTTONDOWN:
            return m_gamepads && m_gamepads->Translate(sdl, event);
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            event = {Kind::Quit, {}, {}};
            return true;
        case SDL_APP_WILLENTERBACKGROUND:
            event = {Kind::Pause, {}, {}};
            return true;
        case SDL_APP_DIDENTERFOREGROUND:
            event = {Kind::Resume, {}, {}};
            return true;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            m_renderer->OnRenderReset();
            event = {Kind::RenderReset, {}, {}};
            return true;
        case SDL_WINDOWEVENT:
            switch (sdl.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                    event = {Kind::Pause, {}, {}};
                    return true;
                case SDL_WINDOWEVENT_RESTORED:
                    event = {Kind::Resume, {}, {}};
                    return true;
                // In a browser the page's own visibility handler pauses and resumes (web/
                // page.js): SDL's hide event would wait in the queue until the tab is shown again.
                case SDL_WINDOWEVENT_MOVED:
                    TrackWindowedPlace();
                    return false;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    TrackWindowedPlace();
                    event = {Kind::Resized, {}, m_renderer->OutputSize()};
                    return true;
                case SDL_WINDOWEVENT_EXPOSED:
                    event = {Kind::Exposed, {}, {}};
                    return true;
                default:
                    return false;
            }
        default:
            return false;
    }
}

bool SdlBackend::Deliver(const SDL_Event& sdl, PlatformEvent& event) {
    if (m_eventHook && m_eventHook(sdl))
        return false;
    return Translate(sdl, event);
}

// Skips events that were dropped or taken by the hook, so false means the queue is empty. Each
// call yields one event at most.
bool SdlBackend::PollEvent(PlatformEvent& event) {
    SDL_Event sdl;
    while (SDL_PollEvent(&sdl)) {
        if (Deliver(sdl, event))
            return true;
    }
    return false;
}

bool SdlBackend::WaitEvent(PlatformEvent& event, double seconds) {
#if defined(__EMSCRIPTEN__)
    // The browser calls each frame; waiting inside one would only hold the page up.
    (void)seconds;
    return PollEvent(event);
#endif
    SDL_Event sdl;
    // Rounds up to whole milliseconds: 0.0004 s waits 1 ms, where cutting down would give 0 and
    // make the caller's loop spin.
    if (SDL_WaitEventTimeout(&sdl, int(std::ceil(seconds * 1000))) && Deliver(sdl, event))
        return true;
    // Reached on a timeout or after an event nobody wanted. It takes what is already queued
    // without waiting again, so this method can return false before the time is up.
    return PollEvent(event);
}

IRenderer& SdlBackend::renderer() {
    return *m_renderer;
}

void SdlBackend::Present() {
    m_renderer->Flush();
    if (m_sdlRenderer)
        SDL_RenderPresent(m_sdlRenderer);
}

bool SdlBackend::SaveScreenshot(const std::filesystem::path& path, std::string* error) {
    // Reads the frame as drawn so far. With a GPU renderer this belongs before Present, after
    // which SDL no longer guarantees the back buffer's contents.
    return m_renderer->SavePng(path, error);
}

double SdlBackend::Now() {
    // The zero point is arbitrary, so only differences mean anything. A counter of 25,000,000 at
    // 10,000,000 ticks a second gives 2.5.
    return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

void SdlBackend::Sleep(double seconds) {
#if defined(__EMSCRIPTEN__)
    // The browser paces frames; a delay there would only spin.
    (void)seconds;
#else
    // A negative time must not reach the unsigned conversion. The rest is cut to whole
    // milliseconds: 0.0165 s sleeps 16.
    if (seconds > 0)
        SDL_Delay(Uint32(seconds * 1000));
#endif
}

namespace {

// The window's place and size now, unless it is full screen, maximised or minimised (then its
// place as an ordinary window is the one kept before).
void ReadWindowedPlace(SDL_Window* window, WindowState& state) {
    const Uint32 flags = SDL_GetWindowFlags(window);
    if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED))
        return;
    int x, y, w, h;
    SDL_GetWindowPosition(window, &x, &y);
    SDL_GetWindowSize(window, &w, &h);
    state.position = Vec2{float(x), float(y)};
    state.width = w;
    state.height = h;
}

}  // namespace

void SdlBackend::TrackWindowedPlace() {
    if (m_window)
        ReadWindowedPlace(m_window, m_windowed);
}

std::optional<WindowState> SdlBackend::windowState() const {
    if (!m_window)
        return std::nullopt;
    WindowState state = m_windowed;
    ReadWindowedPlace(m_window, state);
    const Uint32 flags = SDL_GetWindowFlags(m_window);
    state.fullscreen = flags & SDL_WINDOW_FULLSCREEN;
    state.maximized = flags & SDL_WINDOW_MAXIMIZED;
    return state;
}

void SdlBackend::ToggleFullscreen() {
    if (!m_window)
        return;
    TrackWindowedPlace();
    const bool full = SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN;
    if (SDL_SetWindowFullscreen(m_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        Log::Warning(std::string("Full screen: ") + SDL_GetError());
        return;
    }
    // Not every window manager gives the window back its place and size: put them back.
    if (full && !(SDL_GetWindowFlags(m_window) & SDL_WINDOW_MAXIMIZED)) {
        SDL_SetWindowSize(m_window, m_windowed.width, m_windowed.height);
        if (m_windowed.position)
            SDL_SetWindowPosition(m_window, int(m_windowed.position->x),
                                  int(m_windowed.position->y));
    }
}

void SdlBackend::SetWindowIcon(int width, int height, const uint32_t* rgba) {
    if (!m_window)
        return;
    // The surface borrows the caller's pixels, width * height of them in rows without padding, and
    // only reads them, hence the const_cast.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(rgba), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        return;
    SDL_SetWindowIcon(m_window, surface);
    // SDL keeps its own copy of the icon, and freeing the surface leaves the caller's pixels
    // alone.
    SDL_FreeSurface(surface);
}

}  // namespace engine
