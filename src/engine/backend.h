#pragma once

#include <filesystem>
#include <string>

#include "engine/input_command.h"
#include "engine/math.h"
#include "engine/render.h"

namespace engine {

// What the platform delivers to the frame loop, already translated from its native events.
struct PlatformEvent {
    enum class Kind {
        PointerDown,
        PointerMove,
        PointerUp,
        Scroll,  // a mouse wheel or a two-finger trackpad scroll over `point`
        Back,    // the phone's back key (Escape on desktop)
        Pause,   // the app goes to the background (or the window is minimised)
        Resume,
        Quit,
        Resized,
        Exposed,      // the window's picture was lost (uncovered): present it again
        RenderReset,  // every texture must be rebuilt
        Command,      // a key or gamepad button the game may act on (see InputCommand)
    };
    Kind kind;
    Vec2 point;  // pointer events: screen pixels, origin top-left
    // Resized: new output size in pixels. Scroll: wheel notches, x to the right, y away from the
    // user (a trackpad gives fractions).
    Vec2 size;
    InputCommand command = InputCommand::Activate;  // Command events
    int digit = 0;                                  // InputCommand::Digit: 0 to 9
};

// The platform half of the app loop; engine/sdl implements it with a window or off screen.
class IPlatformBackend {
public:
    virtual ~IPlatformBackend() = default;

    // Next pending event; false when none is left.
    virtual bool PollEvent(PlatformEvent& event) = 0;
    // Blocks up to `seconds` for an event (used while paused, so a hidden app costs nothing).
    virtual bool WaitEvent(PlatformEvent& event, double seconds) = 0;
    virtual IRenderer& renderer() = 0;
    virtual void Present() = 0;
    // False with the reason in `error` (when given).
    virtual bool SaveScreenshot(const std::filesystem::path& path, std::string* error) = 0;
    // Monotonic seconds.
    virtual double Now() = 0;
    virtual void Sleep(double seconds) = 0;
    // True when frames are stepped at a fixed 1/60 s as fast as possible.
    virtual bool headless() const = 0;
};

}  // namespace engine
