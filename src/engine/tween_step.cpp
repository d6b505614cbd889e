// Stepping: where a tween or sequence stands after t seconds of play, applied.
//
// Every slot is positioned from its total play time rather than nudged by deltas, so loops and
// sequence children land exactly on their boundaries and a child's overshoot carries into the
// next one. A sequence moves its children from the time it last reached to the new one, touching
// only those whose own time changes; a finished child is not re-applied every frame, so a later
// child (or another tween) on the same property is not fought.
#include <algorithm>
#include <cmath>

#include "engine/tween_core.h"

namespace engine::tweencore {

namespace {

struct LoopPosition {
    int64_t loop;
    double time;  // within the loop, 0 .. duration
    bool complete;
};

LoopPosition Locate(Slot& slot, double t) {
    double length = slot.duration;
    if (length <= 0) {
        // Zero length: every loop passes at once (endless counts as one).
        return {std::max(slot.loops, 1) - 1, 0, true};
    }
    if (slot.loops > 0 && t >= length * slot.loops - kTimeEpsilon) {
        return {slot.loops - 1, length, true};
    }
    // Most steps fall in the loop of the step before.
    double loop = double(slot.loopHint);
    double time = t - loop * length;
    if (time < 0 || time >= length) {
        loop = std::floor(t / length);
        time = t - loop * length;
    }
    if (time > length - kTimeEpsilon) {
        loop += 1;
        time = 0;
    } else if (time < kTimeEpsilon) {
        time = 0;
    }
    slot.loopHint = int64_t(loop);
    return {int64_t(loop), time, false};
}

bool Backward(const Slot& slot, int64_t loop) {
    return slot.loopType == LoopType::Yoyo && (loop & 1) != 0;
}

bool FireItem(const TweenCallback& callback, const StepGuard& guard) {
    if (!callback)
        return true;
    callback();
    return guard.Holds();
}

// Shows progress `fraction` (0..1 of one loop, direction applied) of a tweener.
bool Apply(Slot& slot, double fraction) {
    float eased = ApplyEase(slot.ease, float(fraction));
    float value[4];
    if (slot.blend) {
        for (int i = 0; i < slot.components; ++i) {
            float total = slot.param[i] * eased;
            value[i] = total - slot.blended[i];
            slot.blended[i] = total;
        }
        return AddValue(slot, value);
    }
    const std::array<float, 4>& last = slot.landOnParam ? slot.param : slot.end;
    for (int i = 0; i < slot.components; ++i) {
        // Exact ends: start + (end - start) * 1 need not round to end.
        value[i] = eased == 1 ? last[i] : slot.start[i] + (slot.end[i] - slot.start[i]) * eased;
    }
    return WriteValue(slot, value);
}

float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped > 180)
        wrapped -= 360;
    if (wrapped <= -180)
        wrapped += 360;
    return wrapped;
}

bool Capture(Slot& slot) {
    slot.captured = true;
    if (slot.blend) {
        slot.blended = {};
        return true;
    }
    float current[4] = {};
    if (!ReadValue(slot, current))
        return false;
    for (int i = 0; i < slot.components; ++i) {
        slot.start[i] = current[i];
        slot.end[i] = slot.relative ? current[i] + slot.param[i] : slot.param[i];
    }
    bool rotation = slot.plug == Plug::Rotation || slot.plug == Plug::LocalRotation;
    if (rotation && !slot.relative && slot.rotateMode == RotateMode::Shortest) {
        slot.end[0] = slot.start[0] + WrapDegrees(slot.param[0] - slot.start[0]);
        slot.landOnParam = true;
    }
    return true;
}

// Ends a play-through at `complete`, or clears the flag when the slot moved back from its end.
bool Finish(Slot& slot, bool complete, bool own, const StepGuard& guard) {
    if (!complete) {
        slot.completed = false;
        return true;
    }
    if (slot.completed)
        return true;
    slot.completed = true;
    return !own || Fire(slot, Event::Complete, guard);
}

bool RenderTweener(Slot& slot, double t, Callbacks callbacks, const StepGuard& guard) {
    if (slot.muted)
        return true;
    bool own = callbacks != Callbacks::None;
    if (t < -kTimeEpsilon) {
        // Back before the start (a rewind): show the start values, forget the play-through.
        bool shown = slot.started || slot.completed;
        slot.started = slot.completed = false;
        slot.playTime = 0;
        if (shown && slot.captured && !Apply(slot, 0))
            return guard.Holds();
        return true;
    }
    t = std::max(t, 0.0);
    if (!slot.captured && !Capture(slot))
        return guard.Holds();
    if (!slot.started) {
        slot.started = true;
        if (own && !Fire(slot, Event::Start, guard))
            return false;
        if (slot.muted)
            return true;
    }
    LoopPosition at = Locate(slot, t);
    slot.playTime = at.complete ? FullDuration(slot) : t;
    double fraction = slot.duration > 0 ? at.time / slot.duration : 1;
    if (Backward(slot, at.loop))
        fraction = 1 - fraction;
    if (!Apply(slot, fraction))
        return guard.Holds();
    if (own && !Fire(slot, Event::Update, guard))
        return false;
    return Finish(slot, at.complete, own, guard);
}

