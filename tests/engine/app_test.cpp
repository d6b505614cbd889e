/*
 * Runs the engine's app loop against a scripted platform, so that frames, pauses, input and
 * quitting can be checked without a window or real waiting. A test queues events and calls Frame
 * or Run; the loop takes the events from the backend and spends its waits by moving the backend's
 * clock. The results are then read from the engine's Time, from the listeners and from the
 * backend's counters. With fixedStep set the backend reports itself as headless, and its waits no
 * longer move the engine's clock.
 */
#include "engine/app.h"

#include <gtest/gtest.h>

#include <deque>
#include <thread>

#include "engine/clock.h"
#include "engine/time.h"
#include "support/engine_fixture.h"

namespace {

using Kind = engine::PlatformEvent::Kind;

// Draws nothing.
class NullRenderer : public engine::IRenderer {
public:
    engine::Vec2 OutputSize() const override { return {540, 960}; }
    void Clear(engine::Color) override {}
    void DrawGeometry(std::span<const engine::Vertex>, std::span<const int>,
                      const engine::Texture*) override {}
    engine::TextureRef LoadTexture(const std::string&) override { return nullptr; }
    engine::TextureRef CreateTexture(int, int, std::span<const uint32_t>) override {
        return nullptr;
    }
    engine::Vec2 MeasureText(std::string_view, const engine::TextStyle&, float) override {
        return {};
    }
    void DrawText(std::string_view, const engine::TextStyle&, const engine::Rect&, float) override {
    }
    void SetClip(std::optional<engine::Rect>) override {}
    std::optional<engine::Rect> Clip() const override { return std::nullopt; }
};

// A platform whose events and clock the test scripts.
class ScriptedBackend : public engine::IPlatformBackend {
public:
    std::deque<engine::PlatformEvent> events;
    double clock = 0;
    // Doubles as the answer of headless(), so it is set before the App is built.
    bool fixedStep = false;
    int presents = 0;
    int screenshots = 0;

    bool PollEvent(engine::PlatformEvent& e) override {
        if (events.empty())
            return false;
        e = events.front();
        events.pop_front();
        return true;
    }
    // The whole wait is spent even when an event is already queued, so a paused loop moves the
    // clock on at every call.
    bool WaitEvent(engine::PlatformEvent& e, double seconds) override {
        Pass(seconds);
        return PollEvent(e);
    }
    engine::IRenderer& renderer() override { return m_renderer; }
    void Present() override { ++presents; }
    bool SaveScreenshot(const std::filesystem::path&, std::string*) override {
        // The comma counts the call and then returns true, so saving succeeds without writing a
        // file.
        return ++screenshots, true;
    }
    double Now() override { return clock; }
    void Sleep(double seconds) override { Pass(seconds); }
    bool headless() const override { return fixedStep; }

private:
    // The engine's monotonic clock (stepped in tests) follows this platform's clock in a window.
    void Pass(double seconds) {
        // The platform's clock moves in both modes. The engine's clock follows only in a window,
        // since headless frames have a fixed length that waits must not add to.
        clock += seconds;
        if (!fixedStep)
            engine::Clock::AdvanceStepped(seconds);
    }

    NullRenderer m_renderer;
};

class AppTest : public testsupport::EngineTest {
protected:
    ScriptedBackend backend;
};

TEST_F(AppTest, FrameLimitLeavesThroughTheQuitPathOnceWithAScreenshot) {
    backend.fixedStep = true;
    engine::App app(backend, {.maxFrames = 3, .screenshot = "shot.png"});
    int quits = 0;
    app.AddQuitListener([&] { ++quits; });
    // The frame limit alone ends Run, with no quit event queued. Three frames of 1/60 s give the
    // 0.05 s checked below.
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(engine::Time::frameCount(), 3);
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(backend.screenshots, 1);
    EXPECT_NEAR(engine::Time::realtimeSinceStartup(), 3.0 / 60.0, 1e-9)
        << "headless frames are fixed";
}

TEST_F(AppTest, PausedAppDoesNotStepAndResumesWithoutAJumpInGameTimeButRealTimeCounts) {
    engine::App app(backend, {});
    std::vector<bool> pauses;
    app.AddPauseListener([&](bool paused) { pauses.push_back(paused); });
    app.Frame();
    app.Frame();
    // The baselines are taken after two ordinary frames, so that only the pause and the resuming
    // frame are measured.
    int64_t framesBefore = engine::Time::frameCount();
    double gameTimeBefore = engine::Time::time();
    double timeBefore = engine::Time::realtimeSinceStartup();
    double clockBefore = backend.clock;

    backend.events.push_back({Kind::Pause, {}, {}});
    for (int i = 0; i < 20; ++i)
        app.Frame();  // minimised for a while; the clock runs on
    EXPECT_EQ(engine::Time::frameCount(), framesBefore);
    // 20 paused frames pass over 4 s, so each waits about 0.2 s instead of spinning.
    EXPECT_GT(backend.clock, 4.0);

    backend.events.push_back({Kind::Resume, {}, {}});
    app.Frame();
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    // The resuming frame adds a single 1/60 s to game time, however long the pause was.
    EXPECT_NEAR(engine::Time::time() - gameTimeBefore, 1.0 / 60.0, 1e-6);
    // Real time is the monotonic clock: the minutes away count (advert spacing, page animations).
    EXPECT_GT(engine::Time::realtimeSinceStartup() - timeBefore, 4.0);
    // Real time may differ from the platform's clock by up to one frame, depending on where in the
    // frame it was sampled.
    EXPECT_NEAR(engine::Time::realtimeSinceStartup() - timeBefore, backend.clock - clockBefore,
                1.0 / 60.0);
    // The unscaled delta holds the whole gap, so code that uses it must cope with a jump of
    // seconds after a resume.
    EXPECT_GT(engine::Time::unscaledDeltaTime(), 4.0f);
}

TEST_F(AppTest, PointerAndBackEventsReachTheirHandlers) {
    engine::App app(backend, {});
    std::vector<Kind> seen;
    app.SetPointerHandler([&](const engine::PlatformEvent& e) { seen.push_back(e.kind); });
    int backs = 0;
    app.AddBackListener([&] { ++backs; });
    // All three are handled within one frame. The back key goes to its own listeners and does not
    // reach the pointer handler.
    backend.events = {
        {Kind::PointerDown, {10, 20}, {}}, {Kind::PointerUp, {10, 20}, {}}, {Kind::Back, {}, {}}};
    app.Frame();
    EXPECT_EQ(seen, (std::vector<Kind>{Kind::PointerDown, Kind::PointerUp}));
    EXPECT_EQ(backs, 1);
    EXPECT_TRUE(app.backPressed());
    app.Frame();
    EXPECT_FALSE(app.backPressed()) << "the back key counts for one frame";
}

TEST_F(AppTest, QuitFromAnotherThreadRunsListenersOnceAndStopsTheLoop) {
    backend.fixedStep = true;
    engine::App app(backend, {});
    int quits = 0;
    app.AddQuitListener([&] { ++quits; });
    app.Frame();
    std::thread other([&] { app.NotifyQuitFromAnyThread(); });
    // Joined before the next frame, so the request has certainly been made when the loop looks for
    // it.
    other.join();
    EXPECT_FALSE(app.Frame());
    // Run on a stopped app returns at once with 0 and must not call the quit listeners a second
    // time.
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(quits, 1);
}

}  // namespace
