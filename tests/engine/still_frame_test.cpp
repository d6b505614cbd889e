// The frame loop in a window presents a frame only when the picture changed, and sleeps in the
// event wait while nothing moves.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/ambient.h"
#include "engine/app.h"
#include "engine/frame_recorder.h"
#include "engine/scene.h"
#include "engine/sequence.h"
#include "engine/tween.h"
#include "support/engine_fixture.h"
#include "support/recording_renderer.h"
#include "support/scripted_window.h"

namespace {

using Kind = engine::PlatformEvent::Kind;

// A square and a label that draw what their fields say.
class Swatch : public engine::Node {
public:
    Swatch() : Node("swatch") {}
    engine::Color color = engine::Color::White();
    std::string label = "a";

protected:
    void DrawSelf(engine::DrawContext& context) override {
        auto corner = [&](float x, float y) {
            return context.toScreen.Apply(LocalToWorld().Apply({x, y}));
        };
        const engine::Vec2 at = corner(0, 0);
        const engine::Vertex quad[] = {{at, color, {0, 0}},
                                       {corner(10, 0), color, {1, 0}},
                                       {corner(10, 10), color, {1, 1}},
                                       {corner(0, 10), color, {0, 1}}};
        const int indices[] = {0, 1, 2, 0, 2, 3};
        context.renderer.DrawGeometry(quad, indices, nullptr);
        context.renderer.DrawText(label, {}, {at.x, at.y, 40, 20}, 1);
    }
};

class StillFrameTest : public testsupport::EngineTest {
public:  // the cases' lambdas reach in
    testsupport::RecordingRenderer screen{{540, 960}};
    testsupport::ScriptedWindow window{screen};
    std::optional<engine::App> app;
    Swatch* swatch = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        app.emplace(window, engine::App::Config{});
        swatch = engine::Scene::Canvas().AddChild<Swatch>();
    }
    void TearDown() override {
        app.reset();
        EngineTest::TearDown();
    }
    // Presents during `seconds` of the window's clock.
    int PresentsOver(double seconds) {
        const int before = window.presents;
        const double end = window.clock + seconds;
        while (window.clock < end - 1e-9)
            app->Frame();
        return window.presents - before;
    }
    // Frames run during `seconds` of the window's clock.
    int64_t FramesOver(double seconds) {
        const int64_t before = app->stats().frames;
        PresentsOver(seconds);
        return app->stats().frames - before;
    }
};

TEST_F(StillFrameTest, AStillPictureIsPresentedOnceAndTheLoopWaits) {
    EXPECT_EQ(PresentsOver(0.2), 1);
    EXPECT_EQ(PresentsOver(5), 0);
    // It wakes for the ambient clock and a frame's capped game time, never at the frame rate.
    EXPECT_LE(FramesOver(5), int64_t(5 * engine::Ambient::kWindowRate) + 1);
    EXPECT_EQ(screen.clears.size(), 1u) << "the skipped frames reached no pixels";
}

