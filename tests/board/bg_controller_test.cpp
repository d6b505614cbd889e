// The board's background: the database's draw mode decides between one stretched picture and a
// repeated tile, and every background of the shop is its own picture.
#include <gtest/gtest.h>

#include <set>

#include "board/bg_controller.h"
#include "board/board_art.h"
#include "board/game_content.h"
#include "support/board_assets.h"
#include "support/engine_fixture.h"

namespace decant {
namespace {

class BgControllerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testsupport::LoadStarterContent();
    }
};

TEST_F(BgControllerTest, SlicedOnlyForDrawModeOneTiledOtherwise) {
    BgController bg;
    for (const BgData& data : GameContent::LevelDatabase().BackGrounds) {
        bg.ChangeSprite(data.Name);
        EXPECT_EQ(bg.bgSprite(), data.BgSprite);
        EXPECT_EQ(bg.drawType(), data.DrawMode == 1 ? BgController::DrawType::Sliced
                                                    : BgController::DrawType::Tiled)
            << data.Name << " with draw mode " << data.DrawMode;
    }
    const std::string before = bg.bgSprite();
    bg.ChangeSprite("no such background");
    EXPECT_EQ(bg.bgSprite(), before) << "an unknown name changes nothing";
}

TEST_F(BgControllerTest, ATiledBackgroundRepeatsItsTile) {
    // 1920 pixels tall: the tile keeps its reference size.
    const int width = 640, height = 1920;
    int tiledBackgrounds = 0;
    for (const BgData& data : GameContent::LevelDatabase().BackGrounds) {
        if (data.DrawMode == 1)
            continue;
        ++tiledBackgrounds;
        art::BackgroundImage tiled;
        art::RenderBackground(data.BgSprite, false, width, height, tiled);
        // Some tile size below the image width repeats every row exactly (up to the dither,
        // which repeats every four pixels).
        auto at = [&](int x, int y) { return tiled.pixels[size_t(y) * size_t(width) + size_t(x)]; };
        bool repeats = false;
        for (int tile = 8; tile <= width / 2 && !repeats; tile += 1) {
            bool same = true;
            for (int y = 0; y < 64 && same; y += 7) {
                for (int x = 0; x + tile < width && same; x += 5)
                    same = at(x, y) == at(x + tile, y);
            }
            repeats = same;
        }
        EXPECT_TRUE(repeats) << data.Name << " tiled";
    }
    EXPECT_GE(tiledBackgrounds, 2) << "the shop offers tiled backgrounds, one of simple mode";
}

TEST_F(BgControllerTest, EveryBackgroundSkinAndCapIsItsOwnPicture) {
    const PuzzleDatabase& db = GameContent::LevelDatabase();
    ASSERT_EQ(db.BackGrounds.size(), 6u);
    ASSERT_EQ(db.Skins.size(), 6u);
    ASSERT_EQ(db.Caps.size(), 6u);
    std::set<std::vector<uint32_t>> backgrounds;
    for (const BgData& data : db.BackGrounds) {
        art::BackgroundImage image;
        art::RenderBackground(data.BgSprite, data.DrawMode == 1, 90, 160, image);
        backgrounds.insert(image.pixels);
    }
    EXPECT_EQ(backgrounds.size(), 6u) << "no background falls back to another's picture";
    std::set<std::vector<float>> glasses;
    for (const BottleSkinData& skin : db.Skins) {
        const art::BottleArt& art = art::BottleArtFor(skin.BottleSprite, skin.WaterSprite);
        std::vector<float> outline;
        for (engine::Vec2 p : art.outline) {
            outline.push_back(p.x);
            outline.push_back(p.y);
        }
        glasses.insert(outline);
        // The liquid's room lies inside the glass and starts at the bottom the band heights use.
        engine::Rect inner = engine::PolygonBounds(art.inner);
        engine::Rect outer = engine::PolygonBounds(art.outline);
        EXPECT_NEAR(inner.y, -1.5f, 1e-4f) << skin.Name;
        EXPECT_GT(inner.x, outer.x) << skin.Name;
        EXPECT_LE(outer.w, 0.96f) << skin.Name << " fits the layout's spacing";
        for (engine::Vec2 p : art.inner) {
            if (p.y < 1.55f) {  // below the open mouth
                EXPECT_TRUE(engine::PointInPolygon(art.outline, p)) << skin.Name;
            }
        }
    }
    EXPECT_EQ(glasses.size(), 6u) << "no skin falls back to another's glass";
}

}  // namespace
}  // namespace decant
