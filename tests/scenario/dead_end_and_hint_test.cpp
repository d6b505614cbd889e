// The dead-end warning and the hint in the running game: a losing move is told within a second
// with the ways back, the warning can be turned off, a hint shows the next move of a shortest
// solution (free on the first levels, paid after), a lost board makes the hint say so for
// nothing, and a new level never shows the old board's verdict. The screenshots of the strip and
// the hint go to DECANT_SCREENSHOT_DIR when set (docs/screenshots/help), else ./screenshots.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "board/bottles_manager.h"
#include "engine/camera.h"
#include "engine/scene.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "flow/dead_end_warning_setting.h"
#include "flow/game_controller.h"
#include "game_harness.h"
#include "puzzle/dead_end_check.h"
#include "puzzle/solver.h"
#include "ui/pages/dead_end_strip.h"
#include "ui/pages/main_page.h"
#include "ui/ui_controller.h"

namespace {

using decant::BoardVerdict;
using decant::BottlesManager;
using decant::UIPageId;

// Level 15 (index 14): the pours 0 into 6, 2 into 5 and 3 into 0 leave no way to finish,
// though one more bottle would; the first two leave one.
constexpr int kLosableLevel = 14;
constexpr const char* kStrip = "Main/deadEndStrip";

// Drives the real game by taps and reads the strip as a player would see it. SolveBoard gives the
// tests an answer of their own to hold the game's verdicts and hints against.
class DeadEndAndHintTest : public scenario::ScenarioTest {
protected:
    // Boots the game as well, so a test calls it once, before anything that needs game().
    void StartAt(int levelIndex) {
        // No interstitial over the board.
        Boot({.ads = decant::AdsReadiness::Never});
        game().Record().SetCurLevelIndex(levelIndex);
        game().Record().MaxCurLevelIndex = levelIndex;
        ASSERT_TRUE(game().Click("Start/startBtn"));
        game().StepSeconds(1.5);
        ASSERT_TRUE(game().WaitUntilBoardIsIdle());
    }
    // Plays one move the way a player does: tap the source, then the target, with a frame after
    // each. The last frame lets the pour begin before the wait asks whether the board is idle. The
    // move itself is not checked, so callers must pass one that the board allows.
    void Pour(int source, int target) {
        ASSERT_TRUE(game().TapBottle(source));
        game().Step();
        ASSERT_TRUE(game().TapBottle(target));
        game().Step();
        ASSERT_TRUE(game().WaitUntilBoardIsIdle());
    }
    decant::DeadEndStrip& Strip() {
        auto* strip = game().canvas().FindAs<decant::DeadEndStrip>(kStrip);
        EXPECT_NE(strip, nullptr);
        return *strip;
    }
    bool StripShown() { return Strip().activeInHierarchy(); }
    // Copies the bottles in controller order, so the solver's source and target numbers are the
    // same ones TapBottle takes.
    std::vector<decant::BottleValue> Board() {
        std::vector<decant::BottleValue> board;
        for (const auto* bottle : BottlesManager::bottleControllers())
            board.push_back(bottle->Value());
        return board;
    }
    // Solves the present board from scratch on the spot, apart from the check the game runs. Call
    // it only on an idle board, so that the copied values are those of a finished move.
    decant::Solution SolveBoard() {
        return decant::Solver(decant::PositionAsLevel(Board(), false)).Solve();
    }
};

TEST_F(DeadEndAndHintTest, ALosingMoveIsToldWithinASecondWithTheWaysBack) {
    StartAt(kLosableLevel);
    Pour(0, 6);
    Pour(2, 5);
    // A second is as long as the warning is allowed to take further down, so a strip still hidden
    // after it means the board was not judged lost.
    game().StepSeconds(1);
    EXPECT_FALSE(StripShown()) << "the board can still be won";
    Pour(3, 0);
    EXPECT_TRUE(game().StepUntil([&] { return StripShown(); }, 1.0));
    EXPECT_EQ(game().TextAt(std::string(kStrip) + "/message"), "No way to finish from here");
    // All three ways back are offered here. The extra bottle is the conditional one: this board
    // becomes winnable with one more.
    EXPECT_TRUE(Strip().undoBtn->activeSelf());
    EXPECT_TRUE(Strip().restartBtn->activeSelf());
    EXPECT_TRUE(Strip().addBottleBtn->activeSelf()) << "one more bottle saves this board";
    // The verdict was proved: no solution exists from here.
    EXPECT_EQ(SolveBoard().status, decant::SolveStatus::Unsolvable);

    ASSERT_TRUE(game().Click(std::string(kStrip) + "/undoBtn"));
    game().Step(2);
    EXPECT_FALSE(StripShown());
    // Hiding the strip after the undo is not enough. The extra second gives a new verdict on the
    // restored board time to show it again, which must not happen.
    game().StepSeconds(1);
    EXPECT_FALSE(StripShown()) << "one move back the board can be won";
}

TEST_F(DeadEndAndHintTest, TheWarningTurnedOffStaysSilentAndIsSaved) {
    StartAt(kLosableLevel);
    ASSERT_TRUE(game().Click("Main/btnSetting"));
    game().StepSeconds(1);
    ASSERT_TRUE(game().Click("Info/trans/deadEndWarningBtn"));
    // The fallback of -1 would show up if nothing had been saved, so 0 proves that the choice was
    // written.
    EXPECT_EQ(engine::Settings::GetInt(decant::dead_end_warning::kSettingKey, -1), 0);
    ASSERT_TRUE(game().Click("Info/trans/closeBtn"));
    game().StepSeconds(1);
    // The number of checks started is noted before the losing moves. Finding it unchanged
    // afterwards shows that no search ran at all, not merely that its result was kept hidden.
    const int started = BottlesManager::Instance().check().started();
    Pour(0, 6);
    Pour(2, 5);
    Pour(3, 0);
    game().StepSeconds(1.5);
    EXPECT_FALSE(StripShown());
    EXPECT_EQ(BottlesManager::Instance().check().started(), started);

    // Asked for a hint, the lost board says so all the same, and costs nothing.
    game().Record().SetCoinCount(500);
    ASSERT_TRUE(game().Click("Main/btnHint"));
    EXPECT_TRUE(game().StepUntil([&] { return StripShown(); }, 1.0));
    // The purse could pay for a hint, so neither a missing offer nor the unchanged 500 coins can
    // be put down to a lack of money.
    EXPECT_FALSE(game().IsOpen(UIPageId::Hint));
    EXPECT_EQ(game().Record().CoinCount(), 500);
    // The same three pours with the warning on do offer the bottle, so the button stays hidden
    // here for want of a search and not because of the board.
    EXPECT_FALSE(Strip().addBottleBtn->activeSelf()) << "not searched with the warning off";
}

TEST_F(DeadEndAndHintTest, AFreeHintIsTheFirstMoveOfAShortestSolution) {
    StartAt(1);
    // Solved before the hint is asked for, while the board is still untouched, to have the
    // expected move at hand.
    const decant::Solution before = SolveBoard();
    ASSERT_TRUE(before.solved());
    // Without the proof that the solution is shortest, the length comparison at the end would say
    // nothing.
    ASSERT_TRUE(before.shortest);
    ASSERT_TRUE(game().Click("Main/btnHint"));
    // HintSource is -1 while no hint is shown. Bottle 0 is a valid source, hence the test for >=
    // 0.
    EXPECT_TRUE(game().StepUntil([] { return BottlesManager::HintSource() >= 0; }, 1.0));
    EXPECT_FALSE(game().IsOpen(UIPageId::Hint)) << "free on the first levels";
    const int source = BottlesManager::HintSource();
    const int target = BottlesManager::HintTarget();
    EXPECT_EQ(source, before.moves.front().source);
    EXPECT_EQ(target, before.moves.front().target);
    EXPECT_TRUE(game().canvas().Find("Main/hintGuide/hand")->activeSelf());

    Pour(source, target);
    EXPECT_EQ(BottlesManager::HintSource(), -1) << "the tap ends the hint";
    // The hint itself is already cleared at this point. The page gets one frame to follow and hide
    // the hand.
    game().Step();
    EXPECT_FALSE(game().canvas().Find("Main/hintGuide/hand")->activeSelf());
    const decant::Solution after = SolveBoard();
    ASSERT_TRUE(after.shortest);
    // A move on a shortest path takes exactly one off the distance: from 9 moves to 8, say. A
    // wasted move would leave it the same or longer.
    EXPECT_EQ(after.length(), before.length() - 1);
}

TEST_F(DeadEndAndHintTest, APaidHintTakesTheTuningsPriceInCoins) {
    StartAt(5);
    // Enough for one hint: the price of 100 leaves 50, so a hint charged twice or not at all would
    // be noticed.
    game().Record().SetCoinCount(150);
    ASSERT_TRUE(game().Click("Main/btnHint"));
    EXPECT_TRUE(game().StepUntil([&] { return game().IsOpen(UIPageId::Hint); }, 1.0));
    game().StepSeconds(1);
    EXPECT_EQ(game().TextAt("Hint/trans/panel/coinBtn/priceText"), "100");
    // Opening the offer must not give the move away before the coins are taken.
    EXPECT_EQ(BottlesManager::HintSource(), -1) << "not shown before it is paid";
    ASSERT_TRUE(game().Click("Hint/trans/panel/coinBtn"));
    game().Step(2);
    EXPECT_EQ(game().Record().CoinCount(), 50);
    EXPECT_GE(BottlesManager::HintSource(), 0);
}

TEST_F(DeadEndAndHintTest, ANewLevelNeverShowsTheOldBoardsVerdict) {
    StartAt(kLosableLevel);
    Pour(0, 6);
    Pour(2, 5);
    Pour(3, 0);
    ASSERT_TRUE(game().StepUntil([&] { return StripShown(); }, 1.0));
    // A restart from the strip: gone the moment the board is built again, not a frame later.
    ASSERT_TRUE(game().Click(std::string(kStrip) + "/restartBtn"));
    EXPECT_FALSE(StripShown()) << "over the restarted board";
    game().StepSeconds(1.5);  // the board slides in
    ASSERT_TRUE(game().WaitUntilBoardIsIdle());
    // The same losing moves after the restart must bring the strip back, which shows that the
    // restart cleared the old verdict without silencing the check. It also puts the strip up again
    // for the change of level.
    Pour(0, 6);
    Pour(2, 5);
    Pour(3, 0);
    ASSERT_TRUE(game().StepUntil([&] { return StripShown(); }, 1.0));
    decant::GameController::NextLevel(true);
    EXPECT_FALSE(StripShown()) << "over the new level's board";
    game().Step();
    // Looks at every frame for about two seconds, so that a late answer about the old board would
    // be caught even if it showed for a single frame.
    for (int frame = 0; frame < 120; ++frame) {
        EXPECT_FALSE(StripShown()) << "frame " << frame;
        game().Step();
    }
}

// The strip keeps clear of the bottles on the fullest boards (14 bottles in two rows) and on
// wall boards, at the phone sizes and a desktop window.
TEST_F(DeadEndAndHintTest, TheStripKeepsClearOfTheBottles) {
    // Levels are picked by what they contain rather than by number, so the test still finds a
    // fitting board when the level list changes.
    struct Case {
        const char* what;
        bool (*pick)(const decant::LevelData&);
    };
    const Case cases[] = {
        {"14 bottles", [](const decant::LevelData& l) { return l.BottleCount() >= 14; }},
        {"a wall", [](const decant::LevelData& l) { return l.hasDividingWall; }},
    };
    Boot({.ads = decant::AdsReadiness::Never});
    ASSERT_TRUE(game().Click("Start/startBtn"));
    game().StepSeconds(1.5);
    for (const Case& c : cases) {
        // Ends at the first match, because index is then no longer negative. If no level fits it
        // stays -1 and the assertion below names the case.
        int index = -1;
        const auto& all = decant::GameController::LevelDatabase().LevelData;
        for (size_t i = 0; i < all.size() && index < 0; ++i)
            index = c.pick(all[i]) ? int(i) : -1;
        ASSERT_GE(index, 0) << c.what;
        for (const engine::Vec2 size :
             {engine::Vec2{540, 960}, engine::Vec2{540, 1170}, engine::Vec2{1280, 800}}) {
            SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(int(size.x)) + "x" +
                         std::to_string(int(size.y)));
            // Both sizes are set before the level starts, so that the board is laid out for the
            // window being tested.
            game().canvas().SetScreenSize(size);
            game().context().camera().SetScreenSize(size);
            game().Record().SetCurLevelIndex(index);
            game().Record().MaxCurLevelIndex = index;
            decant::GameController::Instance().StartLevel(index);
            game().StepSeconds(1.5);
            ASSERT_TRUE(game().WaitUntilBoardIsIdle());
            decant::DeadEndStrip& strip = Strip();
            // The strip is shown by force, as only its place matters and the board need not be
            // lost. It must be placed before the layout is refreshed, and both must happen before
            // its rectangle is read.
            strip.SetActive(true);
            strip.Place();
            game().canvas().RefreshLayout();
            const auto toScreen = strip.LocalToScreen();
            ASSERT_TRUE(toScreen);
            const engine::Rect local = strip.localRect();
            // Screen y grows downwards: the strip's top edge must lie below every bottle's foot.
            const float stripTop = toScreen->Apply({local.x, local.y + local.h}).y;
            const float stripBottom = toScreen->Apply({local.x, local.y}).y;
            // Taking the smaller value gives the upper edge on screen whichever way the transform
            // turns y: edges at 700 and 760 give 700.
            const float top = std::min(stripTop, stripBottom);
            engine::Camera& camera = game().context().camera();
            for (const auto* bottle : BottlesManager::bottleControllers()) {
                // The foot is taken at the bottle's own x and the height of its bottom pivot, then
                // flipped to count from the top. On a screen 960 high, a foot 260 up lies at 700,
                // and a strip starting at 700 passes. The extra pixel allows for rounding.
                const engine::Vec2 foot = camera.WorldToScreenPoint(
                    {bottle->position().x, bottle->bottomLeftPivot()->position().y});
                EXPECT_LE(camera.screenSize().y - foot.y, top + 1) << "a bottle's foot under it";
            }
            // Hidden again so that the next size starts without a strip left over from this one.
            strip.SetActive(false);
        }
    }
}

