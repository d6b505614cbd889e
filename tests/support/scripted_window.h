#pragma once

#include <deque>

#include "engine/backend.h"
#include "engine/clock.h"

namespace testsupport {

// A window's platform whose clock and events the test scripts: the app loop paces itself against
// it as in a real window (waits and sleeps move the clock on at once), and it counts presents.
class ScriptedWindow : public engine::IPlatformBackend {
public:
    explicit ScriptedWindow(engine::IRenderer& renderer) : m_renderer(renderer) {}

    std::deque<engine::PlatformEvent> events;
    double clock = 0;
    int presents = 0;
    double waited = 0;  // seconds spent in WaitEvent and Sleep

    bool PollEvent(engine::PlatformEvent& e) override {
        if (events.empty())
            return false;
        e = events.front();
        events.pop_front();
        return true;
    }
    bool WaitEvent(engine::PlatformEvent& e, double seconds) override {
        if (events.empty())
            Pass(seconds);
        return PollEvent(e);
    }
    engine::IRenderer& renderer() override { return m_renderer; }
    void Present() override { ++presents; }
    bool SaveScreenshot(const std::filesystem::path&, std::string*) override { return true; }
    double Now() override { return clock; }
    void Sleep(double seconds) override { Pass(seconds); }
    bool headless() const override { return false; }

    // Time that passes outside the app (drawing in a real window takes some).
    void Pass(double seconds) {
        clock += seconds;
        waited += seconds;
        engine::Clock::AdvanceStepped(seconds);
    }

private:
    engine::IRenderer& m_renderer;
};

}  // namespace testsupport
