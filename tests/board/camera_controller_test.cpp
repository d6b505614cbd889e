// The layout on real screens: rows and spacing in pixels, the camera's framing and zoom, pipes,
// the new-bottle pulse, and screens other than 9:16.

#include "board/camera_controller.h"

#include <gtest/gtest.h>

#include "board/bottle_view.h"
#include "engine/camera.h"
#include "engine/scene.h"
#include "support/board_fixture.h"
#include "support/recording_renderer.h"

namespace decant {
namespace {

using testsupport::MakeLevel;
using testsupport::TestBottle;

class BoardFramingTest : public testsupport::BoardTest {
protected:
    void UseScreen(float width, float height) {
        if (!camera) {
            camera = engine::Scene::World().AddChild<engine::Camera>("Main Camera");
            engine::Camera::SetMain(camera);
        }
        camera->SetScreenSize({width, height});
    }
    void SetUp() override {
        BoardTest::SetUp();
        UseScreen(1080, 1920);
    }
    LevelData Bottles(int full, int empty) {
        std::vector<TestBottle> bottles(size_t(full), TestBottle{{{4, 0}}});
        return MakeLevel(bottles, empty);
    }
    // The level built, slid in and the camera's zoom finished.
    void Build(const LevelData& level) {
        Play(level);
        StepSeconds(0.2);
    }
    engine::Vec2 OnScreen(int index) {
        return camera->WorldToScreenPoint(B(index).position().xy());
    }

    engine::Camera* camera = nullptr;
};

TEST_F(BoardFramingTest, RowsFollowTheSpacingRuleOnA1080PixelScreen) {
    Build(Bottles(3, 2));
    const float x5[] = {150, 345, 540, 735, 930};
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(OnScreen(i).x, x5[i], 0.05f) << i;
        EXPECT_NEAR(OnScreen(i).y, 960, 0.05f) << i;
    }
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 6);

    const float upper = GameContent::GameDefine().bottlePosTwoRow1;
    const float lower = GameContent::GameDefine().bottlePosTowRow2;
    Build(Bottles(4, 2));  // 3 over 3, the lower row straight below
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(OnScreen(i).x, OnScreen(i + 3).x, 0.05f);
        EXPECT_NEAR(OnScreen(i).y, upper * 1920, 0.05f);
        EXPECT_NEAR(OnScreen(i + 3).y, lower * 1920, 0.05f);
    }
    Build(Bottles(5, 2));  // 4 over 3, the lower row centred with its own gaps
    EXPECT_NEAR(OnScreen(3).y, upper * 1920, 0.05f);
    EXPECT_NEAR(OnScreen(4).y, lower * 1920, 0.05f);
    EXPECT_NEAR(OnScreen(4).x, (1080 - 270) / 4.0f + 45, 0.05f);
    EXPECT_NEAR(OnScreen(5).x, 540, 0.05f);
}

TEST_F(BoardFramingTest, AnExtraBottleMakesTwoRowsPulsesAndZooms) {
    Build(Bottles(3, 2));
    board->AddEmptyBottle();
    ASSERT_EQ(BottleCount(), 6);
    EXPECT_NEAR(OnScreen(5).y, GameContent::GameDefine().bottlePosTowRow2 * 1920, 0.05f)
        << "one row became two";
    StepSeconds(0.4);
    EXPECT_GT(B(5).localScale().x, 1.02f) << "the new bottle pulses";
    EXPECT_FLOAT_EQ(B(4).localScale().x, 1);

    BottlesManager::SetExtraEmptyBottleGetted(false);  // a new level, as the flow starts it
    Build(Bottles(6, 2));                              // 8 bottles: 6.5; a ninth needs 7
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 6.5f);
    board->AddEmptyBottle();
    StepSeconds(0.25);
    EXPECT_GT(camera->orthographicSize(), 6.55f);
    EXPECT_LT(camera->orthographicSize(), 6.95f) << "half-way through the 0.5 s zoom";
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 7);
    EXPECT_NEAR(OnScreen(8).y, GameContent::GameDefine().bottlePosTowRow2 * 1920, 0.05f)
        << "placed for the final framing";
}

TEST_F(BoardFramingTest, PipesHangBesideTheirTapBottlesAndTheWallBelowTheRow) {
    LevelData level = MakeLevel(
        {{{{4, 0}}, BottleType::Tap}, {{{4, 1}}}, {{{4, 2}}, BottleType::Tap}, {{{4, 3}}}}, 4,
        PlayType::Tap);
    level.hasDividingWall = true;
    Build(level);
    const auto& pipes = BottlesManager::pipes();
    ASSERT_EQ(pipes.size(), 2u);
    float offset = GameContent::GameDefine().pipeOffset;
    for (int k = 0; k < 2; ++k) {
        engine::Vec3 bottle = B(2 * k).position(), pipe = pipes[size_t(k)]->position();
        EXPECT_NEAR(pipe.x, bottle.x + 0.025f, 1e-4f);
        EXPECT_NEAR(pipe.y, bottle.y - offset, 1e-4f);
    }
    EXPECT_NEAR(board->tapWall()->position().y, B(0).position().y - offset, 1e-4f);
    // The tap and its stream sit on the pipe, under the bottle.
    EXPECT_NEAR(B(0).tapPivot()->position().x, pipes[0]->position().x, 1e-4f);
    EXPECT_LT(B(0).tapMarker()->position().y, B(0).position().y - 1.6f);
}