// ----- screenshots -----

std::filesystem::path ScreenshotDir() {
    const char* dir = std::getenv("DECANT_SCREENSHOT_DIR");
    return dir && *dir ? std::filesystem::path(dir) : std::filesystem::path("screenshots");
}

struct Shot {
    const char* language;
    int width, height;
};

// Inherits the helpers of DeadEndAndHintTest and adds drawing, with one run for each language and
// window size.
class DeadEndAndHintScreenshots : public DeadEndAndHintTest,
                                  public ::testing::WithParamInterface<Shot> {
protected:
    // Paints the board through the camera, then the pages and the persistent scene in screen
    // space, each over the last. The renderer is passed in because the resized picture needs a
    // second one of another size.
    void Draw(const std::string& name, engine::SdlRenderer& renderer) {
        renderer.Clear(engine::Color::Black());
        engine::DrawContext world{renderer, game().context().camera().WorldToDrawMatrix()};
        engine::Scene::World().DrawTree(world);
        engine::DrawContext screen{renderer, engine::Affine2{}};
        engine::Scene::Canvas().DrawTree(screen);
        engine::Scene::Persistent().DrawTree(screen);
        std::string error;
        EXPECT_TRUE(renderer.SavePng(ScreenshotDir() / name, &error)) << error;
    }
};

