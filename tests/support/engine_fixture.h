#pragma once

#include <gtest/gtest.h>

#include "engine/engine_state.h"
#include "engine/singleton.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace testsupport {

// A clean engine for each test, its own engine state: time at zero on the stepped clock, no
// listeners, empty scene trees, settings in a temporary data folder. Step() advances frames the
// way the app loop does (without drawing). The state outlives the fixture's parts (and a derived
// fixture's), and goes before the data folder, so what it takes down can still write there.
class EngineTest : public ::testing::Test {
protected:
    EngineTest();
    void SetUp() override;

    // One frame of `dt` real seconds: time, node updates, tweens, end-of-frame destruction.
    void Step(double dt = 1.0 / 60.0);
    void StepFrames(int frames, double dt = 1.0 / 60.0);
    void StepSeconds(double seconds, double dt = 1.0 / 60.0);

    // The long-lived objects a test places answer T::Instance() here; a GameContext brings its own.
    engine::InstanceTable instances;
    TempDir dataDir;
    engine::EngineState engineState;
    LogCapture log;
};

}  // namespace testsupport
