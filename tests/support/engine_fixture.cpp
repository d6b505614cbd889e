/*
 * Gives each test a quiet, repeatable engine, with a fixed random seed, and turns frame counts and
 * seconds into single fixed steps.
 */
#include "support/engine_fixture.h"

#include "engine/frame.h"
#include "engine/paths.h"
#include "engine/random.h"
#include "engine/time.h"
#include "support/error_log_guard.h"

namespace testsupport {

EngineTest::EngineTest() {
    // Members are built by now, so this listens in the fixture's own engine state, which
    // OnTestStart ran too early to reach.
    WatchErrorLog();
}

void EngineTest::SetUp() {
    engine::Log::SetEchoToStderr(false);
    engine::Paths::SetDataFolder(dataDir.path());
    engine::Time::Reset();  // the stepped clock, at zero
    engine::Random::InitState(12345);
    instances.MakeCurrent();
}

void EngineTest::Step(double dt) {
    engine::StepFixedFrame(dt);
}

void EngineTest::StepFrames(int frames, double dt) {
    for (int i = 0; i < frames; ++i)
        Step(dt);
}

void EngineTest::StepSeconds(double seconds, double dt) {
    // Rounds to the nearest frame, as plain truncation could drop one: 0.7 s at 1/60 gives about
    // 42.5, so 42 frames.
    StepFrames(int(seconds / dt + 0.5), dt);
}

}  // namespace testsupport
