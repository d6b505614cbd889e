// The game played with the keyboard alone and with a gamepad alone, through SDL's own events
// (synthesised key presses, a virtual game controller): from the start page through level 1 to
// its settle page and on. Focus only ever lands on controls a finger could press, and the key
// help opens and closes.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <set>

#include "app/keyboard_play.h"
#include "board/bottles_manager.h"
#include "engine/app.h"
#include "engine/platform_services.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/focus_navigation.h"
#include "flow/game_controller.h"
#include "game_harness.h"
#include "puzzle/solver.h"
#include "support/asset_folder.h"
#include "ui/ui_controller.h"

namespace {

using decant::GameController;
using decant::UIPageId;
using engine::InputCommand;

// The game under an app loop whose events come from SDL's queue, as in the window.
class KeyboardPlayTest : public scenario::ScenarioTest {
protected:
    // The harness boots first because the canvas and the keyboard belong to its game; the backend
    // comes next because the app is built on it. A failed assertion here leaves only this helper,
    // not the test that called it.
    void BootWithSdl(bool gamepads = false) {
        Boot();
        std::string error;
        m_backend = engine::SdlBackend::Create(
            {.headless = true, .width = 540, .height = 960, .gamepads = gamepads}, &error);
        ASSERT_TRUE(m_backend) << error;
        // The canvas takes the size the backend really draws at, so the points that tests compute
        // on the canvas and the mouse events they push are in the same pixels.
        game().canvas().SetScreenSize(m_backend->renderer().OutputSize());
        m_app = std::make_unique<engine::App>(*m_backend, engine::App::Config{});
        decant::InstallKeyboardPlay(*m_app, keyboard(), game().canvas());
        Frames(2);
    }
    // The app refers to the backend and the key handling refers to the game, so the app goes
    // first, then the game, and the backend last.
    void TearDown() override {
        m_app.reset();
        ScenarioTest::TearDown();
        m_backend.reset();
    }

    decant::KeyboardPlay& keyboard() { return game().context().keyboard(); }

