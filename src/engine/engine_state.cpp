#include "engine/engine_state.h"

#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/audio.h"
#include "engine/audio_state.h"
#include "engine/log_sinks.h"
#include "engine/messenger.h"
#include "engine/platform_services.h"
#include "engine/pool.h"
#include "engine/quality_settings.h"
#include "engine/random.h"
#include "engine/scene_loader.h"
#include "engine/tween_core.h"
#include "engine/tween_manager.h"

namespace engine {

EngineState::EngineState() : log(std::make_unique<LogSinks>()) {
    s_current = this;
    quality.levels.push_back(QualityLevel{"High"});
    random = std::make_unique<RandomSource>();
    platformServices = std::make_unique<NullPlatformServices>();
    audio = std::make_unique<AudioState>();
    messenger = std::make_unique<MessengerRegistry>();
    tweens = tweencore::CreateStore();
    sceneLoader = std::make_unique<SceneLoaderState>();
}

EngineState::~EngineState() {
    EngineState* const before = s_current;
    s_current = this;  // what is torn down below reaches this state, not another game's
    TearDown();
    s_current = before == this ? nullptr : before;
}

// In the order that keeps every step's callers alive: no worker outlives the scene loader, no
// tween outlives its targets' trees, nodes go while tweens, pools and the messenger can still hear
// of it, and the audio device stops before its clips are freed. The log goes last, with the
// members.
void EngineState::TearDown() {
    if (sceneLoader->pending)
        SceneLoader::Reset();
    TweenManager::KillAll();
    scenes.endOfFrame.clear();
    pools.clear();
    scenes.world.reset();
    scenes.canvas.reset();
    scenes.persistent.reset();
    Audio::Reset();
    platformServices = std::make_unique<NullPlatformServices>();
}

void EngineState::NoCurrentState() {
    std::fputs(
        "engine: no engine::EngineState is current. Make one before using the engine (the app "
        "and the test environment each make one; a tool or fuzz target must make its own), or "
        "make one current with EngineState::Scope.\n",
        stderr);
    std::abort();
}

}  // namespace engine
