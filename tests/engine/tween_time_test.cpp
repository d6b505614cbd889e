// How tweens advance: time scale, frame-exact ends, loops and when start values are read.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene.h"
#include "engine/time.h"
#include "engine/tween.h"
#include "support/engine_fixture.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Time;
using engine::Tween;
using engine::Vec3;

// Steps the engine a fixed number of frames and checks where tweens stand and on which frame they
// start or end. FloatTween makes linear tweens, whose value measures elapsed time directly and
// whose completion callback stores the frame count. Tests that need another delta pass it to the
// stepping calls; the rest rely on a default of 1/60 s. The tweens write to locals through
// captured references, so a loop over cases kills one case's tweens before stepping the next.
class TweenTimeTest : public testsupport::EngineTest {
protected:
    // A float tween of `value` with an OnComplete that records its frame.
    Tween FloatTween(float& value, float end, float seconds, int64_t& doneFrame) {
        // Both references are captured, so the caller's variables must outlive the tween.
        // Returning the tween lets a caller chain a delay or an update mode onto it.
        return Tween::To([&value] { return value; }, [&value](float v) { value = v; }, end, seconds)
            .SetEase(Ease::Linear)
            .OnComplete([&doneFrame] { doneFrame = Time::frameCount(); });
    }
};

TEST_F(TweenTimeTest, ScaledTweensFollowTheTimeScaleUnscaledOnesDoNot) {
    float scaled = 0, unscaled = 0;
    int64_t scaledDone = -1, unscaledDone = -1;
    FloatTween(scaled, 1, 1.0f, scaledDone);
    FloatTween(unscaled, 1, 1.5f, unscaledDone).SetUpdate(true);

    // At scale 0 the scaled tween gets no time, while the unscaled one gains 30 / 60 = 0.5 s of
    // its 1.5 s, a third.
    Time::SetTimeScale(0);
    StepFrames(30);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_NEAR(unscaled, 1.0f / 3, 1e-5);

    // The scaled tween gains 15 / 60 * 2 = 0.5 s of its 1 s. The unscaled one is at 45 / 60 = 0.75
    // s of 1.5 s, so both read one half.
    Time::SetTimeScale(2);
    StepFrames(15);
    EXPECT_NEAR(scaled, 0.5f, 1e-5);
    EXPECT_NEAR(unscaled, 0.5f, 1e-5);
    StepFrames(45);
    // Twice as fast: 1 s of game time in 30 frames; the real-time tween kept its 90 frames.
    EXPECT_EQ(scaledDone, 60);
    EXPECT_EQ(unscaledDone, 90);
    EXPECT_EQ(scaled, 1.0f);
    EXPECT_EQ(unscaled, 1.0f);
}

