// The window's place and size kept in settings.json: fitted to the displays there are, read
// back as saved, and a real window opened where the state says (centred when the place has gone).
#include <gtest/gtest.h>

#include <SDL.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/paths.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/sdl/window_state.h"
#include "engine/settings.h"
#include "support/asset_folder.h"
#include "support/engine_fixture.h"
#include "support/scoped_env.h"

namespace {

using engine::Rect;
using engine::Vec2;
using engine::WindowState;

// Checks the saved window state at three levels: a table of plain rectangles run through the
// fitting function, a save and load through the settings file, and SDL windows opened from a state
// and asked where they are. The helper here builds the states for all three, and an empty position
// stands for a centred window. The file and window tests depend on order: a state is saved, the
// settings are reloaded, and what is loaded must match what was saved.
WindowState At(std::optional<Vec2> position, int width = 540, int height = 960) {
    WindowState state;
    state.position = position;
    state.width = width;
    state.height = height;
    return state;
}

// One row gives a saved state, the displays present, and the place and size the fit must return.
// An empty expected position means the window is to be centred.
struct FitCase {
    const char* what;
    WindowState saved;
    std::vector<Rect> displays;
    std::optional<Vec2> position;  // expected
    int width, height;             // expected
};

const Rect kLaptop{0, 0, 1920, 1080};
// Starts at x 1920, exactly where the laptop display ends, so the two lie side by side in one
// desktop coordinate space.
const Rect kMonitorRight{1920, 0, 2560, 1440};

// With a width of 540, x 1600 leaves 320 pixels on the laptop display and the place is kept, while
// x 1900 leaves 20 and it is dropped. At y -400 the lower 560 rows would still show, yet the place
// is dropped because the top of the window is out of reach.
const FitCase kFitCases[] = {
    {"on the display: kept", At(Vec2{100, 50}), {kLaptop}, Vec2{100, 50}, 540, 960},
    {"half off the right edge: kept, it can be dragged back",
     At(Vec2{1600, 50}),
     {kLaptop},
     Vec2{1600, 50},
     540,
     960},
    {"on the second monitor, which is still there",
     At(Vec2{2500, 100}),
     {kLaptop, kMonitorRight},
     Vec2{2500, 100},
     540,
     960},
    {"on the second monitor, now unplugged: centred",
     At(Vec2{2500, 100}),
     {kLaptop},
     std::nullopt,
     540,
     960},
    {"only a sliver left on screen: centred",
     At(Vec2{1900, 50}),
     {kLaptop},
     std::nullopt,
     540,
     960},
    {"the title bar above the display: centred",
     At(Vec2{100, -400}),
     {kLaptop},
     std::nullopt,
     540,
     960},
    {"larger than the display it lands on: shrunk to it",
     At(Vec2{0, 0}, 1600, 1400),
     {kLaptop},
     Vec2{0, 0},
     1600,
     1080},
    {"no position saved: centred, the size kept",
     At(std::nullopt, 700, 900),
     {kLaptop},
     std::nullopt,
     700,
     900},
};

TEST(WindowStateFit, APlaceThatIsNoLongerOnAnyDisplayFallsBackToCentred) {
    for (const FitCase& c : kFitCases) {
        const WindowState fitted = engine::FitToDisplays(c.saved, c.displays);
        // Compares presence first, so a place wrongly kept or dropped fails here, and the
        // coordinates below are read when both sides have them.
        EXPECT_EQ(fitted.position.has_value(), c.position.has_value()) << c.what;
        if (fitted.position && c.position) {
            EXPECT_EQ(fitted.position->x, c.position->x) << c.what;
            EXPECT_EQ(fitted.position->y, c.position->y) << c.what;
        }
        EXPECT_EQ(fitted.width, c.width) << c.what;
        EXPECT_EQ(fitted.height, c.height) << c.what;
    }
}

class WindowStateTest : public testsupport::EngineTest {
protected:
    nlohmann::json SettingsFile() const {
        std::ifstream in(engine::Paths::DataFolder() / "settings.json");
        // Parsing without exceptions gives a discarded value for a missing or broken file. Calling
        // value() on that throws, so the test still fails instead of reading defaults.
        return nlohmann::json::parse(in, nullptr, false);
    }
};

TEST_F(WindowStateTest, TheStateRoundTripsThroughTheSettingsFile) {
    EXPECT_FALSE(engine::LoadWindowState()) << "a first start has none";
    // A negative x is a valid place, on a display left of the main one. It must come back as
    // saved, since loading does not fit it to the displays.
    WindowState saved = At(Vec2{-300, 40}, 720, 1000);
    saved.fullscreen = true;
    engine::SaveWindowState(saved);
    const nlohmann::json file = SettingsFile();
    // The fallback of 0 differs from both expected values, so a missing key fails the check.
    EXPECT_EQ(file.value("windowX", 0), -300);
    EXPECT_EQ(file.value("windowFullscreen", 0), 1);
    engine::Settings::Reload();  // the next start reads the file
    EXPECT_EQ(engine::LoadWindowState(), saved);

    // The file still holds the x of -300 from the first save. Saving without a position has to
    // cancel it, or the next load would bring the old place back.
    saved.position.reset();
    saved.fullscreen = false;
    saved.maximized = true;
    engine::SaveWindowState(saved);
    engine::Settings::Reload();
    EXPECT_EQ(engine::LoadWindowState(), saved) << "a centred window stays centred";

    // The other saved values stay usable; one impossible width is enough to reject the whole
    // state.
    engine::Settings::SetInt("windowWidth", 12);
    EXPECT_FALSE(engine::LoadWindowState()) << "a size no window can have is not used";
}

// Opens a real window on SDL's dummy display (1024 x 768) with a saved state.
std::unique_ptr<engine::SdlBackend> OpenWindow(const WindowState& state, std::string* error) {
    // The plain width and height differ from the sizes in the states passed in, so the tests can
    // tell that the saved size wins.
    return engine::SdlBackend::Create(
        {.headless = false, .width = 540, .height = 960, .renderer = "software", .window = state},
        error);
}

TEST_F(WindowStateTest, AWindowOpensWhereItWasAndIsSavedAsItIs) {
    // Must come before the first window is opened, because SDL picks its video driver when video
    // starts.
    testsupport::ScopedEnv video("SDL_VIDEODRIVER", "dummy");
    engine::Paths::SetAssetFolder(testsupport::GameAssetFolder());
    std::string error;
    {
        auto backend = OpenWindow(At(Vec2{120, 30}, 400, 700), &error);
        // A machine that cannot open this first window skips the test. Later openings are
        // asserted, as one has worked by then.
        if (!backend)
            GTEST_SKIP() << "no window here: " << error;
        int x, y, w, h;
        SDL_GetWindowPosition(backend->window(), &x, &y);
        SDL_GetWindowSize(backend->window(), &w, &h);
        EXPECT_EQ(x, 120);
        EXPECT_EQ(y, 30);
        EXPECT_EQ(w, 400);
        EXPECT_EQ(h, 700);
        SDL_SetWindowPosition(backend->window(), 200, 10);
        auto state = backend->windowState();
        ASSERT_TRUE(state);
        ASSERT_TRUE(state->position);
        EXPECT_EQ(state->position->x, 200) << "a move is kept";
        // F11: full screen, and the window's own place still the one to go back to.
        SDL_Event f11{};
        // The key goes through SDL's own queue, so the switch happens while PollEvent drains it;
        // the loop must run to its end before the state is read.
        f11.type = SDL_KEYDOWN;
        f11.key.keysym.sym = SDLK_F11;
        SDL_PushEvent(&f11);
        engine::PlatformEvent event;
        while (backend->PollEvent(event)) {
        }
        auto full = backend->windowState();
        ASSERT_TRUE(full);
        EXPECT_TRUE(full->fullscreen);
        // The display is 1024 wide and starts at 0, so 200 and 400 show that the windowed place
        // and size are reported, not those of the full screen.
        EXPECT_EQ(full->position->x, 200);
        EXPECT_EQ(full->width, 400);
        backend->ToggleFullscreen();
        EXPECT_FALSE(backend->windowState()->fullscreen);
        // Saves the state taken before F11, with the window moved to x 200.
        engine::SaveWindowState(*state);
    }
    engine::Settings::Reload();
    auto loaded = engine::LoadWindowState();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->position->x, 200);
    EXPECT_EQ(loaded->width, 400);

