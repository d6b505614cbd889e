// Building sequences; they are stepped by tween_step.cpp like any tween.
#include "engine/sequence.h"

#include <algorithm>
#include <string>

#include "engine/log.h"
#include "engine/tween_core.h"

namespace engine {

using namespace tweencore;

namespace {

// The sequence being built, or null (with a warning once it has started).
Slot* Buildable(TweenId id, const char* call) {
    Slot* sequence = Resolve(id);
    if (sequence && sequence->locked) {
        Log::Warning(std::string("Sequence: ") + call +
                     " after the sequence started or joined another is ignored");
        return nullptr;
    }
    return sequence;
}

void AddItem(Slot& sequence, SequenceItem item) {
    // After every item at the same time, so equal starts keep the order they were added in.
    auto at =
        std::upper_bound(sequence.items.begin(), sequence.items.end(), item.at,
                         [](double time, const SequenceItem& other) { return time < other.at; });
    sequence.items.insert(at, std::move(item));
}

// The child begins at `at` plus its own delay, while Join lines up with `at` alone. With a
// duration of 2, appending a tween of delay 0.5 and full length 1 puts its item at 2.5,
// lastInsertAt at 2 and the duration at 3.5.
void AddChild(TweenId sequenceId, const TweenHandle& tween, double at, const char* call) {
    Slot* sequence = Buildable(sequenceId, call);
    if (!sequence)
        return;
    Slot* child = Resolve(tween.id());
    if (!child || child == sequence || child->parent != kNoSlot || child->locked) {
        Log::Warning(std::string("Sequence: ") + call +
                     " of a tween that has ended, started or joined a sequence is ignored");
        return;
    }
    child->parent = sequence->self;
    // Locking also closes a nested sequence to Buildable, so nothing can be added to it after its
    // length is counted in the parent's duration below.
    child->locked = true;
    child->paused = false;
    // The child has to survive its own end, because a restart or a yoyo loop of the sequence plays
    // it again.
    child->autoKill = false;
    if (child->loops < 0)
        child->loops = 1;  // an endless child would never let the rest run
    GetStore().rootsDirty = true;
    at = std::max(at, 0.0);
    sequence->lastInsertAt = at;
    sequence->duration = std::max(sequence->duration, at + child->delay + FullDuration(*child));
    AddItem(*sequence, {at + child->delay, child->self, {}});
}

// The item carries kNoSlot because no child belongs to it. A callback past the end stretches the
// timeline: at 5 in a sequence of duration 2, the duration becomes 5.
void AddCallback(TweenId sequenceId, double at, TweenCallback callback, const char* call) {
    Slot* sequence = Buildable(sequenceId, call);
    if (!sequence)
        return;
    at = std::max(at, 0.0);
    sequence->lastInsertAt = at;
    sequence->duration = std::max(sequence->duration, at);
    AddItem(*sequence, {at, kNoSlot, std::move(callback)});
}

}  // namespace

Sequence Sequence::Create() {
    Slot& slot = Allocate();
    slot.isSequence = true;
    slot.ease = Ease::Linear;
    return Sequence(IdOf(slot));
}

Sequence& Sequence::Append(const TweenHandle& tween) {
    // Resolved here only to read the duration. A dead id is ignored silently; AddChild makes the
    // locked check and gives the warning.
    if (Slot* sequence = Resolve(m_id))
        AddChild(m_id, tween, sequence->duration, "Append");
    return *this;
}

Sequence& Sequence::Join(const TweenHandle& tween) {
    if (Slot* sequence = Resolve(m_id))
        AddChild(m_id, tween, sequence->lastInsertAt, "Join");
    return *this;
}

Sequence& Sequence::Insert(float seconds, const TweenHandle& tween) {
    AddChild(m_id, tween, seconds, "Insert");
    return *this;
}

// No item is stored, only the times move. From a duration of 2, an interval of 1 gives
// lastInsertAt 2 and duration 3, so a following Append starts at 3 and a Join at 2.
Sequence& Sequence::AppendInterval(float seconds) {
    if (Slot* sequence = Buildable(m_id, "AppendInterval")) {
        sequence->lastInsertAt = sequence->duration;
        sequence->duration += std::max(0.0f, seconds);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback callback) {
    if (Slot* sequence = Resolve(m_id)) {
        AddCallback(m_id, sequence->duration, std::move(callback), "AppendCallback");
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float seconds, TweenCallback callback) {
    AddCallback(m_id, seconds, std::move(callback), "InsertCallback");
    return *this;
}

}  // namespace engine