    // Every frame a test runs passes through here, so the rule about focus is checked after each
    // one, also in the middle of a pour or while a page opens.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            m_app->Frame();
            ExpectFocusOnAPressableControl();
        }
    }
    // Frames until `done` or `seconds` of game time.
    bool FramesUntil(const std::function<bool()>& done, double seconds) {
        // Game time is counted at 60 frames a second: 5 seconds allow at most 300 frames. The
        // condition is tested before each frame, so one that already holds costs none.
        for (int i = 0; i < int(seconds * 60); ++i) {
            if (done())
                return true;
            Frames(1);
        }
        // Gives the last frame its chance, as the loop only tests before stepping.
        return done();
    }

    // Queues the press and the release together and then runs one frame, so no key is still held
    // down when the next one is pressed.
    void Press(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.state = SDL_PRESSED;
        event.key.keysym.sym = sym;
        event.key.keysym.mod = mod;
        // SDL returns 0 for an event that a filter dropped and a negative number for an error, so
        // only 1 means that it was queued.
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        event.type = SDL_KEYUP;
        event.key.state = SDL_RELEASED;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        Frames(1);
    }

    // What the ring shows is always something a finger could press now.
    void ExpectFocusOnAPressableControl() {
        engine::Widget* control = keyboard().focusedControl();
        // With no control focused, or with the ring not showing, there is nothing a player could
        // be misled by.
        if (!control || !keyboard().FocusRect())
            return;
        EXPECT_TRUE(control->activeInHierarchy()) << control->Path() << " is hidden";
        EXPECT_TRUE(control->IsInteractable()) << control->Path() << " is disabled";
        // Asked for afresh after the frame, so a control that a newly opened page has just covered
        // is caught even though it is still active and enabled.
        const auto focusable = engine::FocusableControls(game().canvas());
        EXPECT_NE(std::find(focusable.begin(), focusable.end(), control), focusable.end())
            << control->Path() << " is covered";
    }

    // The arrow that brings the focus nearer the bottle `index`.
    std::optional<InputCommand> ArrowTowards(int index) {
        // There is no direction to give without a visible ring to start from.
        const auto from = keyboard().FocusRect();
        const auto to = BottleRect(index);
        if (!from || !to)
            return std::nullopt;
        const float dx = to->Center().x - from->Center().x, dy = to->Center().y - from->Center().y;
        // The row is settled before the column. With a focused rectangle 300 high, a target 200
        // lower is more than 150 away and gives Down; one 100 lower counts as the same row, and
        // the sign of dx decides. Screen y grows downwards, so a negative dy means Up.
        if (std::fabs(dy) > from->h / 2)
            return dy < 0 ? InputCommand::Up : InputCommand::Down;
        return dx < 0 ? InputCommand::Left : InputCommand::Right;
    }
    // MeasureBottles must have run for the present board; `at` throws for an index it did not
    // measure.
    std::optional<engine::Rect> BottleRect(int index) { return bottleRects.at(size_t(index)); }

    // Steers the focus onto bottle `index` with `move` (one arrow press each); false when it
    // never gets there.
    bool SteerTo(int index, const std::function<void(InputCommand)>& move) {
        // The limit of 20 arrows ends the search when focus goes back and forth without arriving.
        // Focus is tested before each arrow and once more after the last.
        for (int step = 0; step < 20; ++step) {
            if (keyboard().focusedBottle() == index)
                return true;
            // Without a ring there is nothing to measure from, so any arrow will do to bring the
            // focus up; the next round then steers from there.
            auto arrow = keyboard().FocusRect() ? ArrowTowards(index) : InputCommand::Right;
            if (!arrow)
                return false;
            move(*arrow);
        }
        return keyboard().focusedBottle() == index;
    }

    // Plays the solver's solution: steer, press, steer, press, wait for the pour.
    ::testing::AssertionResult PlayLevel(const std::function<void(InputCommand)>& move,
                                         const std::function<void()>& activate) {
        const auto solution = decant::Solver(*GameController::LevelData()).Solve();
        if (!solution.solved())
            return ::testing::AssertionFailure() << "no solution";
        // Measured anew for each level, since the number and places of the bottles change with it.
        MeasureBottles();
        for (size_t i = 0; i < solution.moves.size(); ++i) {
            const auto& m = solution.moves[i];
            // The first press picks the source, the second pours it into the target, so the order
            // of the pair matters.
            for (int bottle : {m.source, m.target}) {
                if (!SteerTo(bottle, move))
                    return ::testing::AssertionFailure()
                           << "move " << i << ": focus never reached " << bottle;
                activate();
            }
            // Coming to rest is not enough, because a refused pour also leaves the board at rest;
            // the stack must have grown by one. This needs an empty stack on entry: after move 0
            // it holds 1 entry, after move 1 it holds 2.
            if (!FramesUntil(decant::BottlesManager::AtRest, 10) ||
                decant::BottlesManager::MoveOpStack().size() != i + 1)
                return ::testing::AssertionFailure() << "move " << i << " was not made";
        }
        return ::testing::AssertionSuccess();
    }
    // Rebuilds the list from nothing, so that a position in `bottleRects` is the index of the
    // bottle.
    void MeasureBottles() {
        bottleRects.clear();
        const int count = int(decant::BottlesManager::bottleControllers().size());
        for (int i = 0; i < count; ++i) {
            const auto point = decant::BottleScreenPoint(game().canvas(), i, false, nullptr);
            // The body is 0.9 x 3.2 world units about its centre; its centre is enough here.
            bottleRects.push_back(engine::Rect{point->x - 1, point->y - 1, 2, 2});
        }
    }

    // Presses `activate` until `page` opens (the page's button may come on after a while).
    bool ActivateUntilOpen(UIPageId page, const std::function<void()>& activate) {
        // Up to 40 presses with 15 frames after each, about ten seconds of game time. The page is
        // tested before every press, so once it is seen open no further press reaches it.
        for (int i = 0; i < 40 && !game().IsOpen(page); ++i) {
            activate();
            Frames(15);
        }
        return game().IsOpen(page);
    }

    bool NextLevelFocusable() {
        // Asks for focusable controls instead of finding the button by path, so one that exists
        // but is still hidden, disabled or covered does not count.
        const auto controls = engine::FocusableControls(game().canvas());
        return std::any_of(controls.begin(), controls.end(),
                           [](engine::Widget* w) { return w->name() == "nextLevelBtn"; });
    }

    // Screen rectangles by bottle index, 2 pixels wide and high; only their centres are used for
    // steering.
    std::vector<engine::Rect> bottleRects;
    std::unique_ptr<engine::SdlBackend> m_backend;
    // Declared after the backend it refers to, so it is also destroyed first when a test ends
    // without the resets in TearDown.
    std::unique_ptr<engine::App> m_app;
};

