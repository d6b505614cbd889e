// The offer pages drawn as the app draws them, at a phone, a tall phone and a desktop window, in
// English and Chinese: PNGs for people to look at, written to DECANT_SCREENSHOT_DIR when set
// (docs/screenshots/offers when refreshing them), else to ./screenshots. Every text of the pages
// must have a translation in the shown language.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <tuple>

#include "engine/camera.h"
#include "engine/scene.h"
#include "engine/sdl/sdl_renderer.h"
#include "engine/ui/canvas.h"
#include "flow/game_controller.h"
#include "game_harness.h"
#include "ui/loc_text.h"
#include "ui/ui_base_page.h"
#include "ui/ui_controller.h"

namespace {

using decant::UIController;
using decant::UIPageId;

// Each test puts the game into a prepared state, opens one offer page, checks its labels and
// writes one picture of the whole screen. A Shot holds what differs between pages: the record
// values, the level, the advert readiness and the time the page needs to settle. The tests pick
// shots and sizes by their position in the tables below, and the language, size and shot name
// together form the file name. The record has to be prepared before Start is pressed, and the page
// drawn after its opening has run.
struct Shot {
    const char* name;
    UIPageId page;
    // Zero-based, and written to both level indexes of the record.
    int level;
    // Runs after the level has been set and before the game is started, so it has the last word on
    // the record.
    std::function<void(decant::RecordData&)> prepare;
    // Game time between opening the page and drawing it. The envelope's longer opening needs 2.6
    // seconds, the panels 0.6.
    double openSeconds;
    decant::AdsReadiness ads = decant::AdsReadiness::Always;
};

// The values are chosen for what they show: level 0 gives the free envelope, and 1805 seconds are
// 30 minutes and 5 seconds on the speed page. Names must differ, or one picture would overwrite
// another.
const Shot kShots[] = {
    {"extra_undo", UIPageId::ExtraUndo, 3,
     [](decant::RecordData& r) {
         // Enough for the price of 600, so the label is drawn in its normal colour.
         r.SetCoinCount(650);
         r.SetUndoTimes(0);
     },
     0.6},
    {"extra_undo_no_video", UIPageId::ExtraUndo, 3,
     [](decant::RecordData& r) {
         // Below the price, and with no advert ready, so both ways to get undos are drawn in their
         // unavailable look.
         r.SetCoinCount(80);
         r.SetUndoTimes(0);
     },
     0.6, decant::AdsReadiness::Never},
    {"extra_bottle", UIPageId::ExtraBottle, 3, [](decant::RecordData& r) { r.SetCoinCount(120); },
     0.6},
    {"red_envelope", UIPageId::RedEnvelope, 3, [](decant::RecordData&) {}, 2.6},
    {"red_envelope_free", UIPageId::RedEnvelope, 0, [](decant::RecordData&) {}, 2.6},
    {"speed_up", UIPageId::SpeedUp, 3, [](decant::RecordData& r) { r.LeftTime = 1805; }, 0.6},
};

struct Size {
    int width, height;
};
// Two upright sizes of equal width but different height, and one wider than it is high, so the
// layout is stretched both ways.
constexpr Size kSizes[] = {{540, 960}, {540, 1170}, {1280, 800}};

std::filesystem::path ScreenshotDir() {
    const char* dir = std::getenv("DECANT_SCREENSHOT_DIR");
    // A variable that is set but empty counts as unset. The fallback is relative to the folder the
    // test runs in.
    return dir && *dir ? std::filesystem::path(dir) : std::filesystem::path("screenshots");
}

// Every translated label below `node` that is showing has a text.
void ExpectTranslated(const engine::Node& node, const std::string& where) {
    // A hidden node ends the walk for its whole subtree. Since the walk comes from above, checking
    // the node's own flag is enough.
    if (!node.activeSelf())
        return;
    if (auto* text = dynamic_cast<const decant::LocText*>(&node)) {
        // The message gives the picture's name and the term, enough to find the missing entry for
        // that language.
        EXPECT_FALSE(text->text().empty()) << where << ": no translation of " << text->term();
    }
    for (const auto& child : node.children())
        ExpectTranslated(*child, where);
}

using Param = std::tuple<const char*, size_t, size_t>;  // language, shot, size

class OfferScreenshotsTest : public scenario::ScenarioTest,
                             public ::testing::WithParamInterface<Param> {};

TEST_P(OfferScreenshotsTest, DrawnAndTranslated) {
    const std::string language = std::get<0>(GetParam());
    const Shot& shot = kShots[std::get<1>(GetParam())];
    const Size size = kSizes[std::get<2>(GetParam())];
    const std::string name = std::string(shot.name) + "_" + language + "_" +
                             std::to_string(size.width) + "x" + std::to_string(size.height) +
                             ".png";
    // Missing parent folders are made too, and a folder that already exists is no error.
    std::filesystem::create_directories(ScreenshotDir());
    // The phone reports a full tag, "zh-CN", while the file name keeps the short "zh".
    Boot({.language = language == "zh" ? "zh-CN" : "en", .ads = shot.ads});
    std::string error;
    auto renderer = engine::SdlRenderer::CreateOffscreen(size.width, size.height, &error);
    ASSERT_TRUE(renderer) << error;
    ASSERT_TRUE(renderer->LoadFonts(&error)) << error;
    const engine::Vec2 pixels{float(size.width), float(size.height)};
    // The canvas gets the picture's size before the pages open, so they are laid out for it; the
    // camera is given the same size before drawing.
    game().canvas().SetScreenSize(pixels);
    game().Record().SetCurLevelIndex(shot.level);
    game().Record().MaxCurLevelIndex = shot.level;
    shot.prepare(game().Record());
    ASSERT_TRUE(game().Click("Start/startBtn"));
    game().StepSeconds(1.5);
    UIController::Open(shot.page);
    game().StepSeconds(shot.openSeconds);
    if (shot.page == UIPageId::ExtraBottle) {
        // The shot's 120 coins are below the price, so the press brings up the hint. With 600 or
        // more it would buy a bottle and close the page before the drawing.
        ASSERT_TRUE(game().Click("ExtraBottle/trans/panel/coinBtn"));  // shows the hint
    }
    game().Step();
    ExpectTranslated(*UIController::GetPage(shot.page), name);

    renderer->Clear(engine::Color::Black());
    engine::Camera& camera = game().context().camera();
    camera.SetScreenSize(pixels);
    engine::DrawContext world{*renderer, camera.WorldToDrawMatrix()};
    // The order of drawing is the order of the layers: the board through the camera, then the
    // pages over it, then the persistent nodes on top.
    engine::Scene::World().DrawTree(world);
    engine::DrawContext screen{*renderer, engine::Affine2{}};
    engine::Scene::Canvas().DrawTree(screen);
    engine::Scene::Persistent().DrawTree(screen);
    EXPECT_TRUE(renderer->SavePng(ScreenshotDir() / name, &error)) << error;
}

// Two languages, six shots and three sizes make 36 tests. The ranges stop before the table sizes,
// so a new entry in either table is picked up without a change here.
INSTANTIATE_TEST_SUITE_P(Offers, OfferScreenshotsTest,
                         ::testing::Combine(::testing::Values("en", "zh"),
                                            ::testing::Range(size_t(0), std::size(kShots)),
                                            ::testing::Range(size_t(0), std::size(kSizes))));

}  // namespace
