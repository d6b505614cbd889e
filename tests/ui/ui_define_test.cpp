#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ui/ui_define.h"

namespace {

TEST(UIDefineAsset, ReadsItsFieldsAndKeepsTheDefaultsOfMissingOnes) {
    auto define = nlohmann::json::parse(R"({"soundOn": "sound_on", "starInEase": "InBounce",
                                            "outEase": 0, "flyTimer": 3})")
                      .get<decant::UIDefine>();
    EXPECT_EQ(define.soundOn, "sound_on");
    EXPECT_EQ(define.soundOff, "");
    EXPECT_EQ(define.starInEase, engine::Ease::InBounce);
    EXPECT_EQ(define.outEase, engine::Ease::Linear);
    EXPECT_FLOAT_EQ(define.flyTimer, 3);
    EXPECT_FLOAT_EQ(define.starInTime, 0.7f) << "the default of a new record";
    EXPECT_EQ(define.starOutEase, engine::Ease::InElastic);
}

TEST(UIDefineAsset, RejectsAnEaseItDoesNotKnow) {
    for (const char* json :
         {R"({"outEase": "Wobbly"})", R"({"outEase": 99})", R"({"outEase": true})"}) {
        EXPECT_THROW(nlohmann::json::parse(json).get<decant::UIDefine>(), nlohmann::json::exception)
            << json;
    }
}

}  // namespace