// Expects one of the four arrows; any other command would come out as the right arrow.
SDL_Keycode ArrowKey(InputCommand arrow) {
    switch (arrow) {
        case InputCommand::Up:
            return SDLK_UP;
        case InputCommand::Down:
            return SDLK_DOWN;
        case InputCommand::Left:
            return SDLK_LEFT;
        default:
            return SDLK_RIGHT;
    }
}

TEST_F(KeyboardPlayTest, TheKeyboardAlonePlaysLevelOneToItsSettlePageAndOn) {
    BootWithSdl();
    ASSERT_TRUE(game().IsOpen(UIPageId::Start));
    // One Enter is not enough: the first only puts the focus on the button and a later one presses
    // it, hence the repeated presses.
    ASSERT_TRUE(ActivateUntilOpen(UIPageId::Main, [&] { Press(SDLK_RETURN); }))
        << "Enter focuses the start page's button, then presses it";
    // The level page opens while the start page may still be closing, so a second passes before
    // the start page is expected to be gone.
    Frames(60);
    EXPECT_FALSE(game().IsOpen(UIPageId::Start));

    ASSERT_TRUE(
        PlayLevel([&](InputCommand arrow) { Press(ArrowKey(arrow)); }, [&] { Press(SDLK_SPACE); }));
    ASSERT_TRUE(FramesUntil([&] { return game().IsOpen(UIPageId::Settle); }, 5));
    // A focused bottle may still be remembered under the page; what must not happen is that its
    // ring is shown as well.
    EXPECT_FALSE(keyboard().focusedBottle() && keyboard().FocusRect())
        << "the settle page covers the board: no bottle keeps the ring";

    // The settle page counts as open before its next button can take the focus, so the button is
    // waited for separately.
    ASSERT_TRUE(FramesUntil([&] { return NextLevelFocusable(); }, 5));
    ASSERT_TRUE(ActivateUntilOpen(UIPageId::Main, [&] { Press(SDLK_RETURN); }))
        << "the settle page's next button, focused first, pressed with Enter";
    // Levels count from 0 here: level 1 has index 0, and index 1 is the level after it.
    EXPECT_TRUE(FramesUntil([&] { return GameController::CurLevelIndex() == 1; }, 5));
}