struct ScreenCase {
    float width, height;
};

// Phones from 9:16 to 9:21 and desktop windows show the same board: the same share of the
// width per bottle, the whole row on screen.
TEST_F(BoardFramingTest, TwoRowsAtTheSmallestCameraLeaveRoomForACapAndALift) {
    // 3 over 3 at camera size 6, the rows' tightest framing: below, a capped bottle and a lifted
    // one; neither may reach into the bottle above it.
    Build(MakeLevel({{{{2, 0}, {2, 1}}},
                     {{{2, 1}, {2, 0}}},
                     {{{2, 2}, {2, 3}}},
                     {{{2, 3}, {2, 2}}},
                     {{{4, 4}}}},
                    1));
    ASSERT_FLOAT_EQ(camera->orthographicSize(), 6);
    ASSERT_TRUE(B(4).cap()->activeSelf());
    Tap(3);
    StepSeconds(0.5);
    // The drawn extent of each bottle in screen pixels (y down), from what its view draws.
    auto extent = [&](int index) {
        testsupport::RecordingRenderer renderer;
        BottleView view;
        view.Draw({renderer, camera->WorldToDrawMatrix(), 1}, B(index));
        std::pair<float, float> topBottom{1e9f, -1e9f};
        for (const auto& call : renderer.geometry) {
            for (const engine::Vertex& v : call.vertices) {
                topBottom.first = std::min(topBottom.first, v.position.y);
                topBottom.second = std::max(topBottom.second, v.position.y);
            }
        }
        return topBottom;
    };
    for (int below = 3; below < 6; ++below) {
        EXPECT_GT(extent(below).first, extent(below - 3).second + 4) << "bottle " << below;
    }
}

TEST_F(BoardFramingTest, OtherScreensFrameTheSameBoard) {
    UseScreen(1080, 1920);
    Build(Bottles(12, 2));
    std::vector<float> reference;
    for (int i = 0; i < 14; ++i)
        reference.push_back(OnScreen(i).x / 1080);
    float halfWidthWorld = camera->HalfExtents().x;

    for (ScreenCase screen : {ScreenCase{1080, 2340}, {1080, 2520}, {720, 1280}, {1920, 1080}}) {
        UseScreen(screen.width, screen.height);
        Build(Bottles(12, 2));
        engine::Rect column = CameraController::BoardColumn(camera->screenSize());
        for (int i = 0; i < 14; ++i) {
            engine::Vec2 at = OnScreen(i);
            EXPECT_NEAR((at.x - column.x) / column.w, reference[size_t(i)], 1e-4f)
                << screen.width << "x" << screen.height << " bottle " << i;
            EXPECT_GT(at.y, 0);
            EXPECT_LT(at.y, screen.height);
        }
        float columnWorld = column.w / screen.height * camera->orthographicSize();
        EXPECT_NEAR(columnWorld, halfWidthWorld, 1e-3f) << "the bottles keep their size";
        if (screen.width / screen.height < 9.0f / 16) {
            EXPECT_GT(camera->orthographicSize(), 7.8f) << "a taller phone shows more height";
        }
    }
    // A window resized during play keeps the board framed.
    UseScreen(1080, 2520);
    Step();
    EXPECT_NEAR(camera->HalfExtents().x, halfWidthWorld, 1e-3f);
}

// A desktop window has height to spare beside the column: a board without a wall lies in one row
// across it, its bottles as tall against the window's height as a phone shows them against its
// width; a walled board keeps its two rows in the column.
TEST_F(BoardFramingTest, AWideWindowLaysABoardWithoutAWallInOneRowAsTallAsOnAPhone) {
    UseScreen(1080, 1920);
    Build(Bottles(4, 2));
    // Pixels per world unit against the screen's shorter side.
    const float phone = 1920 / (2 * camera->orthographicSize()) / 1080;
    ASSERT_NE(OnScreen(0).y, OnScreen(5).y) << "two rows on the phone";

    for (ScreenCase screen : {ScreenCase{1280, 800}, {1920, 1080}}) {
        SCOPED_TRACE(std::to_string(int(screen.width)) + "x" + std::to_string(int(screen.height)));
        UseScreen(screen.width, screen.height);
        Build(Bottles(4, 2));
        const float desk = screen.height / (2 * camera->orthographicSize()) / screen.height;
        EXPECT_NEAR(desk, phone, 1e-4f) << "as tall against the shorter side";
        for (int i = 0; i < 6; ++i) {
            EXPECT_NEAR(OnScreen(i).y, OnScreen(0).y, 1e-3f) << "one row, bottle " << i;
            EXPECT_GT(OnScreen(i).x, 0);
            EXPECT_LT(OnScreen(i).x, screen.width);
            if (i > 0) {
                EXPECT_GT(OnScreen(i).x, OnScreen(i - 1).x);
            }
        }
        // A live resize to a phone-shaped window still shows the whole row.
        UseScreen(540, 960);
        Step();
        for (int i = 0; i < 6; ++i) {
            EXPECT_GT(OnScreen(i).x, 0) << "bottle " << i << " after the resize";
            EXPECT_LT(OnScreen(i).x, 540) << "bottle " << i << " after the resize";
        }
    }

    UseScreen(1280, 800);
    LevelData walled = Bottles(4, 2);
    walled.hasDividingWall = true;
    Build(walled);
    EXPECT_NE(OnScreen(0).y, OnScreen(5).y) << "a wall keeps the rows";
}

}  // namespace
}  // namespace decant
