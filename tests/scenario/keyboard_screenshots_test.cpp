// The focus ring and the key help as the app draws them, at a phone, a tall phone and a desktop
// window: PNGs for people to look at, written to DECANT_SCREENSHOT_DIR when set
// (docs/screenshots/keyboard when refreshing them), else to ./screenshots. The key help's texts
// fit their boxes in every language.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <tuple>

#include "app/keyboard_play.h"
#include "engine/camera.h"
#include "engine/scene.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text_fit.h"
#include "game_harness.h"
#include "ui/loc.h"
#include "ui/ui_controller.h"

namespace {

using engine::InputCommand;
using engine::PlatformEvent;

struct Size {
    int width, height;
};
// The screenshot tests take these by index, and the key help test uses the first, the phone.
constexpr Size kSizes[] = {{540, 960}, {540, 1170}, {1280, 800}};

// Each code is handed to the boot options and must come back unchanged as the current language, so
// the spelling has to match the game's own codes.
const char* const kLanguages[] = {"en", "zh-Hans", "zh-Hant", "es", "pt-BR", "fr",
                                  "de", "ru",      "ja",      "ko", "id",    "tr"};

// An empty variable counts as unset. The fallback is relative to the directory the test is run
// from.
std::filesystem::path ScreenshotDir() {
    const char* dir = std::getenv("DECANT_SCREENSHOT_DIR");
    return dir && *dir ? std::filesystem::path(dir) : std::filesystem::path("screenshots");
}

PlatformEvent Command(InputCommand command) {
    PlatformEvent event{PlatformEvent::Kind::Command, {}, {}};
    event.command = command;
    return event;
}

class KeyboardScreenshotsTest : public scenario::ScenarioTest {
protected:
    // The sizes and the level are set before the start button is clicked, so the board is laid out
    // for this window and this level. `level` is an index from 0. A failed assertion ends only
    // this helper.
    void Start(const std::string& language, Size size, int level) {
        Boot({.language = language});
        std::string error;
        renderer = engine::SdlRenderer::CreateOffscreen(size.width, size.height, &error);
        ASSERT_TRUE(renderer) << error;
        ASSERT_TRUE(renderer->LoadFonts(&error)) << error;
        pixels = {float(size.width), float(size.height)};
        game().canvas().SetScreenSize(pixels);
        game().context().camera().SetScreenSize(pixels);  // as the window's resize does
        game().Record().SetCurLevelIndex(level);
        game().Record().MaxCurLevelIndex = level;
        ASSERT_TRUE(game().Click("Start/startBtn"));
        game().StepSeconds(1.5);
    }
    // Hands commands straight to the keyboard play, without SDL events, and steps after each so
    // that one is dealt with before the next arrives.
    void Send(InputCommand command, int times = 1) {
        for (int i = 0; i < times; ++i) {
            game().context().keyboard().OnCommand(Command(command));
            game().Step();
        }
    }
    // Draws one picture the way the app layers it: the world through the camera's matrix, then the
    // canvas and the persistent nodes directly in pixels. Later layers cover earlier ones, so
    // changing the order would put the board over the pages.
    void Save(const std::string& name) {
        game().Step();
        renderer->Clear(engine::Color::Black());
        engine::Camera& camera = game().context().camera();
        camera.SetScreenSize(pixels);
        engine::DrawContext world{*renderer, camera.WorldToDrawMatrix()};
        engine::Scene::World().DrawTree(world);
        engine::DrawContext screen{*renderer, engine::Affine2{}};
        engine::Scene::Canvas().DrawTree(screen);
        engine::Scene::Persistent().DrawTree(screen);
        std::filesystem::create_directories(ScreenshotDir());
        std::string error;
        EXPECT_TRUE(renderer->SavePng(ScreenshotDir() / name, &error)) << error;
    }
    // For example "_en_540x960.png"; language and size are both in the name so that the cases do
    // not overwrite each other's pictures.
    std::string Suffix(const std::string& language, Size size) {
        return "_" + language + "_" + std::to_string(size.width) + "x" +
               std::to_string(size.height) + ".png";
    }

    std::unique_ptr<engine::SdlRenderer> renderer;
    engine::Vec2 pixels;
};

using Param = std::tuple<const char*, size_t>;  // language, size
// Two languages by three sizes make six cases, and each saves four pictures.
class KeyboardShots : public KeyboardScreenshotsTest,
                      public ::testing::WithParamInterface<Param> {};

TEST_P(KeyboardShots, TheRingOnABottleAndOnAPageAndTheKeyHelp) {
    const std::string language = std::get<0>(GetParam());
    const Size size = kSizes[std::get<1>(GetParam())];
    Start(language, size, 5);
    auto& keyboard = game().context().keyboard();
    Send(InputCommand::Right, 3);  // the first press focuses, the next two move along the row
    ASSERT_TRUE(keyboard.focusedBottle());
    EXPECT_TRUE(keyboard.FocusRect());
    Save("ring_board" + Suffix(language, size));

    Send(InputCommand::Down, 4);  // off the board, onto the buttons below it
    ASSERT_TRUE(keyboard.focusedControl());
    Save("ring_button" + Suffix(language, size));

    ASSERT_TRUE(game().Click("Main/btnSetting"));
    game().StepSeconds(1);
    Send(InputCommand::Next, 2);
    ASSERT_TRUE(keyboard.focusedControl());
    // Without this the picture could show the ring on a button of the level page beneath.
    EXPECT_NE(keyboard.focusedControl()->Path().find("Info/"), std::string::npos);
    Save("ring_page" + Suffix(language, size));
    // The page gets a second to close, so that it does not show behind the key help in the last
    // picture.
    decant::UIController::Close(decant::UIPageId::Info);
    game().StepSeconds(1);

    Send(InputCommand::Help);
    ASSERT_TRUE(keyboard.helpShowing());
    Save("key_help" + Suffix(language, size));
}

INSTANTIATE_TEST_SUITE_P(Keyboard, KeyboardShots,
                         ::testing::Combine(::testing::Values("en", "zh-Hans"),
                                            ::testing::Range(size_t(0), std::size(kSizes))));

class KeyHelpFit : public KeyboardScreenshotsTest,
                   public ::testing::WithParamInterface<const char*> {};

TEST_P(KeyHelpFit, EveryRowFitsItsBox) {
    const std::string language = GetParam();
    Start(language, kSizes[0], 0);
    // If the game had fallen back to another language, the check below would measure the wrong
    // texts and could still pass.
    ASSERT_EQ(decant::Loc::CurrentLanguage(), language);
    game().context().keyboard().ShowHelp();
    game().Step();
    engine::Node* help = game().canvas().Find("KeyHelp");
    ASSERT_NE(help, nullptr);
    // Rows count from 0, so this is the tenth. It also keeps an empty panel, which has nothing to
    // overflow, from passing.
    ASSERT_NE(help->Find("panel/rows/9/action"), nullptr) << "one line per row of the table";
    // Failures are added without stopping, so one run lists all the texts of a language that do
    // not fit.
    for (const auto& overflow : engine::FindTextOverflows(*help, *renderer))
        ADD_FAILURE() << language << ": " << engine::Describe(overflow);
}

INSTANTIATE_TEST_SUITE_P(Keyboard, KeyHelpFit, ::testing::ValuesIn(kLanguages));

}  // namespace