TEST_F(KeyboardPlayTest, NumberKeysUndoAndRestartOnTheBoard) {
    BootWithSdl();
    ASSERT_TRUE(game().Click("Start/startBtn"));
    Frames(90);
    const auto solution = decant::Solver(*GameController::LevelData()).Solve();
    ASSERT_TRUE(solution.solved());
    const auto& first = solution.moves.front();
    // The digit keys 1 to 9 stand for bottles 0 to 8, so a higher index could not be typed.
    ASSERT_LT(first.target, 9) << "level 1 is a small board";
    // The key codes of the digits follow one another, so bottle 2 is SDLK_1 + 2, the key 3.
    Press(SDL_Keycode(SDLK_1 + first.source));
    EXPECT_EQ(keyboard().focusedBottle(), first.source) << "the digit focuses its bottle";
    Press(SDL_Keycode(SDLK_1 + first.target));
    ASSERT_TRUE(FramesUntil(decant::BottlesManager::AtRest, 10));
    ASSERT_EQ(decant::BottlesManager::MoveOpStack().size(), 1u) << "two digits, one pour";

    Press(SDLK_z, KMOD_LCTRL);
    // The undo is given time to finish, because the same pour is made again below and needs the
    // bottles back as they were.
    ASSERT_TRUE(FramesUntil(decant::BottlesManager::AtRest, 10));
    EXPECT_TRUE(decant::BottlesManager::MoveOpStack().empty()) << "Ctrl+Z undid it";

    Press(SDL_Keycode(SDLK_1 + first.source));
    Press(SDL_Keycode(SDLK_1 + first.target));
    ASSERT_TRUE(FramesUntil(decant::BottlesManager::AtRest, 10));
    ASSERT_EQ(decant::BottlesManager::MoveOpStack().size(), 1u);
    Press(SDLK_r);
    Frames(5);
    EXPECT_TRUE(decant::BottlesManager::MoveOpStack().empty()) << "R restarted the level";
}

TEST_F(KeyboardPlayTest, ArrowsFollowTheRowsOfATwoRowBoard) {
    BootWithSdl();
    // Set before the start button is pressed, as that click is what loads the level.
    game().Record().SetCurLevelIndex(5);  // six bottles: two rows of three on a phone
    game().Record().MaxCurLevelIndex = 5;
    ASSERT_TRUE(game().Click("Start/startBtn"));
    Frames(90);
    ASSERT_EQ(decant::BottlesManager::bottleControllers().size(), 6u);
    Press(SDLK_RIGHT);
    ASSERT_EQ(keyboard().focusedBottle(), 0) << "the first arrow focuses the first bottle";
    // Each entry is a key and the bottle that must have the focus after it. The board reads 0 1 2
    // over 3 4 5, so Down from 2 gives 5 and Up from 3 gives 0. The third Right stays on 2: a row
    // does not wrap round or run on into the next.
    const std::pair<SDL_Keycode, int> walk[] = {
        {SDLK_RIGHT, 1}, {SDLK_RIGHT, 2}, {SDLK_RIGHT, 2}, {SDLK_DOWN, 5},
        {SDLK_LEFT, 4},  {SDLK_LEFT, 3},  {SDLK_UP, 0},    {SDLK_DOWN, 3},
    };
    for (auto [key, bottle] : walk) {
        Press(key);
        EXPECT_EQ(keyboard().focusedBottle(), bottle) << SDL_GetKeyName(key);
    }
    // The walk ended on bottle 3 in the lower row, so there is no bottle further down. The way
    // back must lead to 3 again, not to the first bottle of the board.
    Press(SDLK_DOWN);
    ASSERT_NE(keyboard().focusedControl(), nullptr) << "down from the lower row: the buttons";
    EXPECT_EQ(keyboard().focusedControl()->name(), "btnReset");
    Press(SDLK_UP);
    EXPECT_EQ(keyboard().focusedBottle(), 3) << "and back up to the board";
}