// Moves the children of a sequence from sequence time `from` to `to` within one loop.
bool MoveChildren(Slot& sequence, double from, double to, Callbacks callbacks,
                  const StepGuard& guard) {
    if (from == to)
        return true;
    bool forward = to > from;
    size_t count = sequence.items.size();
    for (size_t k = 0; k < count; ++k) {
        // Timeline order forwards, the reverse order backwards, so the last writer wins either way.
        const SequenceItem& item = sequence.items[forward ? k : count - 1 - k];
        if (item.child == kNoSlot) {
            // Each crossing fires once: forwards on (from, to], backwards on [to, from).
            bool crossed = forward ? from + kTimeEpsilon < item.at && item.at <= to + kTimeEpsilon
                                   : to - kTimeEpsilon <= item.at && item.at < from - kTimeEpsilon;
            if (crossed && callbacks == Callbacks::All && !FireItem(item.callback, guard))
                return false;
            continue;
        }
        Slot& child = At(item.child);
        double full = FullDuration(child);
        double before = from - item.at, after = to - item.at;
        if (before < -kTimeEpsilon && after < -kTimeEpsilon)
            continue;
        if (before >= full - kTimeEpsilon && after >= full - kTimeEpsilon && child.completed)
            continue;
        if (!Render(item.child, std::min(after, full), callbacks, guard))
            return false;
    }
    sequence.appliedTime = to;
    return true;
}

// Every child back to its start values, latest first, without callbacks.
bool RewindChildren(Slot& sequence, const StepGuard& guard) {
    for (size_t k = sequence.items.size(); k-- > 0;) {
        const SequenceItem& item = sequence.items[k];
        if (item.child == kNoSlot)
            continue;
        const Slot& child = At(item.child);
        if (!child.started && !child.completed)
            continue;
        if (!Render(item.child, -1, Callbacks::None, guard))
            return false;
    }
    sequence.appliedLoop = 0;
    sequence.appliedTime = -1;
    return true;
}

bool RenderSequence(Slot& slot, double t, Callbacks callbacks, const StepGuard& guard) {
    if (slot.muted)
        return true;
    bool own = callbacks != Callbacks::None;
    Callbacks inner = callbacks == Callbacks::All ? Callbacks::All : Callbacks::None;
    if (t < -kTimeEpsilon) {
        bool shown = slot.started || slot.completed;
        slot.started = slot.completed = false;
        slot.playTime = 0;
        return !shown || RewindChildren(slot, guard);
    }
    t = std::max(t, 0.0);
    if (!slot.started) {
        slot.started = slot.captured = true;
        slot.appliedLoop = 0;
        slot.appliedTime = -1;
        if (own && !Fire(slot, Event::Start, guard))
            return false;
    }
    LoopPosition at = Locate(slot, t);
    double length = std::max(slot.duration, 0.0);
    if (at.loop < slot.appliedLoop) {
        // Moved back across loops (a yoyo parent replaying us): replay from the start, silently.
        if (!RewindChildren(slot, guard))
            return false;
        inner = Callbacks::None;
    }
    while (slot.appliedLoop < at.loop) {
        double loopEnd = Backward(slot, slot.appliedLoop) ? 0 : length;
        if (!MoveChildren(slot, slot.appliedTime, loopEnd, inner, guard))
            return false;
        ++slot.appliedLoop;
        if (slot.loopType == LoopType::Restart) {
            int64_t loop = slot.appliedLoop;
            if (!RewindChildren(slot, guard))
                return false;
            slot.appliedLoop = loop;
        }
        // A yoyo turns round where it stands.
    }
    double time = Backward(slot, at.loop) ? length - at.time : at.time;
    if (!MoveChildren(slot, slot.appliedTime, time, inner, guard))
        return false;
    slot.playTime = at.complete ? FullDuration(slot) : t;
    if (own && !Fire(slot, Event::Update, guard))
        return false;
    return Finish(slot, at.complete, own, guard);
}

}  // namespace

bool Render(uint32_t index, double t, Callbacks callbacks, const StepGuard& guard) {
    Slot& slot = At(index);
    if (slot.state != SlotState::Alive)
        return guard.Holds();
    return slot.isSequence ? RenderSequence(slot, t, callbacks, guard)
                           : RenderTweener(slot, t, callbacks, guard);
}

void StepRoot(uint32_t index, double dt) {
    Slot& slot = At(index);
    if (slot.state != SlotState::Alive || slot.parent != kNoSlot || slot.paused || slot.completed) {
        return;
    }
    // Tweeners notice a lost target when they touch it; a sequence must look.
    if (slot.isSequence && slot.target.id() != 0 && !slot.target.Alive()) {
        KillSlot(index, false);
        return;
    }
    slot.locked = true;
    double t;
    if (!slot.inPlay) {
        slot.delayElapsed += dt;
        if (slot.delayElapsed + kTimeEpsilon < slot.delay)
            return;
        slot.inPlay = true;
        t = std::max(0.0, slot.delayElapsed - slot.delay);
    } else {
        t = slot.playTime + dt;
    }
    StepGuard guard = StepGuard::For(slot);
    if (!Render(index, t, Callbacks::All, guard))
        return;
    if (slot.completed && slot.autoKill)
        KillSlot(index, true);
}

}  // namespace engine::tweencore
