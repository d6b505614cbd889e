// Who ends a tween: Kill by target, a destroyed node, a pool taking its object back, callbacks.
#include <gtest/gtest.h>

#include <memory>

#include "engine/pool.h"
#include "engine/scene.h"
#include "engine/sequence.h"
#include "engine/tween.h"
#include "support/engine_fixture.h"

namespace {

using engine::Node;
using engine::Scene;
using engine::Sequence;
using engine::Tween;
using engine::TweenManager;
using engine::Vec2;
using engine::Vec3;

class TweenLifetimeTest : public testsupport::EngineTest {};

// A node with state of its own, animated through getter/setter lambdas that capture `this`: a
// call after destruction is a use-after-free (the sanitizer build reports it).
class Fader : public Node {
public:
    explicit Fader(int& writes) : Node("Fader"), m_writes(writes) {}
    Tween FadeOut(float seconds) {
        return Tween::To([this] { return alpha; },
                         [this](float a) {
                             alpha = a;
                             ++m_writes;
                         },
                         0.0f, seconds)
            .SetTarget(this);
    }
    float alpha = 1;

private:
    int& m_writes;
};

TEST_F(TweenLifetimeTest, KillByTargetEndsEveryTweenAndSequenceOfThatNode) {
    Node* node = Scene::World().AddChild("Bottle");
    Node* other = Scene::World().AddChild("Other");
    int writes = 0, kills = 0, sequenceCallbacks = 0;
    auto* fader = node->AddChild<Fader>(writes);
    auto countKill = [&] { ++kills; };
    auto move = Tween::LocalMoveTo(node, {5, 0, 0}, 1).OnKill(countKill);
    Tween::ScaleTo(node, 2, 1).OnKill(countKill);
    fader->FadeOut(1).SetTarget(node).OnKill(countKill);
    Sequence::Create().SetTarget(node).AppendInterval(0.5f).AppendCallback(
        [&] { ++sequenceCallbacks; });
    // Owned by nobody: it runs on, but no longer moves the node.
    bool unownedRan = false;
    Sequence::Create().Append(Tween::LocalRotateTo(node, 90, 0.5f)).AppendCallback([&] {
        unownedRan = true;
    });
    Tween::LocalMoveTo(other, {3, 0, 0}, 1);

    StepFrames(10);
    EXPECT_TRUE(TweenManager::IsTweening(node));
    TweenManager::Kill(node);
    EXPECT_EQ(kills, 3);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(TweenManager::IsTweening(node));
    Vec3 position = node->localPosition();
    Vec2 scale = node->localScale();
    float rotation = node->localRotation();
    int writesThen = writes;
    StepFrames(60);
    EXPECT_EQ(node->localPosition(), position);
    EXPECT_EQ(node->localScale(), scale);
    EXPECT_EQ(node->localRotation(), rotation);
    EXPECT_EQ(writes, writesThen);
    EXPECT_EQ(sequenceCallbacks, 0);
    EXPECT_TRUE(unownedRan);
    EXPECT_EQ(other->localPosition(), Vec3(3, 0, 0));

    // With complete, they land on their ends first.
    Tween::LocalMoveTo(node, {7, 0, 0}, 1);
    Step();
    TweenManager::Kill(node, true);
    EXPECT_EQ(node->localPosition(), Vec3(7, 0, 0));
}

TEST_F(TweenLifetimeTest, KillingFromInsideACallbackIsSafe) {
    Node* node = Scene::World().AddChild("Bottle");
    Node* other = Scene::World().AddChild("Other");
    int frame = 0;
    Tween spawned;
    // Stepped first: on its third frame it kills its node's tweens (itself included, and those
    // not yet stepped this frame) and starts a new one.
    Tween::To([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f).SetTarget(node).OnUpdate([&] {
        if (++frame != 3)
            return;
        TweenManager::Kill(node);
        spawned = Tween::LocalMoveTo(other, {1, 0, 0}, 1);
    });
    Tween::LocalMoveTo(node, {5, 0, 0}, 1);
    Sequence::Create().SetTarget(node).Append(Tween::ScaleTo(node, 3, 1));
    StepFrames(2);
    Vec3 position = node->localPosition();
    Vec2 scale = node->localScale();
    Step();
    EXPECT_EQ(node->localPosition(), position);
    EXPECT_EQ(node->localScale(), scale);
    EXPECT_EQ(other->localPosition(), Vec3());  // made during this frame's steps: next frame
    Step();
    EXPECT_GT(other->localPosition().x, 0.0f);
    EXPECT_EQ(TweenManager::ActiveCount(), 1);

    // KillAll from a callback drops everything, the caller included.
    Tween::To([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f).OnUpdate([] {
        TweenManager::KillAll();
    });
    Step();
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
    EXPECT_FALSE(spawned.IsActive());
}

TEST_F(TweenLifetimeTest, DestroyingANodeStopsItsTweensWithoutAnotherCall) {
    enum class Way { DestroyAndFlush, DeleteChildDirectly, DeleteInsideAnotherTweensCallback };
    for (Way way :
         {Way::DestroyAndFlush, Way::DeleteChildDirectly, Way::DeleteInsideAnotherTweensCallback}) {
        SCOPED_TRACE(int(way));
        TweenManager::KillAll();
        int writes = 0, callbacks = 0;
        bool deleteNow = false;
        Node* parent = Scene::World().AddChild("Row");
        // Stepped before the fader's tweens, so it deletes the fader in the middle of a frame.
        Tween::To([] { return 0.0f; }, [](float) {}, 1.0f, 5.0f).OnUpdate([&] {
            if (!deleteNow)
                return;
            deleteNow = false;
            parent->RemoveChild(parent->Find("Fader"));
        });
        auto* fader = parent->AddChild<Fader>(writes);
        auto count = [&] { ++callbacks; };
        auto fade = fader->FadeOut(2).OnUpdate(count).OnComplete(count).OnKill(count);
        Tween::LocalMoveTo(fader, {4, 0, 0}, 2).OnUpdate(count).OnKill(count);
        Sequence::Create().SetTarget(fader).AppendInterval(0.5f).AppendCallback(count);
        Node* cap = fader->AddChild("Cap");
        Tween::ScaleTo(cap, 2, 2).OnUpdate(count);  // a child node dies with its parent
        bool unownedRan = false;
        Sequence::Create().Append(Tween::LocalRotateTo(fader, 45, 1)).AppendCallback([&] {
            unownedRan = true;
        });
        StepFrames(5);

        switch (way) {
            case Way::DestroyAndFlush:
                Node::Destroy(fader);
                Step();  // the fader still animates this frame, then leaves at its end
                break;
            case Way::DeleteChildDirectly:
                parent->RemoveChild(fader);
                break;
            case Way::DeleteInsideAnotherTweensCallback:
                deleteNow = true;
                Step();
                break;
        }
        ASSERT_EQ(parent->Find("Fader"), nullptr);
        EXPECT_FALSE(fade.IsActive());  // ended by the destruction itself, not at its next step
        int writesThen = writes, callbacksThen = callbacks;
        StepFrames(150);
        EXPECT_EQ(writes, writesThen);
        EXPECT_EQ(callbacks, callbacksThen);
        EXPECT_TRUE(unownedRan);
        EXPECT_EQ(TweenManager::ActiveCount(), 1);  // the 5-second deleter
    }
}

TEST_F(TweenLifetimeTest, PooledObjectIsNotMovedByATweenOfItsEarlierLife) {
    Node* owner = Scene::World().AddChild("Pools");
    auto& pool = engine::Pool::Create(
        "Bottle",
        [] {
            auto bottle = std::make_unique<Node>("Bottle");
            bottle->AddChild("Cap");
            return bottle;
        },
        1, *owner);
    Node* bottle = pool.Get();
    Node* cap = bottle->Find("Cap");
    Tween::LocalMoveTo(bottle, {5, 0, 0}, 1);
    Tween::LocalMoveTo(cap, {0, 3, 0}, 1);
    // Not owned by the bottle but moving it: stopped as well.
    Sequence::Create().AppendInterval(0.2f).Append(Tween::ScaleTo(bottle, 3, 0.5f));
    StepFrames(10);

    pool.Release(bottle);
    Node* again = pool.Get();
    ASSERT_EQ(again, bottle);
    again->SetLocalPosition({});
    again->SetLocalScale({1, 1});
    cap->SetLocalPosition({});
    StepFrames(90);
    EXPECT_EQ(again->localPosition(), Vec3());
    EXPECT_EQ(again->localScale(), Vec2(1, 1));
    EXPECT_EQ(cap->localPosition(), Vec3());
    EXPECT_FALSE(TweenManager::IsTweening(again));

    // A tween of its new life runs.
    Tween::LocalMoveTo(again, {1, 0, 0}, 0.5f);
    StepFrames(30);
    EXPECT_EQ(again->localPosition(), Vec3(1, 0, 0));
}

TEST_F(TweenLifetimeTest, HandlesOfEndedTweensAreInertEvenWhenTheirSlotIsReused) {
    float value = 0;
    auto first = Tween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.1f);
    StepFrames(6);
    ASSERT_FALSE(first.IsActive());
    float other = 0;
    auto second = Tween::To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f);
    ASSERT_EQ(second.id().index, first.id().index);  // the slot was recycled
    first.Kill();
    first.Pause();
    first.SetDelay(3).SetLoops(-1);
    EXPECT_TRUE(second.IsPlaying());
    EXPECT_EQ(second.Delay(), 0.0f);
    StepFrames(60);
    EXPECT_EQ(other, 1.0f);

    Tween none;  // a default handle names nothing
    none.Restart();
    none.Complete();
    EXPECT_FALSE(none.IsActive());
}

}  // namespace