TEST_F(KeyboardPlayTest, TabSkipsHiddenAndDisabledControlsAndEscClosesPages) {
    BootWithSdl();
    game().Record().SetCurLevelIndex(3);  // past the first levels' guide: every button shows
    game().Record().MaxCurLevelIndex = 3;
    ASSERT_TRUE(game().Click("Start/startBtn"));
    Frames(90);
    auto* undo = game().canvas().FindAs<engine::Button>("Main/btnUndo");
    auto* shop = game().canvas().FindAs<engine::Button>("Main/btnShop");
    ASSERT_TRUE(undo && shop);
    // One button is disabled and the other hidden, so each of the two reasons for skipping a
    // control is tried on its own.
    undo->SetInteractable(false);
    shop->SetActive(false);
    // A set, because Tab comes round to the same controls again; only the distinct ones count.
    std::set<engine::Widget*> seen;
    for (int i = 0; i < 30; ++i) {
        Press(SDLK_TAB);
        if (engine::Widget* control = keyboard().focusedControl())
            seen.insert(control);
    }
    EXPECT_GE(seen.size(), 3u) << "Tab goes round the level page's buttons";
    EXPECT_FALSE(seen.count(undo)) << "a disabled button is skipped";
    EXPECT_FALSE(seen.count(shop)) << "a hidden button is skipped";
    undo->SetInteractable(true);
    shop->SetActive(true);

    // Shift+Tab goes back the way Tab came.
    Press(SDLK_TAB);
    engine::Widget* before = keyboard().focusedControl();
    Press(SDLK_TAB);
    Press(SDLK_TAB, KMOD_LSHIFT);
    EXPECT_EQ(keyboard().focusedControl(), before);

    ASSERT_TRUE(game().Click("Main/btnSetting"));
    Frames(60);
    ASSERT_TRUE(game().IsOpen(UIPageId::Info));
    // The page was opened by a click, with the focus last on a button of the level page beneath.
    // The next Tab must land inside the new page.
    Press(SDLK_TAB);
    ASSERT_NE(keyboard().focusedControl(), nullptr);
    EXPECT_NE(keyboard().focusedControl()->Path().find("Info/"), std::string::npos)
        << "focus moves to the page on top: " << keyboard().focusedControl()->Path();
    Press(SDLK_ESCAPE);
    EXPECT_TRUE(FramesUntil([&] { return !game().IsOpen(UIPageId::Info); }, 3))
        << "Esc closes the page";
    // The cast holds only while the harness runs on NullPlatformServices, whose counter shows
    // whether anything asked to quit.
    EXPECT_EQ(static_cast<engine::NullPlatformServices&>(engine::PlatformServices::Current())
                  .quitRequests,
              0)
        << "and does not leave the game";
}

TEST_F(KeyboardPlayTest, TheKeyHelpOpensWithQuestionMarkOrF1AndAnyKeyClosesIt) {
    BootWithSdl();
    ASSERT_TRUE(game().Click("Start/startBtn"));
    Frames(90);
    // The question mark is sent as the slash key with Shift held, so the modifier has to come
    // along with the key.
    for (auto [sym, mod] : {std::pair{SDLK_SLASH, KMOD_LSHIFT}, {SDLK_F1, KMOD_NONE}}) {
        Press(sym, Uint16(mod));
        ASSERT_TRUE(keyboard().helpShowing());
        ASSERT_NE(game().canvas().Find("KeyHelp/panel/rows/0/action"), nullptr);
        const size_t moves = decant::BottlesManager::MoveOpStack().size();
        // A digit is the telling choice: on the open board it would pick bottle 0. No source
        // bottle and an unchanged move stack show that the help took the key for itself.
        Press(SDLK_1);
        EXPECT_FALSE(keyboard().helpShowing()) << "any key closes it";
        EXPECT_EQ(decant::BottlesManager::MoveOpStack().size(), moves) << "and does nothing else";
        EXPECT_EQ(decant::BottlesManager::sourceBottle(), nullptr);
        Frames(1);
    }
    Press(SDLK_F1);
    Press(SDLK_ESCAPE);
    EXPECT_FALSE(keyboard().helpShowing()) << "Esc closes it";
    // A click anywhere closes it too, and reaches nothing under it: not the bottle there.
    Press(SDLK_F1);
    // The click is aimed at the centre of bottle 0, where it would pick that bottle if it got
    // through the help.
    const auto bottle = decant::BottleScreenPoint(game().canvas(), 0, false, nullptr);
    ASSERT_TRUE(bottle);
    // The press and the release are both queued before the frame, so a whole click is delivered
    // while the help is still up.
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event click{};
        click.type = type;
        click.button.button = SDL_BUTTON_LEFT;
        click.button.x = int(bottle->x);
        click.button.y = int(bottle->y);
        ASSERT_EQ(SDL_PushEvent(&click), 1);
    }
    Frames(1);
    EXPECT_FALSE(keyboard().helpShowing());
    EXPECT_EQ(game().canvas().Find("KeyHelp"), nullptr);
    EXPECT_EQ(decant::BottlesManager::sourceBottle(), nullptr) << "the click closed the help only";
}

