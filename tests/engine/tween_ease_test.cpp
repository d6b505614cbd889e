/*
 * Checks the easing curves as plain functions of a time fraction, without a fixture or stepped
 * frames. One test takes each ease through its end points, out-of-range times and its name; the
 * other compares sample points with known values and scans the elastic curves for overshoot.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ease.h"

namespace {

using engine::ApplyEase;
using engine::Ease;

TEST(TweenEaseTest, EveryEaseStartsAtZeroEndsAtOneAndRoundTripsItsName) {
    for (int i = 0; i < engine::kEaseCount; ++i) {
        // Relies on the enum values running without gaps from 0 to kEaseCount - 1.
        Ease ease = Ease(i);
        SCOPED_TRACE(std::string(engine::EaseName(ease)));
        // Exact, not near: yoyo loops and tween ends rely on landing on the stored values.
        EXPECT_EQ(ApplyEase(ease, 0.0f), 0.0f);
        EXPECT_EQ(ApplyEase(ease, 1.0f), 1.0f);
        // Times outside 0 to 1 are clamped, not extrapolated.
        EXPECT_EQ(ApplyEase(ease, -0.5f), 0.0f);
        EXPECT_EQ(ApplyEase(ease, 1.5f), 1.0f);
        EXPECT_EQ(engine::EaseFromName(engine::EaseName(ease)), ease);
    }
    EXPECT_FALSE(engine::EaseFromName("OutQuadratic").has_value());
}

TEST(TweenEaseTest, CurvesHaveTheirShape) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // OutCubic at 0.5 is 1 - 0.5^3 = 0.875. InOutQuad is sampled at 0.25, giving 2 * 0.25^2 =
    // 0.125, because its midpoint is 0.5 as for Linear.
    const Case cases[] = {
        {Ease::Linear, 0.5f, 0.5f},         {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InOutCubic, 0.5f, 0.5f},
        {Ease::OutQuart, 0.5f, 0.9375f},    {Ease::InSine, 0.5f, 0.29289322f},
        {Ease::OutExpo, 0.5f, 0.96875f},    {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InBack, 0.5f, -0.0876975f},  {Ease::OutBack, 0.5f, 1.0876975f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::EaseName(c.ease)));
        EXPECT_NEAR(ApplyEase(c.ease, c.t), c.expected, 1e-5f);
    }

    // Elastic curves swing past their ends before settling.
    float lowest = 1, highest = 0;
    for (int i = 1; i < 100; ++i) {
        lowest = std::min(lowest, ApplyEase(Ease::InElastic, i / 100.0f));
        highest = std::max(highest, ApplyEase(Ease::OutElastic, i / 100.0f));
    }
    EXPECT_LT(lowest, -0.1f);
    EXPECT_GT(highest, 1.1f);
}

}  // namespace
