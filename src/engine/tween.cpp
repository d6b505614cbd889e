// Tween handles: options, control and the factories.
#include "engine/tween.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/camera.h"
#include "engine/log.h"
#include "engine/tween_core.h"

namespace engine {

using namespace tweencore;

namespace {

bool IsRoot(const Slot& slot) {
    return slot.parent == kNoSlot;
}

// The slot a control call may act on: live and not run by a sequence.
Slot* Controllable(TweenId id, const char* call) {
    Slot* slot = Resolve(id);
    // A null from Resolve passes through silently, so calls on ended tweens stay quiet; only a
    // live nested tween logs the warning.
    if (slot && !IsRoot(*slot)) {
        Log::Warning(std::string("Tween: ") + call + " on a tween inside a sequence does nothing");
        return nullptr;
    }
    return slot;
}

// Options that shape the timeline only hold before the first step.
Slot* Unlocked(TweenId id, const char* option) {
    Slot* slot = Resolve(id);
    // `locked` is set once the tween is stepped, nested, restarted or completed, so later changes
    // cannot shift a timeline already in use.
    if (slot && slot->locked) {
        Log::Warning(std::string("Tween: ") + option +
                     " after the tween started or joined a sequence is ignored");
        return nullptr;
    }
    return slot;
}

// Allocate has already put the slot in the root list, so the tween plays without a further call.
// `end` is stored in `param` as the requested goal; no start value is read here.
Tween Make(Plug plug, Node::Handle target, int components, const float* end, float seconds) {
    Slot& slot = Allocate();
    slot.plug = plug;
    slot.target = target;
    slot.components = uint8_t(components);
    // A negative length becomes 0, which FullDuration treats as a tween without any playing time,
    // whatever its loop count.
    slot.duration = std::max(0.0f, seconds);
    // The values are copied before returning, so callers may pass the address of a local or a
    // parameter. `components` must not exceed 4, the size of `param`.
    std::copy(end, end + components, slot.param.begin());
    return Tween(IdOf(slot));
}

Tween MakeCustom(int components, std::function<void(float*)> get,
                 std::function<void(const float*)> set, const float* end, float seconds) {
    Tween tween = Make(Plug::Custom, {}, components, end, seconds);
    // Make has just allocated this slot and no user code has run since, so Resolve cannot return
    // null.
    Slot& slot = *Resolve(tween.id());
    slot.get = std::move(get);
    slot.set = std::move(set);
    return tween;
}

// A null node yields a default handle. Its generation 0 never resolves, so options chained after
// the factory call do nothing instead of crashing.
Tween MakeForNode(Node* node, Plug plug, int components, const float* end, float seconds,
                  const char* helper) {
    if (!node) {
        Log::Warning(std::string("Tween: ") + helper + " of a null node");
        return Tween();
    }
    return Make(plug, node->handle(), components, end, seconds);
}

// True means the function is empty and the caller must give up; this happens before a slot is
// allocated.
template <class F>
bool Missing(const F& f, const char* what) {
    if (f)
        return false;
    Log::Warning(std::string("Tween: To without a ") + what);
    return true;
}

}  // namespace

// ----- queries -----

bool TweenHandle::IsActive() const {
    return Resolve(m_id) != nullptr;
}

// Only a root can be paused, so the answer comes from the outermost sequence. A child that has
// finished its own part still counts as playing while that sequence runs.
bool TweenHandle::IsPlaying() const {
    const Slot* slot = Resolve(m_id);
    while (slot && !IsRoot(*slot))
        slot = &At(slot->parent);
    return slot && !slot->paused && !slot->completed;
}

// Reads the tween's own flag, not its sequence's. Once auto-kill has removed the tween this
// returns false, because the id no longer resolves.
bool TweenHandle::IsComplete() const {
    const Slot* slot = Resolve(m_id);
    return slot && slot->completed;
}

float TweenHandle::Elapsed(bool includeLoops) const {
    const Slot* slot = Resolve(m_id);
    if (!slot)
        return 0;
    // Without a positive duration there is no loop to measure, and the division below would be by
    // zero.
    if (includeLoops || slot->duration <= 0)
        return float(slot->playTime);
    // The end of the last loop is an exact multiple of the duration, which the formula below would
    // turn into 0.
    if (slot->completed)
        return float(slot->duration);
    // With a 0.5 s loop and 1.2 s played, floor(2.4) is 2, so 1.2 - 2 × 0.5 gives 0.2. Yoyo loops
    // also count upwards here.
    return float(slot->playTime - std::floor(slot->playTime / slot->duration) * slot->duration);
}

float TweenHandle::Duration(bool includeLoops) const {
    const Slot* slot = Resolve(m_id);
    if (!slot)
        return 0;
    return float(includeLoops ? FullDuration(*slot) : slot->duration);
}

float TweenHandle::Delay() const {
    const Slot* slot = Resolve(m_id);
    return slot ? float(slot->delay) : 0;
}

// ----- control -----

void TweenHandle::Pause() {
    if (Slot* slot = Controllable(m_id, "Pause"))
        slot->paused = true;
}

// Clears the pause flag and leaves progress alone; replaying a completed tween takes Restart.
void TweenHandle::Play() {
    if (Slot* slot = Controllable(m_id, "Play"))
        slot->paused = false;
}

void TweenHandle::Restart(bool includeDelay) {
    Slot* slot = Controllable(m_id, "Restart");
    if (!slot)
        return;
    Busy busy;
    ++slot->epoch;  // a step of this tween in progress (we may be inside its callback) stops
    // Taken after the epoch bump: a guard made earlier would hold the old epoch and fail at once.
    StepGuard guard = StepGuard::For(*slot);
    // A time of -1 lies before the start, so this rewinds the values without firing callbacks. On
    // false the tween was killed or jumped meanwhile, and the resets below must not overwrite that
    // newer state.
    if (!Render(slot->self, -1, Callbacks::None, guard))
        return;
    slot->paused = false;
    slot->locked = true;
    slot->delayElapsed = 0;
    slot->playTime = 0;
    // `inPlay` means the delay has passed, so skipping the delay starts the replay there directly.
    slot->inPlay = !includeDelay;
}

void TweenHandle::Complete(bool withCallbacks) {
    Slot* slot = Controllable(m_id, "Complete");
    // An already completed tween must not fire OnComplete twice, and an endless one has no end to
    // jump to.
    if (!slot || slot->completed || std::isinf(FullDuration(*slot)))
        return;
    Busy busy;
    ++slot->epoch;
    // Skips whatever is left of the delay.
    slot->inPlay = true;
    slot->locked = true;
    uint32_t index = slot->self;
    StepGuard guard = StepGuard::For(*slot);
    Callbacks callbacks = withCallbacks ? Callbacks::All : Callbacks::OwnOnly;
    if (!Render(index, FullDuration(*slot), callbacks, guard))
        return;
    // User code run by Render may have changed the outcome, so both flags are read afterwards.
    // With auto-kill off the slot stays alive for a later Restart.
    if (slot->completed && slot->autoKill)
        KillSlot(index, true);
}

void TweenHandle::Kill(bool complete) {
    Slot* slot = Controllable(m_id, "Kill");
    if (!slot)
        return;
    // Keeps the slot from being recycled until this function returns, even if Complete kills it.
    Busy busy;
    if (complete)
        Complete();
    // Complete may already have killed the tween through auto-kill or a callback, so the id is
    // checked again. An endless tween, which Complete leaves running, is killed here without
    // OnComplete.
    if (Resolve(m_id))
        KillSlot(m_id.index, true);
}

// ----- options -----

void TweenHandle::SetEaseImpl(Ease ease) {
    // No lock check: the ease does not alter the timeline, so it may change during play.
    if (Slot* slot = Resolve(m_id))
        slot->ease = ease;
}

void TweenHandle::SetDelayImpl(float seconds) {
    if (Slot* slot = Unlocked(m_id, "SetDelay"))
        slot->delay = std::max(0.0f, seconds);
}

void TweenHandle::SetLoopsImpl(int loops, LoopType type) {
    Slot* slot = Unlocked(m_id, "SetLoops");
    if (!slot)
        return;
    // Any negative count is stored as -1, the endless marker, and 0 becomes 1; 3 stays 3.
    slot->loops = loops < 0 ? -1 : std::max(loops, 1);
    slot->loopType = type;
}

void TweenHandle::SetRelativeImpl(bool relative) {
    Slot* slot = Resolve(m_id);
    if (!slot)
        return;
    // Tests `captured`, not `locked`: the offset matters only once the start values are read, so a
    // tween still waiting in a sequence can be changed.
    if (slot->captured) {
        Log::Warning("Tween: SetRelative after the tween started is ignored");
        return;
    }
    slot->relative = relative;
}

void TweenHandle::SetUpdateImpl(bool unscaled) {
    if (Slot* slot = Resolve(m_id))
        slot->unscaled = unscaled;
}

void TweenHandle::SetAmbientImpl(bool ambient) {
    if (Slot* slot = Resolve(m_id))
        slot->ambient = ambient;
}

void TweenHandle::SetAutoKillImpl(bool autoKill) {
    if (Slot* slot = Resolve(m_id))
        slot->autoKill = autoKill;
}

void TweenHandle::SetTargetImpl(Node* target) {
    // Overwrites the same handle the node factories fill. Destroying this node ends a root tween
    // without OnKill and mutes a nested one.
    if (Slot* slot = Resolve(m_id))
        slot->target = Node::Handle(target);
}

void TweenHandle::SetCallbackImpl(TweenEvent event, TweenCallback callback) {
    Slot* slot = Resolve(m_id);
    if (!slot)
        return;
    // `firing` covers all four events, so setting OnKill from inside OnStart waits too. The swap
    // happens when the last Busy ends; if the tween has ended by then, the new callback is
    // dropped.
    if (slot->firing) {
        GetStore().deferredCallbacks.push_back({m_id, event, std::move(callback)});
        return;
    }
    CallbackOf(*slot, event) = std::move(callback);
}

// ----- factories -----

Tween Tween::To(std::function<float()> get, std::function<void(float)> set, float end,
                float seconds) {
    // With both functions missing, only the getter is reported, since the second check is skipped.
    if (Missing(get, "getter") || Missing(set, "setter"))
        return Tween();
    // The lambdas adapt typed values to the float arrays slots work with. Passing `&end` is fine
    // because Make copies it before returning.
    return MakeCustom(
        1, [get = std::move(get)](float* out) { out[0] = get(); },
        [set = std::move(set)](const float* v) { set(v[0]); }, &end, seconds);
}

Tween Tween::To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float seconds) {
    if (Missing(get, "getter") || Missing(set, "setter"))
        return Tween();
    float e[2] = {end.x, end.y};
    return MakeCustom(
        2,
        [get = std::move(get)](float* out) {
            Vec2 v = get();
            out[0] = v.x, out[1] = v.y;
        },
        [set = std::move(set)](const float* v) {
            set({v[0], v[1]});
        },
        e, seconds);
}