// ----- the gamepad -----

// A game controller that exists only in SDL, plugged in and out by the test.
class VirtualPad {
public:
    // Attaching yields a device index, opening yields the handle the setters need. If either fails
    // the handle stays null, so a test must ask ok() before it uses the pad.
    VirtualPad() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        // The setters pass controller button and axis values straight on as joystick indices, so
        // the device is given a slot for each of them.
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Decant test pad";
        m_device = SDL_JoystickAttachVirtualEx(&desc);
        if (m_device >= 0)
            m_joystick = SDL_JoystickOpen(m_device);
    }
    // The handle is closed before its device is detached, and each step is skipped if the
    // constructor did not get that far.
    ~VirtualPad() {
        if (m_joystick)
            SDL_JoystickClose(m_joystick);
        if (m_device >= 0)
            SDL_JoystickDetachVirtual(m_device);
    }
    bool ok() const { return m_joystick != nullptr; }
    void SetButton(SDL_GameControllerButton button, bool down) {
        // Only changes the state of the virtual device; the game learns of it when SDL next
        // updates its joysticks, so a frame must follow.
        SDL_JoystickSetVirtualButton(m_joystick, button, down ? 1 : 0);
    }
    void SetAxis(SDL_GameControllerAxis axis, Sint16 value) {
        SDL_JoystickSetVirtualAxis(m_joystick, axis, value);
    }

private:
    // Minus one means not attached; 0 is a valid index.
    int m_device = -1;
    SDL_Joystick* m_joystick = nullptr;
};

class GamepadPlayTest : public KeyboardPlayTest {
protected:
    // The pad is a state that gets sampled, not a queue of events. Without a frame between down
    // and up the press would be overwritten before it was seen.
    void Button(SDL_GameControllerButton button) {
        pad->SetButton(button, true);
        Frames(1);
        pad->SetButton(button, false);
        Frames(1);
    }
    // One push of the stick for one arrow. The axis goes nearly to its end at 30000 of 32767,
    // falls back to 12000, and then returns to 0 so that the next push counts as a new one. A
    // second press at 12000 would carry the focus past the bottle being steered to.
    void Stick(InputCommand arrow) {
        const bool x = arrow == InputCommand::Left || arrow == InputCommand::Right;
        // SDL's vertical stick axis grows downwards, so Down is positive together with Right.
        const bool positive = arrow == InputCommand::Right || arrow == InputCommand::Down;
        const auto axis = x ? SDL_CONTROLLER_AXIS_LEFTX : SDL_CONTROLLER_AXIS_LEFTY;
        pad->SetAxis(axis, positive ? 30000 : -30000);
        Frames(1);
        pad->SetAxis(axis, positive ? 12000 : -12000);  // still leaning: no second press
        Frames(1);
        pad->SetAxis(axis, 0);
        Frames(1);
    }
    SDL_GameControllerButton DPad(InputCommand arrow) {
        switch (arrow) {
            case InputCommand::Up:
                return SDL_CONTROLLER_BUTTON_DPAD_UP;
            case InputCommand::Down:
                return SDL_CONTROLLER_BUTTON_DPAD_DOWN;
            case InputCommand::Left:
                return SDL_CONTROLLER_BUTTON_DPAD_LEFT;
            default:
                return SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
        }
    }
    std::unique_ptr<VirtualPad> pad;
};

