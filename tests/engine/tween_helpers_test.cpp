// The node, camera and colour helpers and the options that change what they aim at.
#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "support/engine_fixture.h"

namespace {

using engine::Color;
using engine::Ease;
using engine::Node;
using engine::RotateMode;
using engine::Scene;
using engine::Tween;
using engine::Vec3;

class TweenHelpersTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();  // resets the scene: nodes are made after it
        node = Scene::World().AddChild("Bottle");
    }
    // Owned by the scene, so the tests never delete it.
    Node* node = nullptr;
};

TEST_F(TweenHelpersTest, BlendableMoveBysOnOneNodeAddUp) {
    node->SetLocalPosition({1, 1, 0});
    Tween::LocalMoveBy(node, {2, 0, 0}, 0.5f).SetEase(Ease::Linear);
    Tween::LocalMoveBy(node, {0, 4, 0}, 1.0f).SetEase(Ease::Linear);
    Tween::MoveBy(node, {-1, -1, 0}, 1.0f).SetEase(Ease::Linear);
    StepFrames(15);
    // After 0.25 seconds the first move is half done, adding 1 to x, and the MoveBy is a quarter
    // done, taking 0.25 from both axes. The second move has added a quarter of 4 to y.
    EXPECT_NEAR(node->localPosition().x, 1 + 1 - 0.25f, 1e-4);
    EXPECT_NEAR(node->localPosition().y, 1 + 1 - 0.25f, 1e-4);
    StepFrames(45);
    // The finished moves sum to 1 + 2 - 1 = 2 in x and 1 + 4 - 1 = 4 in y; a move that wrote
    // absolute positions would wipe out the others.
    EXPECT_NEAR(node->localPosition().x, 2.0f, 1e-4);
    EXPECT_NEAR(node->localPosition().y, 4.0f, 1e-4);
}

TEST_F(TweenHelpersTest, WorldMovesRotationsAndRelativeEnds) {
    Node* parent = Scene::World().AddChild("Board");
    // The parent's offset separates world from local positions: world x 6 has to end as local x 1.
    parent->SetLocalPosition({5, 0, 0});
    Node* child = parent->AddChild("Bottle");
    Tween::MoveTo(child, {6, 1, -1}, 0.5f);
    node->SetLocalRotation(350);
    // Shortest: through 360, ending on exactly the requested 10 (not on 370).
    Tween::LocalRotateTo(node, 10, 0.5f).SetEase(Ease::Linear);
    StepFrames(15);
    // Halfway through the 20 degrees from 350, the angle is 360; it is not wrapped to 0 on the
    // way.
    EXPECT_NEAR(node->localRotation(), 360.0f, 1e-3);
    StepFrames(15);
    EXPECT_EQ(child->position(), Vec3(6, 1, -1));
    EXPECT_EQ(child->localPosition(), Vec3(1, 1, -1));
    EXPECT_EQ(node->localRotation(), 10.0f);

    // Exact: the long way round.
    Tween::LocalRotateTo(node, 350, 0.5f, RotateMode::Exact).SetEase(Ease::Linear);
    StepFrames(15);
    // From 10 to 350 the long way is 340 degrees, so halfway is 10 + 170 = 180.
    EXPECT_NEAR(node->localRotation(), 180.0f, 1e-3);
    StepFrames(15);

    // Relative: the end is an offset from wherever the start turns out to be.
    node->SetLocalRotation(10);
    Tween::LocalRotateTo(node, -30, 0.5f).SetRelative();
    Tween::LocalMoveTo(child, {0, 2, 0}, 0.5f).SetRelative().SetDelay(0.25f);
    // Moved after the tween was made but before its delay ends, so the start must be read late:
    // {3, 3} plus {0, 2} gives {3, 5}.
    child->SetLocalPosition({3, 3, 0});
    StepFrames(45);
    // 10 - 30 gives -20, which is kept as it is and not turned into 340.
    EXPECT_EQ(node->localRotation(), -20.0f);
    EXPECT_EQ(child->localPosition(), Vec3(3, 5, 0));

    // World rotation under a turned parent.
    parent->SetLocalRotation(30);
    Tween::RotateTo(child, 90, 0.5f);
    StepFrames(30);
    EXPECT_NEAR(child->rotation(), 90.0f, 1e-4);
    // World 90 under a parent turned by 30 leaves 60 for the local rotation.
    EXPECT_NEAR(child->localRotation(), 60.0f, 1e-4);
}

TEST_F(TweenHelpersTest, ScaleCameraAndColour) {
    auto* camera = Scene::World().AddChild<engine::Camera>();
    camera->SetOrthographicSize(5);
    Tween::OrthoSizeTo(camera, 7.5f, 0.5f);
    Tween::ScaleTo(node, 1.07f, 0.5f);
    // The tweens below capture these locals by reference, so they have to finish before the test
    // returns; the 30 frames stepped cover their 0.5 seconds.
    Color tint{0.2f, 0.4f, 0.6f, 1};
    Color glow = Color::White();
    Tween::FadeTo([&] { return tint; }, [&](Color c) { tint = c; }, 0, 0.5f).SetEase(Ease::Linear);
    Tween::To([&] { return glow; }, [&](Color c) { glow = c; }, Color(1, 0, 0, 0.5f), 0.5f);
    StepFrames(15);
    EXPECT_NEAR(tint.a, 0.5f, 1e-4);
    tint.g = 0.9f;  // a tint set meanwhile is kept: only alpha is animated
    StepFrames(15);
    EXPECT_EQ(camera->orthographicSize(), 7.5f);
    EXPECT_EQ(node->localScale(), engine::Vec2(1.07f, 1.07f));
    // Green keeps the 0.9 set midway, so the fade must read the current colour on each step
    // instead of writing back one stored at its start.
    EXPECT_EQ(tint, Color(0.2f, 0.9f, 0.6f, 0));
    EXPECT_EQ(glow, Color(1, 0, 0, 0.5f));
}

TEST_F(TweenHelpersTest, NullNodesAndMissingAccessorsGiveInertHandles) {
    // Has to exist before the calls below, which log their warnings as the tweens are requested.
    testsupport::LogCapture capture;
    EXPECT_FALSE(Tween::MoveTo(nullptr, {1, 1, 1}, 1).IsActive());
    EXPECT_FALSE(Tween::To(
                     std::function<float()>{}, [](float) {}, 1.0f, 1.0f)
                     .IsActive());
    EXPECT_EQ(capture.Count(engine::LogType::Warning), 2);
    // Stepping afterwards shows that the refused tweens left nothing behind that would use the
    // null node or the empty getter.
    StepFrames(2);
}

}  // namespace
