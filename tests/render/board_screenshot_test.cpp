// Screenshots of typical boards for people to look at: written to DECANT_SCREENSHOT_DIR when set
// (docs/screenshots when refreshing them), else to ./screenshots.

#include <gtest/gtest.h>

#include "board/bg_controller.h"
#include "render/board_render_fixture.h"

namespace decant {
namespace {

using testsupport::MakeLevel;
using testsupport::TestBottle;

class BoardScreenshotTest : public testsupport::BoardRenderTest {
protected:
    // Steps until the source has poured `fraction` of its pour (it tilts over the target).
    void StepIntoPour(BottleController& source, float amount, float fraction) {
        double start = engine::Time::time();
        double until = source.moveDuration() * (1 + amount * fraction);
        while (engine::Time::time() - start < until - 1e-6)
            Step();
    }
};

TEST_F(BoardScreenshotTest, FourBottles) {
    Play(MakeLevel({{{{2, 0}, {1, 1}, {1, 2}}}, {{{1, 1}, {2, 2}, {1, 0}}}}, 2));
    SaveScreenshot("board_4.png");
}

TEST_F(BoardScreenshotTest, FourteenBottles) {
    // Twelve colours over twelve bottles, two empty: the fullest board there is.
    std::vector<TestBottle> full;
    for (int i = 0; i < 12; ++i) {
        full.push_back({{{1, i}, {1, (i + 5) % 12}, {1, (i + 7) % 12}, {1, (i + 10) % 12}}});
    }
    Play(MakeLevel(full, 2));
    SaveScreenshot("board_14.png");
}

TEST_F(BoardScreenshotTest, MidPour) {
    Play(MakeLevel({{{{1, 3}, {2, 4}}}, {{{1, 6}}}, {{{2, 0}, {1, 1}}}, {{{1, 5}, {2, 6}}}}, 1));
    // From the right into a target left of the centre: the bottle tilts the other way.
    Move(3, 1);
    StepIntoPour(B(3), 2, 0.5f);
    SaveScreenshot("board_midpour.png");
}

TEST_F(BoardScreenshotTest, DividingWallWithTaps) {
    // Upper row 0..3, lower row 4..7; the taps of 0 and 2 drain into 4 and 6.
    LevelData level = MakeLevel({{{{2, 1}, {2, 3}}, BottleType::Tap},
                                 {{{1, 0}, {3, 2}}},
                                 {{{2, 2}, {2, 1}}, BottleType::Tap},
                                 {{{4, 0}}},
                                 {{{1, 3}, {1, 1}}},
                                 {{{1, 2}, {1, 3}}}},
                                2, PlayType::Tap);
    level.hasDividingWall = true;
    Play(level);
    Tap(0, true);  // bottle 0 drains its bottom layer through the pipe into bottle 4
    Step();
    ASSERT_EQ(B(0).State(), BottleState::PourViaTap);
    StepFrames(30);  // half of the 2-unit drain
    SaveScreenshot("board_tap.png");
}

TEST_F(BoardScreenshotTest, HiddenColours) {
    LevelData level = MakeLevel({{{{2, 0}, {1, 1}, {1, 2}}, BottleType::Lock},
                                 {{{1, 3}, {1, 1}, {2, 4}}},
                                 {{{1, 2}, {2, 0}, {1, 3}}},
                                 {{{1, 4}, {1, 3}, {1, 0}, {1, 2}}},
                                 {{{2, 1}, {2, 4}}}},
                                2, PlayType::HideColor);
    Play(level);
    SaveScreenshot("board_hidden.png");
}

// The board in three of the shop's skin, cap and background combinations, one of them in the
// middle of a pour.
struct Dress {
    const char* skin;
    const char* cap;
    const char* background;
    bool midPour;
};

class ShopDressScreenshotTest : public BoardScreenshotTest,
                                public ::testing::WithParamInterface<Dress> {};

TEST_P(ShopDressScreenshotTest, Board) {
    const Dress& dress = GetParam();
    // Two complete bottles show the cap.
    Play(MakeLevel({{{{4, 2}}},
                    {{{1, 3}, {2, 4}, {1, 0}}},
                    {{{4, 1}}},
                    {{{1, 0}, {2, 3}}},
                    {{{2, 4}, {1, 3}}},
                    {{{1, 0}}}},
                   1));
    board->ChangeSkin(dress.skin);
    board->ChangeCap(dress.cap);
    auto* bg = board->FindAs<BgController>("BgController");
    ASSERT_NE(bg, nullptr);
    bg->ChangeSprite(dress.background);
    const auto& db = GameContent::LevelDatabase();
    ASSERT_EQ(B(0).look().bottleSprite, db.GetSkinDataByName(dress.skin)->BottleSprite);
    ASSERT_EQ(B(0).look().capSprite, db.GetCapDataByName(dress.cap)->CapSprite);
    ASSERT_EQ(bg->bgSprite(), db.GetBgDataByName(dress.background)->BgSprite);
    if (dress.midPour) {
        Move(4, 6);
        StepIntoPour(B(4), 1, 0.5f);
        ASSERT_EQ(B(4).State(), BottleState::PourOut);
    }
    std::filesystem::create_directories(ScreenshotPath("shop"));
    SaveScreenshot(std::string("shop/board_") + dress.skin + "_" + dress.cap + "_" +
                   dress.background + ".png");
}

INSTANTIATE_TEST_SUITE_P(Combinations, ShopDressScreenshotTest,
                         ::testing::Values(Dress{"waist", "wax", "forest", true},
                                           Dress{"cone", "dome", "mosaic", false},
                                           Dress{"prism", "stopper", "night", false}),
                         [](const auto& info) { return std::string(info.param.skin); });

}  // namespace
}  // namespace decant
