// The back key, polled every frame by the flow, asks the channel to leave the game.
#include <gtest/gtest.h>

#include <deque>

#include "engine/app.h"
#include "engine/platform_services.h"
#include "flow_fixture.h"
#include "support/recording_renderer.h"

namespace {

// Delivers queued events and steps at a fixed 1/60 s.
class ScriptedBackend : public engine::IPlatformBackend {
public:
    // Hands out one event per call, oldest first. An empty queue returns false and leaves the
    // event argument untouched.
    bool PollEvent(engine::PlatformEvent& event) override {
        if (events.empty())
            return false;
        event = events.front();
        events.pop_front();
        return true;
    }
    // Ignores the timeout and polls, so an empty queue cannot block the test.
    bool WaitEvent(engine::PlatformEvent& event, double) override { return PollEvent(event); }
    engine::IRenderer& renderer() override { return m_renderer; }
    void Present() override {}
    bool SaveScreenshot(const std::filesystem::path&, std::string*) override { return false; }
    // The clock stands still and Sleep returns at once, so the backend spends no real time
    // waiting.
    double Now() override { return 0; }
    void Sleep(double) override {}
    bool headless() const override { return true; }

    std::deque<engine::PlatformEvent> events;

private:
    testsupport::RecordingRenderer m_renderer;
};

class BackKeyTest : public flowtest::FlowTest {};

TEST_F(BackKeyTest, TheBackKeyAsksTheChannelToLeave) {
    BootScene();
    // The fixture's SetUp installs the null services, whose quitRequests counter is read here.
    // With any other implementation in place the reference cast throws std::bad_cast and the test
    // fails.
    auto& services =
        dynamic_cast<engine::NullPlatformServices&>(engine::PlatformServices::Current());
    ScriptedBackend backend;
    engine::App app(backend, {});
    app.Frame();
    EXPECT_EQ(services.quitRequests, 0);
    backend.events.push_back({engine::PlatformEvent::Kind::Back, {}, {}});
    app.Frame();
    EXPECT_EQ(services.quitRequests, 1) << "the desktop channel leaves through the quit path";
    // The queue is empty again, so this frame shows that the press does not linger.
    app.Frame();
    EXPECT_EQ(services.quitRequests, 1) << "one press, one request";
}

}  // namespace