TEST_F(GamepadPlayTest, AGamepadAlonePlaysLevelOneAndCanBeUnpluggedAndPluggedAgain) {
    BootWithSdl(/*gamepads=*/true);
    // Plugged in only after the backend is up, since SDL must have its joysticks running before a
    // virtual one can be attached. The frames that follow let the app take in the new device.
    pad = std::make_unique<VirtualPad>();
    ASSERT_TRUE(pad->ok()) << SDL_GetError();
    Frames(2);
    ASSERT_TRUE(log.Contains("Gamepad connected: Decant test pad"));

    ASSERT_TRUE(ActivateUntilOpen(UIPageId::Main, [&] { Button(SDL_CONTROLLER_BUTTON_A); }));
    Frames(60);
    // Half the moves by the d-pad, half by the stick.
    int moves = 0;
    ASSERT_TRUE(PlayLevel(
        [&](InputCommand arrow) {
            // The counter runs over single arrows, not pours: the first arrow goes by the d-pad,
            // the second by the stick, and so on in turn.
            if (moves++ % 2)
                Stick(arrow);
            else
                Button(DPad(arrow));
        },
        [&] { Button(SDL_CONTROLLER_BUTTON_A); }));
    ASSERT_TRUE(FramesUntil([&] { return game().IsOpen(UIPageId::Settle); }, 5));
    ASSERT_TRUE(FramesUntil([&] { return NextLevelFocusable(); }, 5));

    // Unplugged while the settle page waits for its button, so the replacement has to work on a
    // page that was open before it came.
    pad.reset();
    Frames(2);
    EXPECT_TRUE(log.Contains("Gamepad disconnected"));
    pad = std::make_unique<VirtualPad>();
    ASSERT_TRUE(pad->ok()) << SDL_GetError();
    Frames(2);
    ASSERT_TRUE(ActivateUntilOpen(UIPageId::Main, [&] { Button(SDL_CONTROLLER_BUTTON_A); }))
        << "the pad plugged in again presses the settle page's button";
    EXPECT_TRUE(FramesUntil([&] { return GameController::CurLevelIndex() == 1; }, 5));
}

TEST_F(GamepadPlayTest, XUndoesYRestartsBBacks) {
    BootWithSdl(/*gamepads=*/true);
    pad = std::make_unique<VirtualPad>();
    ASSERT_TRUE(pad->ok()) << SDL_GetError();
    ASSERT_TRUE(game().Click("Start/startBtn"));
    Frames(90);
    const auto solution = decant::Solver(*GameController::LevelData()).Solve();
    const auto& first = solution.moves.front();
    // The pours are made by touch, so a failure here points at the X, Y, Start or B button and not
    // at steering.
    ASSERT_TRUE(game().TapBottle(first.source));
    Frames(1);
    ASSERT_TRUE(game().TapBottle(first.target));
    ASSERT_TRUE(FramesUntil(decant::BottlesManager::AtRest, 10));
    ASSERT_EQ(decant::BottlesManager::MoveOpStack().size(), 1u);
    Button(SDL_CONTROLLER_BUTTON_X);
    ASSERT_TRUE(FramesUntil(decant::BottlesManager::AtRest, 10));
    EXPECT_TRUE(decant::BottlesManager::MoveOpStack().empty()) << "X undid the pour";

    ASSERT_TRUE(game().TapBottle(first.source));
    Frames(1);
    ASSERT_TRUE(game().TapBottle(first.target));
    ASSERT_TRUE(FramesUntil(decant::BottlesManager::AtRest, 10));
    Button(SDL_CONTROLLER_BUTTON_Y);
    Frames(5);
    EXPECT_TRUE(decant::BottlesManager::MoveOpStack().empty()) << "Y restarted";

    // The help is opened so that B has something to close. The same button is then tried with
    // nothing open: the count of quit requests must stay 0 after the first press and become 1
    // after the second.
    Button(SDL_CONTROLLER_BUTTON_START);
    EXPECT_TRUE(keyboard().helpShowing());
    Button(SDL_CONTROLLER_BUTTON_B);
    EXPECT_FALSE(keyboard().helpShowing()) << "B closed the help";
    auto& services =
        static_cast<engine::NullPlatformServices&>(engine::PlatformServices::Current());
    EXPECT_EQ(services.quitRequests, 0);
    Button(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(services.quitRequests, 1) << "on the board, B is the back key";
}

}  // namespace
