#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class App;
class Button;
class Camera;
class Canvas;
class CrashReporter;
class IPlatformServices;
class Node;
class Pool;
struct AudioState;
struct LogSinks;
struct MessengerRegistry;
struct QualityLevel;
struct RandomSource;
struct SceneLoaderState;
namespace tweencore {
struct Store;
}

// ----- The parts kept as plain data (read every frame, so reached without a pointer) -----

struct TimeState {
    double gameDelta = 0;
    double realDelta = 0;
    float timeScale = 1;
    double realOrigin = 0;  // the monotonic clock at start-up
    double lastFrameReal = 0;
    double gameTime = 0;
    int64_t frameCount = 0;
    bool started = false;
};

struct ClockState {
    std::function<std::chrono::system_clock::time_point()> wallOverride;  // tests' wall clock
    std::optional<double> stepped;  // the monotonic clock, while frames step it by hand
};

struct AmbientState {
    double rate = 0;
    double nextTick = 0;  // real time since start-up
    double time = 0;
    bool ticked = true;
    bool held = false;
};

// The player's accessibility options that the engine itself applies.
struct AccessibilityState {
    bool reducedMotion = false;  // ambient motion held; animations read it to calm down
    float textScale = 1;         // every text's font size times this, shrunk back to fit its box
};

struct QualityState {
    std::vector<QualityLevel> levels;  // never empty once the state is made
    int current = 0;
    // The current level's values, copied out: read on every shape and particle.
    float particleDensity = 1;
    bool softEdges = true;
    bool particleGlow = true;
};

struct PathsState {
    std::filesystem::path data;
    std::filesystem::path assets;
};

// Node ids number from 1 in each state, so a game's ids do not depend on what ran before it. A
// handle belongs to the state its node was made in.
struct NodeState {
    uint64_t nextId = 1;
    std::unordered_map<uint64_t, Node*> live;
    std::vector<uint64_t> pendingDestroy;  // ids, so a node destroyed twice over is skipped
    std::vector<void (*)(Node*)> destroyObservers;
};

struct SceneTrees {
    std::unique_ptr<Node> world, canvas, persistent;
    std::vector<std::function<void()>> endOfFrame;
    Camera* mainCamera = nullptr;
    Canvas* mainCanvas = nullptr;
};

// ----- The engine state -----

// Everything the engine keeps between calls, in one object: making one is a fresh start of the
// engine, destroying one is its whole reset (nodes, tweens, listeners, pools, sinks). The engine's
// static APIs (Time::deltaTime, Messenger::Broadcast, Log::Info, ...) forward into Current().
//
// Current() is one pointer for the whole process, so worker threads (the asset loader, the sound
// synthesiser) reach the same state as the main thread that started them; switch states only
// between frames, with no load in flight.
//
// A new state becomes current. Destroying the current state leaves none current; destroying
// another leaves the current one as it is. Scope makes a state current for a while (two games in
// one process switch around each frame).
class EngineState {
public:
    EngineState();
    ~EngineState();
    EngineState(const EngineState&) = delete;
    EngineState& operator=(const EngineState&) = delete;

    static EngineState* Current() { return s_current; }
    // The current state; with none, stops the process with a message that says what to do.
    static EngineState& Get() {
        if (!s_current)
            NoCurrentState();
        return *s_current;
    }

    class Scope {
    public:
        explicit Scope(EngineState& state) : m_previous(s_current) { s_current = &state; }
        ~Scope() { s_current = m_previous; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        EngineState* m_previous;
    };

    // The parts behind a pointer are defined in the header named beside them.

    // Destroyed last, so everything torn down before it can still log.
    std::unique_ptr<LogSinks> log;  // log_sinks.h: listeners, the log file, the echo switches

    TimeState time;
    ClockState clock;
    AmbientState ambient;
    AccessibilityState accessibility;
    QualityState quality;
    PathsState paths;
    std::unique_ptr<RandomSource> random;      // random.h: the one generator
    std::unique_ptr<nlohmann::json> settings;  // the settings file as last read; null until then
    std::function<std::optional<std::string>(const std::string&)> assetReader;  // tests' assets
    std::function<int(const std::filesystem::path&)> writeFault;  // tests' disk faults
    std::unique_ptr<IPlatformServices> platformServices;  // platform_services.h: system services
    std::unique_ptr<AudioState> audio;  // audio_state.h: clips, loops, music, device, volumes

    std::unique_ptr<MessengerRegistry> messenger;  // messenger.h: listeners by event name
    NodeState nodes;
    std::unique_ptr<tweencore::Store> tweens;            // tween_core.h: every tween and sequence
    std::map<std::string, std::unique_ptr<Pool>> pools;  // by name
    SceneTrees scenes;
    std::unique_ptr<SceneLoaderState> sceneLoader;  // scene_loader.h: scenes, the load in flight
    std::function<void(Button&)> buttonRefusal;     // a tap on a button that is not interactable
    App* app = nullptr;                             // the running app loop, when there is one
    CrashReporter* crashReporter = nullptr;  // crash_report.h: the armed one, owned by the run

private:
    [[noreturn]] static void NoCurrentState();
    void TearDown();

    static inline EngineState* s_current = nullptr;
};

}  // namespace engine
