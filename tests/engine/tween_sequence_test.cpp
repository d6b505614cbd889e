// Sequences: timing to the frame, building paused, restarting a reused one, loops.
#include <gtest/gtest.h>

#include "engine/scene.h"
#include "engine/sequence.h"
#include "engine/time.h"
#include "support/engine_fixture.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Sequence;
using engine::Time;
using engine::Tween;
using engine::Vec2;
using engine::Vec3;

class TweenSequenceTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();  // resets the scene: nodes are made after it
        node = engine::Scene::World().AddChild("Bottle");
    }
    engine::Node* node = nullptr;
};

// The shape of a pour: move 0.5 s, wait 1 s, a callback, then two tweens together.
TEST_F(TweenSequenceTest, TimingHoldsToTheFrameAcrossChildren) {
    struct Case {
        double dt;
        int64_t moveDone, callback, done;
    };
    // Coarse deltas overshoot each child; the overshoot must carry into the next one.
    const Case cases[] = {{1.0 / 60, 30, 90, 120}, {0.07, 8, 22, 29}, {0.09, 6, 17, 23}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dt);
        engine::TweenManager::KillAll();
        Time::Reset();
        node->SetLocalPosition({});
        node->SetLocalRotation(0);
        node->SetLocalScale({1, 1});
        int64_t moveDone = -1, callback = -1, done = -1;
        Vec3 atCallback;
        Sequence::Create()
            .Append(Tween::LocalMoveTo(node, {1, 0, 0}, 0.5f).OnComplete([&] {
                moveDone = Time::frameCount();
            }))
            .AppendInterval(1.0f)
            .AppendCallback([&] {
                callback = Time::frameCount();
                atCallback = node->localPosition();
            })
            .Append(Tween::LocalRotateTo(node, 90, 0.5f).SetEase(Ease::Linear))
            .Join(Tween::ScaleTo(node, 2.0f, 0.25f))
            .OnComplete([&] { done = Time::frameCount(); });

        StepFrames(int(c.callback), c.dt);
        EXPECT_EQ(moveDone, c.moveDone);
        EXPECT_EQ(callback, c.callback);
        EXPECT_EQ(atCallback, Vec3(1, 0, 0));
        // The joined rotation has run exactly the time past 1.5 s.
        double past = c.callback * double(float(c.dt)) - 1.5;
        EXPECT_NEAR(node->localRotation(), 90 * past / 0.5, 1e-3);
        StepFrames(int(c.done - c.callback) - 1, c.dt);
        EXPECT_EQ(done, -1);
        Step(c.dt);
        EXPECT_EQ(done, c.done);
        EXPECT_EQ(node->localRotation(), 90.0f);
        EXPECT_EQ(node->localScale(), Vec2(2, 2));
    }
}

TEST_F(TweenSequenceTest, BuiltPausedThenRestartedRewindsToTheFirstCapturedValues) {
    int callbacks = 0, completes = 0;
    auto sequence = Sequence::Create().SetAutoKill(false).Pause();
    sequence.Append(Tween::LocalMoveTo(node, {2, 0, 0}, 0.5f))
        .Append(Tween::LocalMoveTo(node, {2, 3, 0}, 0.5f))
        .AppendCallback([&] { ++callbacks; })
        .OnComplete([&] { ++completes; });
    StepFrames(10);
    EXPECT_EQ(node->localPosition(), Vec3());

    node->SetLocalPosition({1, 1, 0});  // where it stands when played is its start
    sequence.Play();
    StepFrames(60);
    EXPECT_EQ(node->localPosition(), Vec3(2, 3, 0));
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(sequence.IsComplete());

    node->SetLocalPosition({9, 9, 0});
    sequence.Restart();
    EXPECT_EQ(node->localPosition(), Vec3(1, 1, 0));  // not re-read from (9, 9)
    StepFrames(30);
    EXPECT_NEAR(node->localPosition().x, 2.0f, 1e-6);
    EXPECT_NEAR(node->localPosition().y, 0.0f, 1e-4);  // the second move's own first start
    StepFrames(30);
    EXPECT_EQ(node->localPosition(), Vec3(2, 3, 0));
    EXPECT_EQ(callbacks, 2);
    EXPECT_EQ(completes, 2);

    // Once played, a sequence takes no more children.
    sequence.AppendInterval(5);
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.0f);
}

TEST_F(TweenSequenceTest, RestartLoopsRewindAndYoyoLoopsPlayTheTimelineBackwards) {
    auto build = [&](LoopType type, int& callbacks) {
        node->SetLocalPosition({});
        return Sequence::Create()
            .Append(Tween::LocalMoveTo(node, {1, 0, 0}, 0.5f))
            .Append(Tween::LocalMoveTo(node, {1, 1, 0}, 0.5f))
            .AppendCallback([&callbacks] { ++callbacks; })
            .SetLoops(2, type);
    };
    int restartCallbacks = 0;
    build(LoopType::Restart, restartCallbacks);
    StepFrames(59);
    EXPECT_EQ(node->localPosition().x, 1.0f);
    EXPECT_GT(node->localPosition().y, 0.99f);
    Step();
    // The boundary frame belongs to the second loop: the callback has fired and every child is
    // back at its start, rewound latest first.
    EXPECT_EQ(restartCallbacks, 1);
    EXPECT_EQ(node->localPosition(), Vec3(0, 0, 0));
    StepFrames(60);
    EXPECT_EQ(node->localPosition(), Vec3(1, 1, 0));
    EXPECT_EQ(restartCallbacks, 2);

    int yoyoCallbacks = 0;
    build(LoopType::Yoyo, yoyoCallbacks);
    StepFrames(60);
    EXPECT_EQ(node->localPosition(), Vec3(1, 1, 0));
    StepFrames(30);
    EXPECT_EQ(node->localPosition(), Vec3(1, 0, 0));  // the last child undone first
    StepFrames(30);
    EXPECT_EQ(node->localPosition(), Vec3(0, 0, 0));
    EXPECT_EQ(yoyoCallbacks, 1);  // at the turn, crossed once
}

TEST_F(TweenSequenceTest, InsertJoinAndChildDelaysPlaceChildrenOnTheTimeline) {
    std::vector<std::string> order;
    auto mark = [&](std::string name) { return [&order, name] { order.push_back(name); }; };
    float a = 0, b = 0;
    auto sequence = Sequence::Create()
                        .Append(Tween::To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 0.5f)
                                    .SetDelay(0.3f)
                                    .OnComplete(mark("a")))
                        .Join(Tween::To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 0.25f)
                                  .OnComplete(mark("b")))
                        .InsertCallback(0.5f, mark("half"))
                        .Insert(1.5f, Tween::ScaleTo(node, 3, 0.5f).OnStart(mark("scale")))
                        .OnComplete(mark("end"));
    EXPECT_FLOAT_EQ(sequence.Duration(), 2.0f);
    StepFrames(15);
    EXPECT_EQ(a, 0.0f);  // still in its delay
    EXPECT_EQ(b, 1.0f);
    StepFrames(120);
    EXPECT_EQ(order, (std::vector<std::string>{"b", "half", "a", "scale", "end"}));
}

TEST_F(TweenSequenceTest, SequenceOnRealTimeIgnoresTheTimeScale) {
    int64_t done = -1;
    Sequence::Create()
        .AppendInterval(0.5f)
        .AppendCallback([&] { done = Time::frameCount(); })
        .SetUpdate(true);
    Time::SetTimeScale(0);
    StepFrames(30);
    EXPECT_EQ(done, 30);
}

}  // namespace
