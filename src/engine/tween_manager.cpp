#include "engine/tween_manager.h"

#include "engine/time.h"
#include "engine/tween_core.h"

namespace engine {

using namespace tweencore;

namespace {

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
        if (slot.state != SlotState::Alive || slot.target.id() == 0 || !matches(slot.target)) {
            continue;
        }
        if (slot.parent != kNoSlot) {
            slot.muted = true;
            continue;
        }
        if (complete)
            TweenHandle(IdOf(slot)).Complete();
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
    // Indexed: callbacks may append to the list; what they add waits for the next frame.
    size_t count = store.roots.size();
    for (size_t i = 0; i < count; ++i) {
        uint32_t index = store.roots[i];
        if (!At(index).unscaled)
            StepRoot(index, scaled);
    }
    for (size_t i = 0; i < count; ++i) {
        uint32_t index = store.roots[i];
        if (At(index).unscaled)
            StepRoot(index, unscaled);
    }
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
    KillWhere([root](const Node::Handle& h) { return InTree(h.Get(), root); }, false);
}

void TweenManager::KillAll() {
    Store& store = GetStore();
    Busy busy;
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
        if (slot.state == SlotState::Alive && slot.parent == kNoSlot)
            ++count;
    }
    return count;
}

}  // namespace engine