TEST_F(StillFrameTest, EveryKindOfChangePresentsAgain) {
    struct Case {
        const char* what;
        std::function<void(StillFrameTest&)> change;
    };
    const Case cases[] = {
        {"a move",
         [](StillFrameTest& t) {
             t.swatch->SetLocalPosition({5, 0, 0});
         }},
        {"a turn", [](StillFrameTest& t) { t.swatch->SetLocalRotation(30); }},
        {"hidden", [](StillFrameTest& t) { t.swatch->SetActive(false); }},
        {"a colour", [](StillFrameTest& t) { t.swatch->color = engine::Color::Hex("#FF0000"); }},
        {"a text", [](StillFrameTest& t) { t.swatch->label = "b"; }},
        {"a resize",
         [](StillFrameTest& t) {
             t.window.events.push_back({Kind::Resized, {}, {540, 960}});
         }},
        {"an uncovered window",
         [](StillFrameTest& t) {
             t.window.events.push_back({Kind::Exposed, {}, {}});
         }},
        {"a lost device",
         [](StillFrameTest& t) {
             t.window.events.push_back({Kind::RenderReset, {}, {}});
         }},
        {"back from the background",
         [](StillFrameTest& t) {
             t.window.events.push_back({Kind::Pause, {}, {}});
             t.window.events.push_back({Kind::Resume, {}, {}});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PresentsOver(1);
        ASSERT_EQ(PresentsOver(1), 0);
        c.change(*this);
        EXPECT_EQ(PresentsOver(0.5), 1);
        EXPECT_EQ(PresentsOver(1), 0) << "still again";
        swatch->SetActive(true);
    }
}

TEST_F(StillFrameTest, ATweenPresentsEveryFrameAndATimerWakesTheLoopOnTime) {
    PresentsOver(1);
    engine::Tween::LocalMoveTo(swatch, {100, 0, 0}, 1).SetEase(engine::Ease::Linear);
    // Made between frames, the tween is first seen when the wait under way ends (a tick at most).
    EXPECT_GE(PresentsOver(1.2), 60 - int(60 / engine::Ambient::kWindowRate) - 1)
        << "a tween moves at the frame rate";
    EXPECT_EQ(PresentsOver(1), 0);

    // A timed step: nothing for two seconds, then a change shown at once.
    double firedAt = -1;
    const double startedAt = window.clock;
    engine::Sequence::Create().AppendInterval(2).AppendCallback([&] {
        firedAt = window.clock;
        swatch->color = engine::Color::Hex("#00FF00");
    });
    // A wait may end past the window asked for by up to a tick: the windows leave room for it.
    EXPECT_EQ(PresentsOver(1.7), 0);
    const int64_t framesBefore = app->stats().frames;
    EXPECT_EQ(PresentsOver(0.5), 1);
    EXPECT_LT(app->stats().frames - framesBefore,
              int64_t(0.5 * engine::Ambient::kWindowRate * 2) + 4)
        << "the interval is slept through (30 frames at the frame rate)";
    EXPECT_NEAR(firedAt, startedAt + 2.0, 1.0 / 60);
}

TEST_F(StillFrameTest, AnAmbientPulseMovesOnTheAmbientClockOnly) {
    PresentsOver(1);
    engine::Tween::ScaleTo(swatch, 2, 1).SetLoops(-1, engine::LoopType::Yoyo).SetAmbient();
    const int presents = PresentsOver(4);
    EXPECT_GE(presents, int(4 * engine::Ambient::kWindowRate) - 2);
    EXPECT_LE(presents, int(4 * engine::Ambient::kWindowRate) + 1);
    // Between ticks the loop sleeps: about two frames a tick (the tick and the still one after).
    EXPECT_LE(FramesOver(4), int64_t(4 * engine::Ambient::kWindowRate * 2) + 2);
}

TEST_F(StillFrameTest, AShownOverlayDrawsEveryFrame) {
    bool shown = true;
    int overlayDraws = 0;
    app->AddOverlay([&](engine::IRenderer&) { ++overlayDraws; }, [&] { return shown; });
    EXPECT_GE(PresentsOver(1), 58);
    EXPECT_EQ(overlayDraws, window.presents);
    shown = false;
    PresentsOver(0.1);
    EXPECT_EQ(PresentsOver(1), 0);
}

TEST(FrameRecorderTest, ANewTextureWhereAFreedOneLivedIsAChange) {
    testsupport::RecordingRenderer screen;
    engine::FrameRecorder recorder;
    std::optional<testsupport::RecordingRenderer::FakeTexture> texture;
    const engine::Vertex triangle[] = {{{0, 0}, {}, {}}, {{1, 0}, {}, {}}, {{0, 1}, {}, {}}};
    const int indices[] = {0, 1, 2};
    auto draw = [&] {
        recorder.Begin(screen);
        recorder.DrawGeometry(triangle, indices, &*texture);
    };
    texture.emplace(8, 8);
    draw();
    recorder.Replay();
    draw();
    EXPECT_TRUE(recorder.SameAsLastReplayed());
    texture.reset();
    texture.emplace(8, 8);  // same address, other pixels
    draw();
    EXPECT_FALSE(recorder.SameAsLastReplayed());
}

TEST(FrameRecorderTest, ReplayKeepsTheOrderOfClipsAndDrawing) {
    testsupport::RecordingRenderer screen;
    engine::FrameRecorder recorder;
    recorder.Begin(screen);
    recorder.Clear(engine::Color::Hex("#102030"));
    recorder.SetClip(engine::Rect{0, 0, 10, 10});
    EXPECT_EQ(recorder.Clip(), (engine::Rect{0, 0, 10, 10})) << "nodes read back the clip";
    recorder.DrawText("clipped", {}, {0, 0, 10, 10}, 0.5f);
    recorder.SetClip(std::nullopt);
    EXPECT_TRUE(screen.texts.empty()) << "recorded, not drawn";
    recorder.Replay();
    ASSERT_EQ(screen.texts.size(), 1u);
    EXPECT_EQ(screen.texts[0].text, "clipped");
    EXPECT_EQ(screen.texts[0].alpha, 0.5f);
    EXPECT_EQ(screen.clears.size(), 1u);
    EXPECT_EQ(screen.Clip(), std::nullopt);
}

}  // namespace