    // The display the window was on has gone: it opens centred on the one there is.
    auto backend = OpenWindow(At(Vec2{3000, 100}, 400, 700), &error);
    ASSERT_TRUE(backend) << error;
    int x, y;
    SDL_GetWindowPosition(backend->window(), &x, &y);
    SDL_Rect display;
    ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0);
    // On the 1024 x 768 display this gives x (1024 - 400) / 2 = 312 and y (768 - 700) / 2 = 34.
    // The saved size fits, so it is kept.
    EXPECT_EQ(x, display.x + (display.w - 400) / 2);
    EXPECT_EQ(y, display.y + (display.h - 700) / 2);
    // Closes this window first; the assignment below would otherwise create the next backend
    // before destroying the old one.
    backend.reset();

    // Saved full screen: it opens so, and leaving it gives the window its place and size.
    WindowState full = At(Vec2{60, 40}, 420, 720);
    full.fullscreen = true;
    backend = OpenWindow(full, &error);
    ASSERT_TRUE(backend) << error;
    // SDL's desktop full screen mode contains this bit too, so either kind of full screen passes.
    EXPECT_TRUE(SDL_GetWindowFlags(backend->window()) & SDL_WINDOW_FULLSCREEN);
    backend->ToggleFullscreen();
    int w, h;
    SDL_GetWindowPosition(backend->window(), &x, &y);
    SDL_GetWindowSize(backend->window(), &w, &h);
    EXPECT_EQ(x, 60);
    EXPECT_EQ(y, 40);
    EXPECT_EQ(w, 420);
    EXPECT_EQ(h, 720);
}

}  // namespace
