/*
 * Checks how JSON turns into a UIDefine, first from short literals and then from the asset the
 * game ships. The literals cover missing fields, eases given by name or number, and values that
 * must be refused. The shipped asset is loaded through the engine's resources and compared with a
 * default-constructed record, with fixed values and with the pictures that can be drawn.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/assets.h"
#include "engine/paths.h"
#include "support/asset_folder.h"
#include "ui/glyph_pictures.h"
#include "ui/ui_define.h"

namespace {

TEST(UIDefineAsset, ReadsItsFieldsAndKeepsTheDefaultsOfMissingOnes) {
    auto define = nlohmann::json::parse(R"({"soundOn": "sound_on", "starInEase": "InBounce",
                                            "outEase": 0, "flyTimer": 3})")
                      .get<decant::UIDefine>();
    EXPECT_EQ(define.soundOn, "sound_on");
    EXPECT_EQ(define.soundOff, "");
    EXPECT_EQ(define.starInEase, engine::Ease::InBounce);
    // An ease may be given as a number as well as a name; 0 is Linear.
    EXPECT_EQ(define.outEase, engine::Ease::Linear);
    EXPECT_FLOAT_EQ(define.flyTimer, 3);
    EXPECT_FLOAT_EQ(define.starInTime, 0.7f) << "the default of a new record";
    EXPECT_EQ(define.starOutEase, engine::Ease::InElastic);
}

TEST(UIDefineAsset, RejectsAnEaseItDoesNotKnow) {
    // One bad value of each kind: an unknown name, a number out of range and a wrong JSON type.
    for (const char* json :
         {R"({"outEase": "Wobbly"})", R"({"outEase": 99})", R"({"outEase": true})"}) {
        EXPECT_THROW(nlohmann::json::parse(json).get<decant::UIDefine>(), nlohmann::json::exception)
            << json;
    }
}

TEST(UIDefineAsset, TheShippedAssetHoldsTheDefaultsAndNamesDrawablePictures) {
    // Must come before Load, which finds the asset by name in this folder.
    engine::Paths::SetAssetFolder(testsupport::GameAssetFolder());
    auto shipped = engine::Resources::Load<decant::UIDefine>("UIDefine");
    ASSERT_TRUE(shipped.has_value()) << "assets/data/UIDefine.json";
    // Fields compared with this record tie the asset to the code: changing such a default means
    // changing the asset too.
    const decant::UIDefine defaults;
    EXPECT_FLOAT_EQ(shipped->outRadius, 50);
    EXPECT_FLOAT_EQ(shipped->outTimer, defaults.outTimer);
    EXPECT_FLOAT_EQ(shipped->flyTimer, 2);
    EXPECT_FLOAT_EQ(shipped->starInTime, defaults.starInTime);
    EXPECT_FLOAT_EQ(shipped->starOutTime, defaults.starOutTime);
    EXPECT_FLOAT_EQ(shipped->settleNextLevelDelay, defaults.settleNextLevelDelay);
    EXPECT_EQ(shipped->starInEase, engine::Ease::OutExpo);
    EXPECT_EQ(shipped->starOutEase, engine::Ease::InElastic);
    EXPECT_EQ(shipped->outEase, engine::Ease::Linear);
    // The sound names must resolve to glyph pictures, and the two must differ so that on and off
    // can be told apart.
    EXPECT_TRUE(decant::GlyphPicture(shipped->soundOn).has_value()) << shipped->soundOn;
    EXPECT_TRUE(decant::GlyphPicture(shipped->soundOff).has_value()) << shipped->soundOff;
    EXPECT_NE(shipped->soundOn, shipped->soundOff);
}

}  // namespace