Tween Tween::To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float seconds) {
    if (Missing(get, "getter") || Missing(set, "setter"))
        return Tween();
    float e[3] = {end.x, end.y, end.z};
    return MakeCustom(
        3,
        [get = std::move(get)](float* out) {
            Vec3 v = get();
            out[0] = v.x, out[1] = v.y, out[2] = v.z;
        },
        [set = std::move(set)](const float* v) {
            set({v[0], v[1], v[2]});
        },
        e, seconds);
}

Tween Tween::To(std::function<Color()> get, std::function<void(Color)> set, Color end,
                float seconds) {
    if (Missing(get, "getter") || Missing(set, "setter"))
        return Tween();
    // Four components fill `param` completely; a wider value type would need larger arrays in
    // Slot.
    float e[4] = {end.r, end.g, end.b, end.a};
    return MakeCustom(
        4,
        [get = std::move(get)](float* out) {
            Color c = get();
            out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = c.a;
        },
        [set = std::move(set)](const float* v) {
            set({v[0], v[1], v[2], v[3]});
        },
        e, seconds);
}

// Both lambdas need the getter, so it is copied into each; state it captures by value exists
// twice.
Tween Tween::FadeTo(std::function<Color()> get, std::function<void(Color)> set, float alpha,
                    float seconds) {
    if (Missing(get, "getter") || Missing(set, "setter"))
        return Tween();
    // The colour is read again on every write, so a tint changed meanwhile is kept.
    return MakeCustom(
        1, [get](float* out) { out[0] = get().a; },
        [get, set = std::move(set)](const float* v) { set(get().WithAlpha(v[0])); }, &alpha,
        seconds);
}

