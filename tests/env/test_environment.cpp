// Linked into every test executable: SDL runs without a display or a sound card, tests find the
// build's assets, however the test was started (ctest, or the binary by hand), every test starts
// on a fresh engine state, and an error line a test did not declare fails it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/engine_state.h"
#include "support/error_log_guard.h"

namespace {

// A test starts on an engine that nothing before it has touched, and whatever it leaves behind
// goes with its state: tests cannot leak into each other, in whatever order they run.
class FreshEnginePerTest : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override {
        m_state = std::make_unique<engine::EngineState>();
    }
    void OnTestEnd(const ::testing::TestInfo&) override { m_state.reset(); }

private:
    std::unique_ptr<engine::EngineState> m_state;
};

const bool kEnvironmentSet = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("DECANT_ASSETS_DIR", DECANT_TEST_ASSETS_DIR, 0);
    // Before the guard: start events reach listeners in the order they were added, end events
    // in reverse, so the guard watches the state from its start and checks before it goes.
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshEnginePerTest);
    testsupport::InstallErrorLogGuard();
    return true;
}();

}  // namespace
