#include "support/engine_fixture.h"

#include "engine/ambient.h"
#include "engine/audio.h"
#include "engine/frame.h"
#include "engine/messenger.h"
#include "engine/paths.h"
#include "engine/platform_services.h"
#include "engine/pool.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "engine/time.h"
#include "engine/tween.h"

namespace testsupport {

namespace {
void ResetEngine() {
    engine::TweenManager::KillAll();
    engine::ClearEndOfFrameTasks();
    engine::Pool::DestroyAll();
    engine::Scene::ResetAll();
    engine::Messenger::Cleanup();
    engine::Time::Reset();
    engine::Ambient::Reset();
    engine::Settings::Reload();
    engine::Random::InitState(12345);
    engine::Audio::Reset();
    engine::PlatformServices::Reset();
}
}  // namespace

void EngineTest::SetUp() {
    engine::Log::SetEchoToStderr(false);
    engine::Paths::SetDataFolder(dataDir.path());
    ResetEngine();
    instances.MakeCurrent();
}

void EngineTest::TearDown() {
    ResetEngine();
    instances.Release();
}

void EngineTest::Step(double dt) {
    engine::StepFixedFrame(dt);
}

void EngineTest::StepFrames(int frames, double dt) {
    for (int i = 0; i < frames; ++i)
        Step(dt);
}

void EngineTest::StepSeconds(double seconds, double dt) {
    StepFrames(int(seconds / dt + 0.5), dt);
}

}  // namespace testsupport
