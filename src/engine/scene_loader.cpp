/*
 * Loads a scene in two halves: its loader runs on a worker and returns a build function, which the
 * main thread then runs on emptied trees. LoadSceneAsync allows one pending operation and queues
 * Poll for the end of the frame; Poll queues itself again until the worker has finished and
 * activation is allowed, then calls Activate. Loader errors are kept in Worker and rethrown on the
 * main thread. LoadScene does both halves at once in the caller.
 */
#include "engine/scene_loader.h"

#include <chrono>
#include <exception>
#include <future>

#include "engine/engine_state.h"
#include "engine/frame.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/threads.h"
#include "engine/time.h"

namespace engine {

// The worker's result, taken from the future once on the main thread.
struct SceneLoadOperation::Worker {
    std::future<SceneLoader::Build> future;
    SceneLoader::Build build;
    std::exception_ptr error;
    bool finished = false;

    // Whether the loader has returned (or thrown); with `wait`, blocks until it has.
    bool Collect(bool wait) {
        // A future gives its result once, so later calls rely on this flag.
        if (finished)
            return true;
        // A deferred worker (no threads) is ready whenever it is asked: it runs in get().
        if (!wait && future.wait_for(std::chrono::seconds(0)) == std::future_status::timeout)
            return false;
        try {
            build = future.get();
        } catch (...) {
            error = std::current_exception();
        }
        finished = true;
        return true;
    }
};

namespace {

SceneLoaderState& S() {
    return *EngineState::Get().sceneLoader;
}

}  // namespace

// ----- SceneLoadOperation -----

SceneLoadOperation::SceneLoadOperation(std::string name)
    : m_name(std::move(name)), m_worker(std::make_shared<Worker>()) {}

bool SceneLoadOperation::WorkerFinished() const {
    return m_worker->Collect(S().deterministic);
}

float SceneLoadOperation::progress() const {
    if (m_done)
        return 1;
    // A failed load reads as 0; its error comes out through Poll or WaitForPendingLoad.
    return WorkerFinished() && !m_worker->error ? kLoadedProgress : 0;
}

bool SceneLoadOperation::isDone() const {
    return m_done;
}

void SceneLoadOperation::SetAllowSceneActivation(bool allow) {
    // Only the change from off to on stamps the frame, so allowing again each frame does not
    // postpone the switch.
    if (allow && !m_allowed)
        m_allowedAtFrame = Time::frameCount();
    m_allowed = allow;
}

// ----- SceneLoader -----

void SceneLoader::Register(const std::string& name, Load load) {
    S().scenes[name] = std::move(load);
}

bool SceneLoader::IsRegistered(const std::string& name) {
    return S().scenes.count(name) > 0;
}

void SceneLoader::LoadScene(const std::string& name) {
    auto it = S().scenes.find(name);
    if (it == S().scenes.end()) {
        Log::Error("SceneLoader: no scene named \"" + name + "\"");
        return;
    }
    // The loader runs before the trees are reset, so if it throws, the old scene still stands.
    Build build = it->second();
    Scene::ResetSceneTrees();
    S().active = name;
    if (build)
        build();
}

std::shared_ptr<SceneLoadOperation> SceneLoader::LoadSceneAsync(const std::string& name) {
    SceneLoaderState& s = S();
    auto it = s.scenes.find(name);
    if (it == s.scenes.end()) {
        Log::Error("SceneLoader: no scene named \"" + name + "\"");
        return nullptr;
    }
    if (s.pending) {
        Log::Error("SceneLoader: \"" + s.pending->sceneName() + "\" is still loading; \"" + name +
                   "\" is not started");
        return nullptr;
    }
    std::shared_ptr<SceneLoadOperation> operation(new SceneLoadOperation(name));
    // A copy, so a later Register of the same name cannot pull the function from under the worker.
    operation->m_worker->future = std::async(kBackgroundLaunch, Load(it->second));
    s.pending = operation;
    RunAtEndOfFrame([operation] { Poll(operation); });
    return operation;
}

void SceneLoader::Poll(const std::shared_ptr<SceneLoadOperation>& operation) {
    // Reset or WaitForPendingLoad may have dropped the operation since this task was queued.
    if (operation->m_done || S().pending != operation)
        return;
    SceneLoadOperation::Worker& worker = *operation->m_worker;
    const bool finished = worker.Collect(false);
    if (finished && worker.error) {
        // Cleared first, or the failed load would block later ones as still pending.
        S().pending.reset();
        std::rethrow_exception(worker.error);
    }
    // Allowed during frame 10, the scene is built at the end of frame 11 at the earliest.
    if (finished && operation->m_allowed && Time::frameCount() > operation->m_allowedAtFrame) {
        Activate(*operation);
        return;
    }
    RunAtEndOfFrame([operation] { Poll(operation); });
}

void SceneLoader::Activate(SceneLoadOperation& operation) {
    Build build = std::move(operation.m_worker->build);
    // Before the build, which may well start the next load.
    S().pending.reset();
    Scene::ResetSceneTrees();
    S().active = operation.m_name;
    if (build)
        build();
    // Set last, so a build that throws leaves progress() below 1.
    operation.m_done = true;
}

const std::string& SceneLoader::ActiveScene() {
    return S().active;
}

void SceneLoader::SetDeterministic(bool deterministic) {
    S().deterministic = deterministic;
}

bool SceneLoader::deterministic() {
    return S().deterministic;
}

void SceneLoader::WaitForPendingLoad() {
    SceneLoaderState& s = S();
    if (!s.pending)
        return;
    SceneLoadOperation::Worker& worker = *s.pending->m_worker;
    // Only the load is awaited: the build stays with the operation for Poll to run.
    worker.Collect(true);
    if (worker.error) {
        s.pending.reset();
        std::rethrow_exception(worker.error);
    }
}

void SceneLoader::Reset() {
    SceneLoaderState& s = S();
    // Collect stores what the loader threw instead of passing it on, so the state below is cleared
    // in any case.
    if (s.pending)
        s.pending->m_worker->Collect(true);
    s = SceneLoaderState{};
}

}  // namespace engine
