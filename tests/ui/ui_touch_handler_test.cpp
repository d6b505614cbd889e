// Taps on the screen reach the board: a bottle's body or its tap, through the input router.
#include <gtest/gtest.h>

#include "app/play_script.h"
#include "board/bottles_manager.h"
#include "engine/camera.h"
#include "engine/scene.h"
#include "engine/ui/image.h"
#include "puzzle/level_data.h"
#include "ui/ui_touch_handler.h"
#include "ui_fixture.h"

namespace {

using decant::BottlesManager;

// Four bottles behind a wall: bottle 0 is a tap bottle draining into bottle 2.
decant::LevelData TapLevel() {
    // Only the two filled bottles are listed in BottleData; the other two of the four come from
    // EmptyBottleCount. The tap move test needs both kinds, since bottle 0 has to find room in
    // bottle 2.
    decant::LevelData level;
    level.FullBottleCount = 2;
    level.EmptyBottleCount = 2;
    level.hasDividingWall = true;
    level.playType = decant::PlayType::Tap;
    level.BottleData = {
        {{decant::WaterLayer(2, 1), decant::WaterLayer(2, 3)}, decant::BottleType::Tap},
        {{decant::WaterLayer(3, 2), decant::WaterLayer(1, 1)}, decant::BottleType::Normal},
    };
    return level;
}

class UITouchHandlerTest : public uitest::PageLayerTest {
protected:
    // The order matters: the camera takes the canvas's screen size and becomes the main one before
    // any point is converted, and the level hook is set before InitBottles builds the board from
    // it. The touch handler goes in last, over a board already checked to hold its four bottles.
    void SetUp() override {
        PageLayerTest::SetUp();
        auto* camera = engine::Scene::World().AddChild<engine::Camera>("Main Camera");
        camera->SetScreenSize(canvas->screenSize());
        engine::Camera::SetMain(camera);
        board = engine::Scene::World().AddChild<BottlesManager>();
        // The hook hands out the address of the fixture's own member, so a test can assign `level`
        // and call InitBottles again to get a different board.
        board->Hooks().levelData = [this] { return &level; };
        board->InitPools();
        board->InitBottles();
        StepSeconds(1);
        ASSERT_EQ(BottlesManager::bottleControllers().size(), 4u);
        decant::UITouchHandler::Install(*canvas);
    }
    // A bottle without a screen point fails the test with the reason but does not stop it; the
    // zero point returned then only lets the remaining lines run.
    engine::Vec2 PointOf(int bottle, bool tap) {
        std::string error;
        auto point = decant::BottleScreenPoint(*canvas, bottle, tap, &error);
        EXPECT_TRUE(point) << error;
        return point.value_or(engine::Vec2{});
    }

    decant::LevelData level = TapLevel();
    BottlesManager* board = nullptr;
};

TEST_F(UITouchHandlerTest, ATapOnTheTapMarkerIsATapMoveOfItsBottle) {
    canvas->input().Tap(PointOf(0, true));
    EXPECT_TRUE(log.Contains("raycast tapclicked"));
    EXPECT_TRUE(board->isTapClicked);
    EXPECT_TRUE(log.Contains("Tap clicked True"));
    ASSERT_EQ(BottlesManager::MoveOpStack().size(), 1u);
    const auto& move = BottlesManager::MoveOpStack().back();
    EXPECT_TRUE(move.isTap);
    EXPECT_EQ(move.Source, BottlesManager::bottleControllers()[0]);
    EXPECT_EQ(move.Target, BottlesManager::bottleControllers()[2]);
}

TEST_F(UITouchHandlerTest, ATapOnTheBodySelectsTheBottle) {
    canvas->input().Tap(PointOf(1, false));
    EXPECT_TRUE(log.Contains("raycast bottleclicked"));
    EXPECT_FALSE(board->isTapClicked);
    EXPECT_EQ(BottlesManager::sourceBottle(), BottlesManager::bottleControllers()[1]);

    // The lookup itself refuses what cannot be tapped: a tap marker on a normal bottle, and index
    // 4, one past the last of the four bottles.
    std::string error;
    EXPECT_FALSE(decant::BottleScreenPoint(*canvas, 1, true, &error)) << "bottle 1 has no tap";
    EXPECT_EQ(error, "bottle 1 has no tap");
    EXPECT_FALSE(decant::BottleScreenPoint(*canvas, 4, false, &error));
}

TEST_F(UITouchHandlerTest, TapsBesideTheBottlesOrOnAPageDoNotReachTheBoard) {
    canvas->input().Tap({5, 5});
    EXPECT_FALSE(log.Contains("raycast"));
    EXPECT_EQ(BottlesManager::sourceBottle(), nullptr);

    // The cover stretches over the whole canvas, and the point tapped is the one that selects
    // bottle 1 in the test above, so the cover alone makes the difference.
    auto* cover = canvas->AddChild<engine::Image>("cover");
    cover->SetLayout(engine::RectLayout::Stretch());
    canvas->input().Tap(PointOf(1, false));
    EXPECT_FALSE(log.Contains("raycast")) << "the page takes the tap";
    EXPECT_EQ(BottlesManager::sourceBottle(), nullptr);
}

}  // namespace

// With quick taps, a tap where a pouring bottle rests is remembered for it; without, it misses.
TEST_F(UITouchHandlerTest, ATapOnTheRestingPlaceOfAnAwayBottleIsRememberedWithQuickTaps) {
    // Each pass builds a fresh board of one filled and two empty bottles, so the pour of the first
    // pass leaves nothing behind for the second.
    for (bool quickTaps : {true, false}) {
        SCOPED_TRACE(quickTaps ? "quick taps" : "exact taps");
        level = decant::LevelData{};
        level.FullBottleCount = 1;
        level.EmptyBottleCount = 2;
        level.BottleData = {{{decant::WaterLayer(3, 0)}, decant::BottleType::Normal}};
        board->InitBottles();
        StepSeconds(1);
        board->SetQuickTaps(quickTaps);
        // Taken before the pour starts, because the bottle's screen point moves with it once it
        // leaves.
        const engine::Vec2 restingPlace = PointOf(0, false);
        canvas->input().Tap(restingPlace);
        canvas->input().Tap(PointOf(1, false));
        StepFrames(20);
        auto& bottle = *BottlesManager::bottleControllers()[0];
        ASSERT_NE(bottle.State(), decant::BottleState::Idle) << "away pouring";
        // Canvas points count y from the top and the camera's from the bottom, hence the flip: on
        // a screen 960 high, y 100 becomes 860. The empty raycast proves that the next tap can
        // only reach the bottle by its remembered place.
        ASSERT_FALSE(decant::UITouchHandler::Raycast(*engine::MainCameraWorldPoint(
            {restingPlace.x, canvas->screenSize().y - restingPlace.y})))
            << "nothing is drawn there now";
        canvas->input().Tap(restingPlace);
        // One check serves both passes: the pending tap must be this bottle with quick taps on,
        // and must not be with them off.
        EXPECT_EQ(BottlesManager::PendingTap() == &bottle, quickTaps);
        canvas->input().Tap({5, 5});
        EXPECT_EQ(BottlesManager::PendingTap(), nullptr) << "a miss forgets it";
    }
}
