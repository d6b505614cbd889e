// Moments of play a new player meets, drawn as the app draws them: the board after an extra
// bottle, the first tap and lock levels, a tap on a lock, the first special challenge, a pour
// half-way and on its way, the challenge panels and the board on desktop windows. PNGs for people
// to look at, written to DECANT_SCREENSHOT_DIR when set (docs/screenshots/feel when refreshing
// them), else to
// ./screenshots. Every text shown must have a translation.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <vector>

#include "board/bottles_manager.h"
#include "engine/camera.h"
#include "engine/scene.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/ui/canvas.h"
#include "flow/game_controller.h"
#include "game_harness.h"
#include "ui/loc_text.h"
#include "ui/ui_controller.h"

namespace {

using decant::GameController;
using decant::UIController;
using decant::UIPageId;
using scenario::GameHarness;

struct Size {
    int width, height;
};
constexpr Size kPhone{540, 960};

// One moment of play and the windows it is drawn in. An entry that gives no sizes is drawn at the
// phone size only.
struct Shot {
    const char* name;
    int level;  // the ordinary level the record stands at
    // Runs after the level has started and slid in.
    std::function<void(GameHarness&)> play;
    std::vector<Size> sizes = {kPhone};
};

// Index of the first bottle of the type in board order, or -1 when the board has none, which the
// caller must rule out before tapping.
int FirstBottleOfType(decant::BottleType type) {
    const auto& bottles = decant::BottlesManager::bottleControllers();
    for (size_t i = 0; i < bottles.size(); ++i) {
        if (bottles[i]->bottleType() == type)
            return int(i);
    }
    return -1;
}

// Each row becomes one test per size. An ASSERT that fails inside a play function leaves only that
// function: the test is marked as failed, but the picture is still drawn and shows the state it
// stopped in.
const Shot kShots[] = {
    {"extra_bottle_then_next_board", 3,
     [](GameHarness& game) {
         game.Record().SetBottleAmount(1);
         ASSERT_TRUE(game.Click("Main/btnExtraBottle"));
         game.StepSeconds(1.2);  // the pulse half-way
         // The level is changed while the extra bottle's pulse is still running, so the picture
         // shows whether the next board starts without traces of it.
         GameController::NextLevel(true);
         game.StepSeconds(1.5);
     }},
    {"first_tap_level", 11, [](GameHarness& game) { game.StepSeconds(1); }},
    {"first_lock_level_lock_tapped", 18,
     [](GameHarness& game) {
         game.StepSeconds(0.5);
         // The lock is looked up by type, so the shot does not depend on where the level places
         // it.
         const int lock = FirstBottleOfType(decant::BottleType::Lock);
         ASSERT_GE(lock, 0);
         ASSERT_TRUE(game.TapBottle(lock));
         // A short wait, so that the picture catches the board's answer to the tap rather than its
         // end.
         game.StepSeconds(0.1);
     }},
    {"bottle_lifted_under_captions", 8,
     [](GameHarness& game) {
         ASSERT_TRUE(game.TapBottle(0));
         game.StepSeconds(0.4);
     }},
    {"first_special_challenge",
     10,
     [](GameHarness& game) {
         GameController::Instance().StartNormalChallengeLevel(0);
         game.StepSeconds(1.5);
     },
     {kPhone, {540, 1170}, {1280, 800}}},
    {"second_special_challenge", 10,
     [](GameHarness& game) {
         game.Record().GetReward(0);
         GameController::Instance().StartNormalChallengeLevel(1);
         game.StepSeconds(1.5);
     }},
    {"challenge_failed_panel", 10,
     [](GameHarness& game) {
         GameController::Instance().StartNormalChallengeLevel(1);
         game.StepSeconds(1);
         // The panel is opened over a running challenge without playing it to a loss, which keeps
         // the shot short and repeatable.
         UIController::Open(UIPageId::ChallengeLevelFailed);
         game.StepSeconds(1);
     }},
    {"challenge_confirm_panel", 10,
     [](GameHarness& game) {
         UIController::Open(UIPageId::NormalChallengeConfirm);
         game.StepSeconds(1);
     }},
    {"settings_with_quick_taps",
     3,
     [](GameHarness& game) {
         ASSERT_TRUE(game.Click("Main/btnSetting"));
         game.StepSeconds(1);
     },
     {kPhone, {1280, 800}}},
    {"quick_tap_remembered", 8,
     [](GameHarness& game) {
         // The first two taps start a pour from bottle 3 into bottle 4, with one frame between
         // them so that the game handles the lift before it gets the target.
         ASSERT_TRUE(game.TapBottle(3));
         game.Step();
         ASSERT_TRUE(game.TapBottle(4));
         game.StepSeconds(0.9);
         ASSERT_TRUE(game.TapBottle(3));  // still pouring: remembered, outlined
         game.Step();
         // Proves that the third tap came while the pour was still running. Had the pour finished,
         // the tap would have been an ordinary one and the picture would show something else.
         ASSERT_EQ(decant::BottlesManager::PendingTap(),
                   decant::BottlesManager::bottleControllers()[3]);
     }},
    {"pour_half_way", 8,
     [](GameHarness& game) {
         ASSERT_TRUE(game.TapBottle(3));
         game.Step();
         ASSERT_TRUE(game.TapBottle(4));
         // Counted from the second tap, so a change to the pour's timing shifts what this shot and
         // the next one show.
         game.StepSeconds(0.75);
     }},
    {"pour_on_the_way", 8,
     [](GameHarness& game) {
         ASSERT_TRUE(game.TapBottle(3));
         game.Step();
         ASSERT_TRUE(game.TapBottle(5));  // past the empty bottle between them
         game.StepSeconds(0.2);
     }},
    {"desktop_board",
     8,
     [](GameHarness& game) { game.StepSeconds(1); },
     {{1280, 800}, {1920, 1080}}},
};

// An unset variable and an empty one both fall back to "screenshots", relative to the working
// directory.
std::filesystem::path ScreenshotDir() {
    const char* dir = std::getenv("DECANT_SCREENSHOT_DIR");
    return dir && *dir ? std::filesystem::path(dir) : std::filesystem::path("screenshots");
}

// Walks the tree depth first and fails for each active LocText whose text is empty, naming its
// term. An inactive node ends the walk for its whole subtree, so texts that are not on screen are
// not demanded.
void ExpectTranslated(const engine::Node& node, const std::string& where) {
    if (!node.activeSelf())
        return;
    if (auto* text = dynamic_cast<const decant::LocText*>(&node)) {
        EXPECT_FALSE(text->text().empty())
            << where << ": " << text->name() << " has no translation of \"" << text->term() << "\"";
    }
    for (const auto& child : node.children())
        ExpectTranslated(*child, where);
}

// The shot is held as an index into kShots, which keeps the parameter small and lets the test and
// its name read the same row.
struct Param {
    size_t shot;
    Size size;
};

// One parameter for each pair of shot and size: first_special_challenge lists three sizes and
// gives three tests, a row without sizes gives one.
std::vector<Param> AllParams() {
    std::vector<Param> params;
    for (size_t i = 0; i < std::size(kShots); ++i) {
        for (const Size size : kShots[i].sizes)
            params.push_back({i, size});
    }
    return params;
}

class BoardScreenshotsTest : public scenario::ScenarioTest,
                             public ::testing::WithParamInterface<Param> {};

TEST_P(BoardScreenshotsTest, DrawnAndTranslated) {
    const Shot& shot = kShots[GetParam().shot];
    const Size size = GetParam().size;
    const std::string name = std::string(shot.name) + "_" + std::to_string(size.width) + "x" +
                             std::to_string(size.height) + ".png";
    // SavePng needs the folder to be there. Creating it again for each later test does no harm.
    std::filesystem::create_directories(ScreenshotDir());
    Boot({.ads = decant::AdsReadiness::Never});
    std::string error;
    // The renderer has exactly the size of the picture and needs no window. Its fonts are loaded
    // separately, before anything is drawn.
    auto renderer = engine::SdlRenderer::CreateOffscreen(size.width, size.height, &error);
    ASSERT_TRUE(renderer) << error;
    ASSERT_TRUE(renderer->LoadFonts(&error)) << error;
    const engine::Vec2 pixels{float(size.width), float(size.height)};
    // Canvas and camera take the renderer's size before the level starts, so that the board and
    // the pages are laid out for the picture's own proportions.
    game().canvas().SetScreenSize(pixels);
    engine::Camera& camera = game().context().camera();
    camera.SetScreenSize(pixels);
    game().Record().SetCurLevelIndex(shot.level);
    game().Record().MaxCurLevelIndex = shot.level;
    ASSERT_TRUE(game().Click("Start/startBtn"));
    game().StepSeconds(1.5);
    shot.play(game());
    // Checked after play has run, so that texts on pages it opened are covered too.
    ExpectTranslated(game().canvas(), name);

    // Order matters from here on, because each tree is painted over the one before: the board
    // first, then the pages, then the persistent scene on top.
    renderer->Clear(engine::Color::Black());
    engine::DrawContext world{*renderer, camera.WorldToDrawMatrix()};
    engine::Scene::World().DrawTree(world);
    // The board's nodes are in world units and go through the camera's matrix. The other two trees
    // are drawn with the identity.
    engine::DrawContext screen{*renderer, engine::Affine2{}};
    engine::Scene::Canvas().DrawTree(screen);
    engine::Scene::Persistent().DrawTree(screen);
    EXPECT_TRUE(renderer->SavePng(ScreenshotDir() / name, &error)) << error;
}

INSTANTIATE_TEST_SUITE_P(Feel, BoardScreenshotsTest, ::testing::ValuesIn(AllParams()),
                         [](const ::testing::TestParamInfo<Param>& info) {
                             // Shot name and size together keep the names unique, since no row
                             // lists the same size twice.
                             return std::string(kShots[info.param.shot].name) + "_" +
                                    std::to_string(info.param.size.width) + "x" +
                                    std::to_string(info.param.size.height);
                         });

}  // namespace
