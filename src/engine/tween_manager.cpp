/*
 * Drives the root tweens once per frame and answers or acts on questions about whole groups of
 * them, by node, by tree or by ambient flag. Update works from the root list, and nested tweens
 * move only through the sequence that holds them. Kills by owner scan all slots instead, since a
 * matching tween may sit inside a sequence owned by another node. Methods that may run user
 * callbacks while walking slots or roots hold a Busy, so indices keep their meaning until they
 * finish.
 */
#include "engine/tween_manager.h"

#include <limits>
#include <vector>

#include "engine/ambient.h"
#include "engine/time.h"
#include "engine/tween.h"
#include "engine/tween_core.h"

namespace engine {

using namespace tweencore;

namespace {

// Climbs the parent links, so root counts as part of its own tree and a null node is in none.
bool InTree(const Node* node, const Node* root) {
    for (; node; node = node->parent()) {
        if (node == root)
            return true;
    }
    return false;
}

// Ends the roots whose target matches and silences matching tweens inside sequences.
template <class Matches>
void KillWhere(Matches matches, bool complete) {
    Store& store = GetStore();
    if (store.aliveCount == 0)
        return;
    Busy busy;
    // Tweens made by OnKill callbacks land beyond `count` and are left alone.
    size_t count = store.slots.size();
    for (size_t i = 0; i < count; ++i) {
        Slot& slot = store.slots[i];
        // Id 0 means the tween has no target, so no kill by owner can match it.
        if (slot.state != SlotState::Alive || slot.target.id() == 0 || !matches(slot.target)) {
            continue;
        }
        if (slot.parent != kNoSlot) {
            slot.muted = true;
            continue;
        }
        if (complete)
            TweenHandle(IdOf(slot)).Complete();
        // If Complete already ended the tween, KillSlot returns at its state check and OnKill does
        // not fire again. Busy keeps the slot from being reused between the two calls.
        KillSlot(uint32_t(i), true);
    }
}

}  // namespace

void TweenManager::Update() {
    Store& store = GetStore();
    if (store.roots.empty())
        return;
    Busy busy;
    float scaled = Time::deltaTime();
    float unscaled = Time::unscaledDeltaTime();
    const bool ambientTick = Ambient::ticked();
    auto step = [ambientTick](uint32_t index, double delta) {
        Slot& slot = At(index);
        if (slot.ambient) {
            if (!ambientTick) {
                // Time missed between ambient ticks is saved and paid back on the next one: two
                // skipped frames of 0.016 and a ticked one of 0.016 step the tween by 0.048.
                // Paused time is not saved, or the tween would jump when resumed.
                if (!slot.paused)
                    slot.ambientCarry += delta;
                return;
            }
            delta += slot.ambientCarry;
            slot.ambientCarry = 0;
        }
        StepRoot(index, delta);
    };
    // Indexed: callbacks may append to the list; what they add waits for the next frame.
    size_t count = store.roots.size();
    for (size_t i = 0; i < count; ++i) {
        uint32_t index = store.roots[i];
        if (!At(index).unscaled)
            step(index, scaled);
    }
    for (size_t i = 0; i < count; ++i) {
        uint32_t index = store.roots[i];
        if (At(index).unscaled)
            step(index, unscaled);
    }
}

namespace {

// Sequence seconds from `slot`'s present time until one of its steps runs: 0 inside a child's
// span, the gap to the next step in an interval. Looping sequences count as always moving.
double SequenceSecondsToNextStep(const Slot& slot) {
    // The timeline starts over or turns round at a loop's end, so the gap to the next item ahead
    // would not tell the whole wait.
    if (slot.loops != 1)
        return 0;
    const double now = slot.playTime;
    double soonest = std::numeric_limits<double>::infinity();
    for (const SequenceItem& item : slot.items) {
        // A callback has no span, so its end is its own time. At 0.5 s, a callback at 2 leaves 1.5
        // to wait; a child without delay placed at 1 and lasting 2 gives 0 from 1 until 3.
        double end = item.at;
        if (item.child != kNoSlot) {
            const Slot& child = At(item.child);
            end += child.delay + FullDuration(child);
        }
        if (item.at <= now + kTimeEpsilon && now < end)
            return 0;
        if (item.at > now)
            soonest = std::min(soonest, item.at - now);
    }
    return soonest;
}

}  // namespace

double TweenManager::SecondsUntilNextChange() {
    Store& store = GetStore();
    double soonest = std::numeric_limits<double>::infinity();
    for (uint32_t index : store.roots) {
        const Slot& slot = At(index);
        // Killed or newly nested slots can linger in the root list until it is pruned, hence the
        // state and parent tests.
        if (slot.state != SlotState::Alive || slot.parent != kNoSlot || slot.paused ||
            slot.completed || slot.ambient)
            continue;
        double left;
        if (!slot.inPlay)
            left = std::max(0.0, slot.delay - slot.delayElapsed);
        else if (slot.isSequence)
            left = SequenceSecondsToNextStep(slot);
        else
            return 0;
        if (left <= 0)
            return 0;
        // Converts tween time to real time: 1.5 s of delay left at a time scale of 0.5 is 3 real
        // seconds. At scale 0 a scaled wait never runs out, so it adds no candidate.
        const double scale = slot.unscaled ? 1.0 : double(Time::timeScale());
        if (scale > 0)
            soonest = std::min(soonest, left / scale);
    }
    return soonest;
}

void TweenManager::Kill(Node* target, bool complete) {
    if (!target)
        return;
    uint64_t id = target->id();
    KillWhere([id](const Node::Handle& h) { return h.id() == id; }, complete);
}

void TweenManager::KillTree(Node* root) {
    if (!root)
        return;
    // Matching follows live parent links, so call this while the nodes still hang under root; a
    // handle whose node is gone matches nothing.
    KillWhere([root](const Node::Handle& h) { return InTree(h.Get(), root); }, false);
}

void TweenManager::RewindAmbient() {
    Store& store = GetStore();
    // Restart may run callbacks that add roots: only the ones there now.
    std::vector<TweenId> ambient;
    for (uint32_t index : store.roots) {
        const Slot& slot = At(index);
        if (slot.state == SlotState::Alive && slot.ambient && !slot.paused)
            ambient.push_back({slot.self, slot.generation});
    }
    for (TweenId id : ambient) {
        TweenHandle(id).Restart(false);
        // Looked up again because a callback run by Restart may have killed the tween. Clearing
        // the carry keeps time saved before the rewind from pushing it forward on the next tick.
        if (Slot* slot = Resolve(id))
            slot->ambientCarry = 0;
    }
}

void TweenManager::KillAll() {
    Store& store = GetStore();
    Busy busy;
    // Nested tweens may be reached twice, through their sequence and by their own index; the
    // second KillSlot call does nothing.
    for (size_t i = 0; i < store.slots.size(); ++i)
        KillSlot(uint32_t(i), false);
    store.deferredCallbacks.clear();
}

bool TweenManager::IsTweening(Node* target, bool onlyPlaying) {
    if (!target)
        return false;
    Store& store = GetStore();
    uint64_t id = target->id();
    for (const Slot& slot : store.slots) {
        if (slot.state != SlotState::Alive || slot.muted || slot.target.id() != id)
            continue;
        const Slot* root = &slot;
        // Completion and pause are judged on the outermost sequence, so a nested tween whose own
        // part is over still counts until the whole sequence completes.
        while (root->parent != kNoSlot)
            root = &At(root->parent);
        if (!root->completed && !(onlyPlaying && root->paused))
            return true;
    }
    return false;
}

int TweenManager::ActiveCount() {
    int count = 0;
    for (const Slot& slot : GetStore().slots) {
        // The store's aliveCount would not do here, as it includes nested tweens. Completed roots
        // that have not been killed are counted.
        if (slot.state == SlotState::Alive && slot.parent == kNoSlot)
            ++count;
    }
    return count;
}

}  // namespace engine
