#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

// A scene load started by SceneLoader::LoadSceneAsync, polled by whoever shows its progress (the
// loading scene's bar). Main thread only.
class SceneLoadOperation {
public:
    // The point at which a load whose activation is held back waits: its assets are in memory and
    // only the main-thread build is left.
    static constexpr float kLoadedProgress = 0.9f;

    // 0 while the scene's assets load, kLoadedProgress once they are loaded, 1 once the scene is
    // built. Careful: in a deterministic loader (SceneLoader::SetDeterministic) this waits for the
    // worker, so ask only when the answer is needed.
    float progress() const;
    // The new scene is built and active.
    bool isDone() const;

    // Off when the load starts: the loaded scene waits until it is allowed. The switch then
    // happens at the end of a later frame, so the frame that allowed it is still drawn with the
    // old scene.
    bool allowSceneActivation() const { return m_allowed; }
    void SetAllowSceneActivation(bool allow);

    const std::string& sceneName() const { return m_name; }

private:
    friend class SceneLoader;
    struct Worker;

    explicit SceneLoadOperation(std::string name);
    bool WorkerFinished() const;

    std::string m_name;
    std::shared_ptr<Worker> m_worker;
    bool m_allowed = false;
    long long m_allowedAtFrame = -1;
    bool m_done = false;
};

// The scenes of the app by name. A scene is its loader: a function that reads and decodes what
// the scene needs (any thread: no nodes, no renderer, no log listeners of tests) and returns the
// step that builds the scene's objects from it on the main thread.
//
// Switching scenes resets the world and canvas trees (the persistent root and its singletons
// stay), then runs the build step. Careful: end-of-frame tasks the old scene queued for the same
// frame still run after the switch.
class SceneLoader {
public:
    using Build = std::function<void()>;
    using Load = std::function<Build()>;

    // Replaces any scene of that name.
    static void Register(const std::string& name, Load load);
    static bool IsRegistered(const std::string& name);

    // Loads and builds the scene now, on the calling (main) thread, in place of the current one.
    // Whatever the loader or the build throws (engine::AssetError) reaches the caller.
    static void LoadScene(const std::string& name);

    // Starts the scene's loader on a worker thread and returns the operation; its build runs at
    // the end of the first frame after the load has finished and activation was allowed (polled
    // through an end-of-frame task). What the loader threw is rethrown on the main thread from
    // that poll, as soon as the worker has finished, activation allowed or not. Null, with an
    // error in the log, for an unknown scene or while another load is pending.
    static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name);

    // The scene built last ("" before the first).
    static const std::string& ActiveScene();

    // Headless runs step frames faster than any disk: there, progress() waits for the worker, so
    // the frame on which a scene appears does not depend on the machine.
    static void SetDeterministic(bool deterministic);
    static bool deterministic();

    // Waits for the worker of a pending load, if any, and rethrows what it threw. The app calls it
    // on its way out, so no worker outlives main and a malformed asset is still reported.
    static void WaitForPendingLoad();

    // Waits for any worker, then forgets the scenes and the pending load (tests).
    static void Reset();

private:
    static void Poll(const std::shared_ptr<SceneLoadOperation>& operation);
    static void Activate(SceneLoadOperation& operation);
};

// The registered scenes and the load in flight: owned by the engine state.
struct SceneLoaderState {
    std::map<std::string, SceneLoader::Load> scenes;
    std::shared_ptr<SceneLoadOperation> pending;
    std::string active;
    bool deterministic = false;
};

}  // namespace engine
