/*
 * Keeps tweens in reusable slots and decides when an ended one may be taken apart. Allocate hands
 * out a slot, KillSlot only marks it dead and queues it, and the outermost Busy to end runs
 * ReleasePending, which recycles the queue. Code that keeps a slot reference across user callbacks
 * therefore needs a Busy alive around it. Destroyed nodes reach their tweens through the observer
 * that CreateStore registers.
 */
#include "engine/tween_core.h"

#include <algorithm>
#include <limits>

namespace engine::tweencore {

namespace {

void OnNodeDestroyed(Node* node);

void Recycle(uint32_t index) {
    Slot& slot = At(index);
    // Keep the timeline's buffer so rebuilding a sequence in the slot does not allocate again.
    std::vector<SequenceItem> items = std::move(slot.items);
    items.clear();
    uint32_t generation = slot.generation + 1;
    slot = Slot{};
    slot.self = index;
    // Generation 0 is skipped on wrap-around: 4294967295 + 1 gives 0, which becomes 1.
    slot.generation = generation == 0 ? 1 : generation;
    slot.items = std::move(items);
    // Listed as free only after the reset: a capture destroyed above may create a tween, and
    // Allocate must not hand it this half-cleared slot.
    GetStore().freeSlots.push_back(index);
}

void ReleasePending() {
    Store& store = GetStore();
    // Callbacks replaced while they ran are swapped in now that nothing runs.
    for (size_t i = 0; i < store.deferredCallbacks.size(); ++i) {
        DeferredCallback& deferred = store.deferredCallbacks[i];
        // A tween that ended in the meantime no longer resolves, so its replacement callback is
        // dropped.
        if (Slot* slot = Resolve(deferred.id)) {
            CallbackOf(*slot, deferred.event) = std::move(deferred.callback);
        }
    }
    store.deferredCallbacks.clear();
    // Recycling destroys callbacks, whose captures may kill or create tweens in turn: those land
    // in the lists, not in a nested release. Dead roots leave the list before their slots can be
    // handed out again, so no slot is ever listed twice.
    ++store.busy;
    for (;;) {
        if (store.rootsDirty) {
            std::erase_if(store.roots, [](uint32_t index) {
                const Slot& s = At(index);
                return s.state != SlotState::Alive || s.parent != kNoSlot;
            });
            store.rootsDirty = false;
        }
        if (store.pendingRelease.empty())
            break;
        // The batch moves to its own list because Recycle can lead to new kills, which append to
        // pendingRelease; the loop then takes those as the next batch.
        store.releasing.swap(store.pendingRelease);
        for (uint32_t index : store.releasing)
            Recycle(index);
        store.releasing.clear();
    }
    --store.busy;
}

void OnNodeDestroyed(Node* node) {
    Store& store = GetStore();
    if (store.aliveCount == 0)
        return;
    // Only the id is read: the node is half destroyed already.
    uint64_t id = node->id();
    Busy busy;
    size_t count = store.slots.size();
    for (size_t i = 0; i < count; ++i) {
        Slot& slot = store.slots[i];
        if (slot.state == SlotState::Alive && slot.target.id() == id)
            LoseTarget(slot);
    }
}

}  // namespace

std::unique_ptr<Store> CreateStore() {
    Node::AddDestroyObserver(&OnNodeDestroyed);
    return std::make_unique<Store>();
}

Busy::~Busy() {
    Store& store = GetStore();
    if (--store.busy == 0)
        ReleasePending();
}

Slot* Resolve(TweenId id) {
    Store& store = GetStore();
    if (id.index >= store.slots.size())
        return nullptr;
    Slot& slot = store.slots[id.index];
    // A killed slot keeps its generation until it is recycled, so the state check is what makes
    // its handle miss at once.
    return slot.generation == id.generation && slot.state == SlotState::Alive ? &slot : nullptr;
}

Slot& Allocate() {
    Store& store = GetStore();
    uint32_t index;
    if (!store.freeSlots.empty()) {
        // Recycle has already raised the generation: after slot 5 goes from 1 to 2, an old handle
        // {5, 1} misses the new tween.
        index = store.freeSlots.back();
        store.freeSlots.pop_back();
    } else {
        index = uint32_t(store.slots.size());
        store.slots.emplace_back();
        store.slots.back().self = index;
    }
    Slot& slot = store.slots[index];
    slot.state = SlotState::Alive;
    store.roots.push_back(index);
    ++store.aliveCount;
    return slot;
}

void KillSlot(uint32_t index, bool fireOnKill) {
    Store& store = GetStore();
    Slot& slot = At(index);
    if (slot.state != SlotState::Alive)
        return;
    Busy busy;
    // Marked dead before any callback runs, so a kill of the same slot from inside OnKill returns
    // above and the slot is queued only once.
    slot.state = SlotState::Dead;
    ++slot.epoch;
    --store.aliveCount;
    store.pendingRelease.push_back(index);
    if (slot.parent == kNoSlot)
        store.rootsDirty = true;
    // Nested tweens end first, so their OnKill callbacks run before the sequence's own.
    for (const SequenceItem& item : slot.items) {
        if (item.child != kNoSlot)
            KillSlot(item.child, fireOnKill);
    }
    if (fireOnKill && slot.onKill) {
        ++slot.firing;
        slot.onKill();
        --slot.firing;
    }
}

TweenCallback& CallbackOf(Slot& slot, Event event) {
    switch (event) {
        case Event::Start:
            return slot.onStart;
        case Event::Update:
            return slot.onUpdate;
        case Event::Complete:
            return slot.onComplete;
        case Event::Kill:
            break;
    }
    return slot.onKill;
}

bool Fire(Slot& slot, Event event, const StepGuard& guard) {
    const TweenCallback& callback = CallbackOf(slot, event);
    // With no callback nothing ran that could disturb the step, so the guard need not be asked.
    if (!callback)
        return true;
    ++slot.firing;
    callback();
    --slot.firing;
    return guard.Holds();
}

void LoseTarget(Slot& slot) {
    if (slot.parent != kNoSlot) {
        // The slot stays alive so that the sequence keeps its timeline and its other children run
        // on.
        slot.muted = true;
    } else {
        KillSlot(slot.self, false);
    }
}

double FullDuration(const Slot& slot) {
    // Tested before the endless case, so an endless tween of zero length lasts 0, not infinity.
    // Otherwise 0.5 s with 3 loops gives 1.5; the delay is not included.
    if (slot.duration <= 0)
        return 0;
    if (slot.loops < 0)
        return std::numeric_limits<double>::infinity();
    return slot.duration * slot.loops;
}

}  // namespace engine::tweencore
