#pragma once

// Internal to the tween library (tween*.cpp, sequence.cpp): the slot store behind the handles and
// the stepping. Nothing outside src/engine/tween* includes this.

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/engine_state.h"
#include "engine/tween.h"

namespace engine::tweencore {

inline constexpr uint32_t kNoSlot = UINT32_MAX;
// Times this close to a boundary count as on it: frame deltas are floats, and 30 of 1/60 s must
// end a 0.5 s tween on the 30th frame whichever way their sum rounds.
inline constexpr double kTimeEpsilon = 1e-5;

// Where a tweener reads and writes its value.
enum class Plug : uint8_t {
    Custom,         // get / set functions
    Position,       // Vec3, world
    LocalPosition,  // Vec3
    Rotation,       // float, world z degrees
    LocalRotation,  // float
    LocalScale,     // Vec2
    CameraSize,     // float, the target is a Camera
};

enum class SlotState : uint8_t { Free, Alive, Dead };

// Which user callbacks a jump may fire: a normal step fires all; Complete() fires the jumped
// tween's own; rewinds fire none.
enum class Callbacks : uint8_t { All, OwnOnly, None };

struct SequenceItem {
    double at = 0;             // sequence time where the child's own time is 0 (its delay included)
    uint32_t child = kNoSlot;  // nested tween, or kNoSlot for a callback
    TweenCallback callback;
};

struct Slot {
    uint32_t self = 0;
    uint32_t generation = 1;  // bumped when the slot is recycled: stale handles miss
    SlotState state = SlotState::Free;
    bool isSequence = false;
    uint32_t parent = kNoSlot;  // the sequence that runs it
    bool muted = false;         // inside a sequence, its target was killed or destroyed
    bool locked = false;        // timeline fixed: it has been stepped or nested
    uint32_t epoch = 0;         // bumped by Restart/Complete/Kill so a step in progress stops
    uint8_t firing = 0;         // inside one of its own callbacks: replacing one must wait

    // options
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    RotateMode rotateMode = RotateMode::Shortest;
    int loops = 1;  // -1 endless
    double delay = 0;
    double duration = 0;  // one loop
    bool unscaled = false, autoKill = true, relative = false, paused = false;
    bool ambient = false;
    double ambientCarry = 0;  // time an ambient root has not been stepped by since its last tick
    Node::Handle target;

    // progress
    bool inPlay = false;  // a root whose delay has passed
    double delayElapsed = 0;
    double playTime = 0;   // since the delay ended, as last applied
    int64_t loopHint = 0;  // the loop playTime fell in, so the next step need not divide
    bool captured = false, started = false, completed = false;

    // tweener value: components of float / Vec2 / Vec3 / Color
    Plug plug = Plug::Custom;
    uint8_t components = 1;
    bool blend = false;
    bool landOnParam = false;  // shortest-way rotation: interpolate to `end`, finish on `param`
    std::array<float, 4> start{}, end{}, param{}, blended{};
    std::function<void(float*)> get;
    std::function<void(const float*)> set;

    // sequence timeline, sorted by `at`
    std::vector<SequenceItem> items;
    double lastInsertAt = 0;
    int64_t appliedLoop = 0;
    double appliedTime = -1;  // in-loop sequence time last reached; negative: before the start

    TweenCallback onStart, onUpdate, onComplete, onKill;
};

using Event = TweenEvent;
struct StepGuard;

TweenCallback& CallbackOf(Slot& slot, Event event);

// A callback replaced from inside a callback of the same tween is swapped in afterwards, so the
// running one is not destroyed under its own feet.
struct DeferredCallback {
    TweenId id;
    Event event;
    TweenCallback callback;
};

// Careful: slots live in a deque, so references to them survive slots being added inside
// callbacks; a killed slot is recycled only when no step or jump is in progress (Busy).
struct Store {
    std::deque<Slot> slots;
    std::vector<uint32_t> freeSlots;
    std::vector<uint32_t> roots;  // stepped by Update, in creation order; pruned when idle
    std::vector<uint32_t> pendingRelease;
    std::vector<uint32_t> releasing;  // the batch being recycled
    std::vector<DeferredCallback> deferredCallbacks;
    bool rootsDirty = false;
    int busy = 0;
    int aliveCount = 0;
};

// A store for a new engine state; registers the tweens' node-destroy observer in that state.
std::unique_ptr<Store> CreateStore();
inline Store& GetStore() {
    return *EngineState::Get().tweens;
}
inline Slot& At(uint32_t index) {
    return GetStore().slots[index];
}
// The slot of a live tween, or null for an ended one or a default handle.
Slot* Resolve(TweenId id);
inline TweenId IdOf(const Slot& slot) {
    return {slot.self, slot.generation};
}
// A fresh live slot at the end of the root list.
Slot& Allocate();

// Held around anything that may run user code; recycling waits until the last one ends.
class Busy {
public:
    Busy() { ++GetStore().busy; }
    ~Busy();
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
};

// Runs one of the slot's callbacks; false when the step must stop.
bool Fire(Slot& slot, Event event, const StepGuard& guard);

// Ends a slot and the tweens nested in it; OnKill fires when fireOnKill.
void KillSlot(uint32_t index, bool fireOnKill);
// The target is gone: a root is dropped silently, a nested tween stops touching it.
void LoseTarget(Slot& slot);

// A step in progress holds on to the root it started from; once that root is killed or jumped
// (Restart, Complete) the step stops where it is.
struct StepGuard {
    uint32_t root;
    uint32_t generation;
    uint32_t epoch;
    static StepGuard For(const Slot& slot) { return {slot.self, slot.generation, slot.epoch}; }
    bool Holds() const {
        const Slot& s = At(root);
        return s.generation == generation && s.state == SlotState::Alive && s.epoch == epoch;
    }
};

double FullDuration(const Slot& slot);  // every loop, infinity for endless
// Puts a slot at `t` seconds of play (negative: before its start). False when the step must stop.
bool Render(uint32_t index, double t, Callbacks callbacks, const StepGuard& guard);
// One frame of a root tween or sequence.
void StepRoot(uint32_t index, double dt);

// Value access of a tweener; false when the target is gone.
bool ReadValue(Slot& slot, float* out);
bool WriteValue(Slot& slot, const float* value);
bool AddValue(Slot& slot, const float* delta);

}  // namespace engine::tweencore
