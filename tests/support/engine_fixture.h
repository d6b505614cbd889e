#pragma once

#include <gtest/gtest.h>

#include "engine/singleton.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace testsupport {

// A clean engine for each test: time at zero, no listeners, empty scene trees, settings in a
// temporary data folder. Step() advances frames the way the app loop does (without drawing).
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // One frame of `dt` real seconds: time, node updates, tweens, end-of-frame destruction.
    void Step(double dt = 1.0 / 60.0);
    void StepFrames(int frames, double dt = 1.0 / 60.0);
    void StepSeconds(double seconds, double dt = 1.0 / 60.0);

    // The long-lived objects a test places answer T::Instance() here; a GameContext brings its own.
    engine::InstanceTable instances;
    TempDir dataDir;
    LogCapture log;
};

}  // namespace testsupport