Tween Tween::MoveTo(Node* node, Vec3 worldPosition, float seconds) {
    float e[3] = {worldPosition.x, worldPosition.y, worldPosition.z};
    return MakeForNode(node, Plug::Position, 3, e, seconds, "MoveTo");
}

Tween Tween::LocalMoveTo(Node* node, Vec3 localPosition, float seconds) {
    float e[3] = {localPosition.x, localPosition.y, localPosition.z};
    return MakeForNode(node, Plug::LocalPosition, 3, e, seconds, "LocalMoveTo");
}

Tween Tween::MoveBy(Node* node, Vec3 worldOffset, float seconds) {
    Tween tween = MoveTo(node, worldOffset, seconds);
    // The offset travels as if it were a goal, and `blend` makes it an amount to add. For a null
    // node MoveTo returned an empty handle, so nothing resolves.
    if (Slot* slot = Resolve(tween.id()))
        slot->blend = true;
    return tween;
}

Tween Tween::LocalMoveBy(Node* node, Vec3 localOffset, float seconds) {
    Tween tween = LocalMoveTo(node, localOffset, seconds);
    if (Slot* slot = Resolve(tween.id()))
        slot->blend = true;
    return tween;
}

Tween Tween::RotateTo(Node* node, float worldDegrees, float seconds, RotateMode mode) {
    Tween tween = MakeForNode(node, Plug::Rotation, 1, &worldDegrees, seconds, "RotateTo");
    // Set after creation but before any step can run, so the first step already sees the chosen
    // mode.
    if (Slot* slot = Resolve(tween.id()))
        slot->rotateMode = mode;
    return tween;
}

Tween Tween::LocalRotateTo(Node* node, float degrees, float seconds, RotateMode mode) {
    Tween tween = MakeForNode(node, Plug::LocalRotation, 1, &degrees, seconds, "LocalRotateTo");
    if (Slot* slot = Resolve(tween.id()))
        slot->rotateMode = mode;
    return tween;
}

Tween Tween::ScaleTo(Node* node, Vec2 scale, float seconds) {
    float e[2] = {scale.x, scale.y};
    return MakeForNode(node, Plug::LocalScale, 2, e, seconds, "ScaleTo");
}

Tween Tween::ScaleTo(Node* node, float uniformScale, float seconds) {
    return ScaleTo(node, Vec2{uniformScale, uniformScale}, seconds);
}

Tween Tween::OrthoSizeTo(Camera* camera, float size, float seconds) {
    // A Camera is passed as its Node base; a null camera converts to a null node and gets the
    // usual warning.
    return MakeForNode(camera, Plug::CameraSize, 1, &size, seconds, "OrthoSizeTo");
}

}  // namespace engine
