/*
 * Runs one frame's logic as a fixed sequence over the current engine state, draining a queue of
 * callbacks near its end.
 */
#include "engine/frame.h"

#include <vector>

#include "engine/ambient.h"
#include "engine/clock.h"
#include "engine/engine_state.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "engine/tween.h"

namespace engine {

namespace {
std::vector<std::function<void()>>& EndOfFrame() {
    return EngineState::Get().scenes.endOfFrame;
}
}  // namespace

void StepFrameLogic(double realDelta) {
    Time::BeginFrame(realDelta);
    Ambient::BeginFrame();
    Scene::Persistent().UpdateTree();
    Scene::World().UpdateTree();
    Scene::Canvas().UpdateTree();
    TweenManager::Update();
    // Moved out first, because a task may queue another and growing the list would invalidate this
    // loop.
    auto tasks = std::move(EndOfFrame());
    EndOfFrame().clear();
    for (auto& task : tasks)
        task();
    // Last, so nodes destroyed by those tasks leave in this frame too.
    Node::FlushDestroyed();
}

void StepFixedFrame(double delta) {
    Clock::AdvanceStepped(delta);
    StepFrameLogic(delta);
}

void RunAtEndOfFrame(std::function<void()> task) {
    EndOfFrame().push_back(std::move(task));
}

}  // namespace engine