TEST_P(DeadEndAndHintScreenshots, WarningAndHint) {
    const Shot shot = GetParam();
    const std::string suffix = std::string("_") + shot.language + "_" + std::to_string(shot.width) +
                               "x" + std::to_string(shot.height) + ".png";
    std::filesystem::create_directories(ScreenshotDir());
    // The language is chosen at boot, so every text in the pictures is in it from the first page
    // on.
    Boot({.language = shot.language, .ads = decant::AdsReadiness::Never});
    std::string error;
    auto renderer = engine::SdlRenderer::CreateOffscreen(shot.width, shot.height, &error);
    ASSERT_TRUE(renderer) << error;
    ASSERT_TRUE(renderer->LoadFonts(&error)) << error;
    const engine::Vec2 pixels{float(shot.width), float(shot.height)};
    game().canvas().SetScreenSize(pixels);
    game().context().camera().SetScreenSize(pixels);
    game().Record().SetCurLevelIndex(kLosableLevel);
    game().Record().MaxCurLevelIndex = kLosableLevel;
    ASSERT_TRUE(game().Click("Start/startBtn"));
    game().StepSeconds(1.5);
    ASSERT_TRUE(game().WaitUntilBoardIsIdle());

    ASSERT_TRUE(game().Click("Main/btnHint"));
    ASSERT_TRUE(game().StepUntil([&] { return game().IsOpen(UIPageId::Hint); }, 1.0));
    game().StepSeconds(1);
    Draw("hint_offer" + suffix, *renderer);
    // Coins are handed out only after the offer has been drawn, so the first picture shows it with
    // the purse as booted.
    game().Record().SetCoinCount(250);
    ASSERT_TRUE(game().Click("Hint/trans/panel/coinBtn"));
    game().StepSeconds(1.2);
    Draw("hint" + suffix, *renderer);

    Pour(0, 6);
    Pour(2, 5);
    Pour(3, 0);
    ASSERT_TRUE(game().StepUntil([&] { return StripShown(); }, 1.0));
    game().StepSeconds(0.5);
    Draw("dead_end_warning" + suffix, *renderer);

    // A live resize of the phone-sized window to a wide one: the strip keeps clear of the board.
    if (shot.width != 540 || shot.height != 960)
        return;
    auto wide = engine::SdlRenderer::CreateOffscreen(800, 600, &error);
    ASSERT_TRUE(wide) << error;
    ASSERT_TRUE(wide->LoadFonts(&error)) << error;
    // The size changes while the strip is already up, unlike the other pictures, where it was set
    // before the level started. The half second afterwards lets board and strip settle in the new
    // window.
    game().canvas().SetScreenSize({800, 600});
    game().context().camera().SetScreenSize({800, 600});
    game().StepSeconds(0.5);
    EXPECT_TRUE(StripShown());
    Draw(std::string("dead_end_warning_") + shot.language + "_resized_540x960_to_800x600.png",
         *wide);
}

INSTANTIATE_TEST_SUITE_P(Help, DeadEndAndHintScreenshots,
                         ::testing::Values(Shot{"en", 540, 960}, Shot{"en", 540, 1170},
                                           Shot{"en", 1280, 800}, Shot{"zh-Hans", 540, 960},
                                           Shot{"zh-Hans", 540, 1170}, Shot{"zh-Hans", 1280, 800}),
                         [](const ::testing::TestParamInfo<Shot>& info) {
                             std::string name = std::string(info.param.language) + "_" +
                                                std::to_string(info.param.width) + "x" +
                                                std::to_string(info.param.height);
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter's name, so zh-Hans at 540x960 becomes zh_Hans_540x960.
                             // The file names keep the hyphen.
                             for (char& c : name) {
                                 if (c == '-')
                                     c = '_';
                             }
                             return name;
                         });

}  // namespace