TEST_F(TweenTimeTest, EndsOnTheFrameWhereAccumulatedTimeReachesTheDuration) {
    struct Case {
        float seconds, delay;
        double dt;
        int64_t frame;
    };
    // The frame is delay plus duration, divided by the delta and rounded up: (0.5 + 0.2) / 0.09 =
    // 7.8 gives 8. A zero duration still takes one frame.
    const Case cases[] = {
        {0.5f, 0, 1.0 / 60, 30}, {0.5f, 0, 0.1, 5},      {0.35f, 0, 0.1, 4},
        {1.0f, 0, 1.0 / 30, 30}, {0.5f, 0, 0.07, 8},     {0.5f, 0.25f, 1.0 / 60, 45},
        {0.5f, 0.2f, 0.09, 8},   {0.0f, 0, 1.0 / 60, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s after " << c.delay << " s at " << c.dt);
        // The frame count must restart with each case, since the expected frame is counted from
        // its tween's creation.
        engine::TweenManager::KillAll();
        Time::Reset();
        float value = 2;
        int64_t done = -1;
        FloatTween(value, 7, c.seconds, done).SetDelay(c.delay);
        StepFrames(int(c.frame) - 1, c.dt);
        EXPECT_EQ(done, -1);
        EXPECT_LT(value, 7.0f);
        Step(c.dt);
        EXPECT_EQ(done, c.frame);
        EXPECT_EQ(value, 7.0f);
    }
}

TEST_F(TweenTimeTest, EndlessYoyoReturnsExactlyToTheStartEveryCycle) {
    struct Case {
        Ease ease;
        double dt;
        int framesPerHalf;
    };
    const Case cases[] = {
        {Ease::OutQuad, 1.0 / 60, 30}, {Ease::InElastic, 0.1, 5}, {Ease::OutBounce, 1.0 / 60, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::EaseName(c.ease)));
        auto* node = engine::Scene::World().AddChild("Pulse");
        node->SetLocalPosition({0.3f, -1.7f, 0.1f});
        const Vec3 start = node->localPosition(), end{2.9f, 0.7f, 0.1f};
        int completes = 0;
        auto pulse = Tween::LocalMoveTo(node, end, 0.5f)
                         .SetEase(c.ease)
                         .SetLoops(-1, LoopType::Yoyo)
                         .OnComplete([&] { ++completes; });
        // Odd halves finish at the end value and even ones at the start. The comparison is exact,
        // so rounding error may not build up over 40 halves.
        for (int half = 1; half <= 40; ++half) {
            StepFrames(c.framesPerHalf, c.dt);
            ASSERT_EQ(node->localPosition(), half % 2 ? end : start) << "half-cycle " << half;
        }
        pulse.Complete();  // an endless tween has no end to jump to
        // Forty halves leave the node at its start, so half of another must put it strictly
        // between the two points if the loop is still running.
        StepFrames(c.framesPerHalf / 2, c.dt);
        EXPECT_NE(node->localPosition(), start);
        EXPECT_NE(node->localPosition(), end);
        EXPECT_TRUE(pulse.IsPlaying());
        EXPECT_EQ(completes, 0);
        pulse.Kill();
    }
}

TEST_F(TweenTimeTest, StartValuesAreReadWhenTheTweenStartsNotWhenItIsMade) {
    auto* node = engine::Scene::World().AddChild("Mover");
    int64_t startedAt = -1;
    Tween::LocalMoveTo(node, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] {
        startedAt = Time::frameCount();
    });
    StepFrames(15);
    node->SetLocalPosition({4, 0, 0});  // moved during the delay: this is where it starts
    StepFrames(15);
    EXPECT_EQ(startedAt, 30);
    // The delay ends exactly on frame 30 with no time left over, so the node is still at 4.
    // Halfway through it is at 4 + (10 - 4) / 2 = 7.
    EXPECT_NEAR(node->localPosition().x, 4.0f, 1e-4);
    StepFrames(30);
    EXPECT_NEAR(node->localPosition().x, 7.0f, 1e-4);

    // A paused tween reads them when it is played.
    float value = 0;
    auto later = Tween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f)
                     .SetEase(Ease::Linear)
                     .Pause();
    StepFrames(10);
    // Starting from 0.5, half the duration gives 0.75; a start value read at creation would give
    // 0.5.
    value = 0.5f;
    later.Play();
    StepFrames(30);
    EXPECT_NEAR(value, 0.75f, 1e-4);
}

TEST_F(TweenTimeTest, PauseFreezesAndReportsElapsedAndDuration) {
    float value = 0;
    auto tween =
        Tween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f).SetLoops(3);
    EXPECT_FLOAT_EQ(tween.Duration(), 1.5f);
    EXPECT_FLOAT_EQ(tween.Duration(false), 0.5f);
    // 40 frames are 0.667 s: one whole loop of 0.5 s and 0.167 s of the second, which is what
    // Elapsed(false) reports.
    StepFrames(40);
    EXPECT_NEAR(tween.Elapsed(), 40.0f / 60, 1e-5);
    EXPECT_NEAR(tween.Elapsed(false), 40.0f / 60 - 0.5f, 1e-5);
    tween.Pause();
    float frozen = value;
    StepFrames(60);
    EXPECT_EQ(value, frozen);
    EXPECT_FALSE(tween.IsPlaying());
    tween.Play();
    // Three loops take 90 frames, and the 60 paused ones do not count: 40 + 49 leaves one to go.
    StepFrames(49);
    EXPECT_TRUE(tween.IsActive());
    Step();
    EXPECT_FALSE(tween.IsActive());  // finished with auto-kill: the handle is inert
    EXPECT_EQ(tween.Elapsed(), 0.0f);

    auto endless =
        Tween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f).SetLoops(-1);
    EXPECT_TRUE(std::isinf(endless.Duration()));
}

}  // namespace
