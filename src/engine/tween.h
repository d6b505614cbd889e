#pragma once

#include <cstdint>
#include <functional>

#include "engine/color.h"
#include "engine/ease.h"
#include "engine/math.h"
#include "engine/node.h"
#include "engine/tween_manager.h"

namespace engine {

class Camera;

// Tweens: values animated over time through a getter and a setter, or through a node's transform.
//
//   Tween::LocalMoveTo(bottle, goal, 0.5f).SetEase(Ease::OutBounce).OnComplete([] { ... });
//   Tween::ScaleTo(button, 1.15f, 0.8f).SetLoops(-1, LoopType::Yoyo);
//   Tween::To([&] { return alpha; }, [&](float a) { alpha = a; }, 1.0f, 0.5f).SetUpdate(true);
//
// Life of a tween. It is stepped by the first TweenManager::Update (once per frame, after node
// updates) that follows its creation; a tween made inside a tween callback waits for the next
// frame. Options are set right after creation. The delay runs first; when it has passed the tween
// STARTS: it reads its start values from the getter or the node at that moment (not at creation),
// and OnStart fires. Each step then applies the eased value and fires OnUpdate.
//
// Time. A scaled tween advances by Time::deltaTime() (frozen at time scale 0, twice as fast at 2),
// an unscaled one (SetUpdate(true)) by Time::unscaledDeltaTime(). Time is frame-exact: a tween of
// d seconds ends on the frame where its accumulated time reaches delay + d × loops (within 10 µs,
// so float frame deltas that sum to 0.49999997 still count as 0.5); time beyond that carries into
// the next loop or the next child of a sequence. A frame landing exactly on a loop boundary shows
// the next loop's first value (the start again for restart loops, the end for a yoyo's turn).
//
// When OnComplete fires. Once per play-through, on the step where the tween reaches its end:
// - a tween of zero length completes on its first step after its delay (even with a zero delta),
//   all its loops at once (endless ones count as one);
// - with loops, once after the last loop; an endless tween never completes, and Complete() leaves
//   it running;
// - after Restart(), again when the replay reaches its end (never by the restart itself);
// - Complete() jumps to the end values and fires it at once if the tween had not completed;
// - Kill() does not fire it; Kill(true) completes first, so it fires;
// - a tween inside a sequence fires it each time the sequence passes its end (so once per loop of
//   a restarting sequence, and again after the sequence's Restart).
// OnStart fires when a play-through begins (the first time and after each Restart). OnKill fires
// once when the tween is removed: killed, or finished with auto-kill on (after OnComplete).
//
// Ownership and safety. A handle is a generation-checked id: once its tween is killed or finished
// with auto-kill, every call on it does nothing. The target node (SetTarget, or implied by the node
// helpers) is held by Node::Handle; a tween whose target is destroyed is dropped without any
// further callback, so no call can reach a dead object (give getter/setter tweens that touch a
// node that node as target). Killing, restarting or creating tweens inside any callback is safe.
// A tween appended to a sequence is run by the sequence: its own Pause/Play/Restart/Complete/Kill
// do nothing (control the sequence), its SetUpdate and auto-kill are the sequence's, endless loops
// become one loop, and its delay becomes time before it on the sequence's timeline.

enum class LoopType : uint8_t {
    Restart,  // every loop plays from the start values
    Yoyo,     // odd loops play backwards; an even number of loops ends on the start values
};

enum class RotateMode : uint8_t {
    Shortest,  // turn the short way round (at most 180°)
    Exact,     // go through every degree between start and end (350 → 0 turns 350° back)
};

using TweenCallback = std::function<void()>;
enum class TweenEvent : uint8_t { Start, Update, Complete, Kill };

// The slot a handle names; generation 0 names nothing.
struct TweenId {
    uint32_t index = UINT32_MAX;
    uint32_t generation = 0;
    bool operator==(const TweenId&) const = default;
};

// What every tween and sequence handle can do. Calls on an ended tween do nothing.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(TweenId id) : m_id(id) {}

    TweenId id() const { return m_id; }
    // The tween exists (not killed, not finished with auto-kill).
    bool IsActive() const;
    // Active, not paused and not complete.
    bool IsPlaying() const;
    bool IsComplete() const;
    // Seconds played since the delay ended; with includeLoops false, within the current loop.
    float Elapsed(bool includeLoops = true) const;
    // Length of one loop, or of every loop (infinity for endless loops), without the delay.
    float Duration(bool includeLoops = true) const;
    float Delay() const;

    void Pause();
    void Play();
    // Back to the start values first captured (the first start is never re-read), then plays
    // again, waiting the delay again unless includeDelay is false.
    void Restart(bool includeDelay = true);
    // Jumps to the end values. A sequence applies every child's end values; its own callbacks and
    // the children's callbacks fire only withCallbacks. No effect on endless loops.
    void Complete(bool withCallbacks = false);
    void Kill(bool complete = false);

protected:
    void SetEaseImpl(Ease ease);
    void SetDelayImpl(float seconds);
    void SetLoopsImpl(int loops, LoopType type);
    void SetRelativeImpl(bool relative);
    void SetUpdateImpl(bool unscaled);
    void SetAutoKillImpl(bool autoKill);
    void SetAmbientImpl(bool ambient);
    void SetTargetImpl(Node* target);
    void SetCallbackImpl(TweenEvent event, TweenCallback callback);

    TweenId m_id;
};

// The fluent options, returning the concrete handle so calls chain on tweens and sequences alike.
template <class Self>
class TweenOptions : public TweenHandle {
public:
    using TweenHandle::TweenHandle;

    // Fluent forms of TweenHandle::Pause / Play: `Sequence::Create().Pause()` builds one paused.
    Self& Pause() { return TweenHandle::Pause(), self(); }
    Self& Play() { return TweenHandle::Play(), self(); }
    // Default OutQuad. A sequence's own ease is ignored: its children ease themselves.
    Self& SetEase(Ease ease) { return SetEaseImpl(ease), self(); }
    // Seconds before the start; only before the tween has started.
    Self& SetDelay(float seconds) { return SetDelayImpl(seconds), self(); }
    // Number of plays (1 by default; -1 endless) and how each loop begins; only before the start.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return SetLoopsImpl(loops, type), self();
    }
    // The end value is an offset from the start value read at the start.
    Self& SetRelative(bool relative = true) { return SetRelativeImpl(relative), self(); }
    // True: real time, unaffected by the time scale (page animations).
    Self& SetUpdate(bool unscaled) { return SetUpdateImpl(unscaled), self(); }
    // On by default: a finished tween is removed. Off: it stays, complete, and can be restarted.
    Self& SetAutoKill(bool autoKill) { return SetAutoKillImpl(autoKill), self(); }
    // An ambient animation (an endless pulse that only keeps a still screen alive): it moves on
    // the ambient clock's ticks (engine/ambient.h) and does not keep the frame loop awake. Roots
    // only; inside a sequence the sequence's setting counts.
    Self& SetAmbient(bool ambient = true) { return SetAmbientImpl(ambient), self(); }
    // The node that owns the tween: TweenManager::Kill(node) and destroying the node end it.
    Self& SetTarget(Node* target) { return SetTargetImpl(target), self(); }
    Self& OnStart(TweenCallback callback) { return Set(TweenEvent::Start, std::move(callback)); }
    Self& OnUpdate(TweenCallback callback) { return Set(TweenEvent::Update, std::move(callback)); }
    Self& OnComplete(TweenCallback callback) {
        return Set(TweenEvent::Complete, std::move(callback));
    }
    Self& OnKill(TweenCallback callback) { return Set(TweenEvent::Kill, std::move(callback)); }

private:
    Self& self() { return static_cast<Self&>(*this); }
    Self& Set(TweenEvent event, TweenCallback callback) {
        SetCallbackImpl(event, std::move(callback));
        return self();
    }
};

// A tween of one value. The factories return a playing tween.
class Tween : public TweenOptions<Tween> {
public:
    using TweenOptions::TweenOptions;

    // ----- any value through a getter and a setter -----
    static Tween To(std::function<float()> get, std::function<void(float)> set, float end,
                    float seconds);
    static Tween To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end,
                    float seconds);
    static Tween To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
                    float seconds);
    static Tween To(std::function<Color()> get, std::function<void(Color)> set, Color end,
                    float seconds);
    // Only the alpha of a colour property (sprite or text colour, a canvas group through To).
    static Tween FadeTo(std::function<Color()> get, std::function<void(Color)> set, float alpha,
                        float seconds);

    // ----- node transforms (the node is the target) -----
    static Tween MoveTo(Node* node, Vec3 worldPosition, float seconds);
    static Tween LocalMoveTo(Node* node, Vec3 localPosition, float seconds);
    // Blendable: adds its progress to wherever the node is each frame, so simultaneous moves
    // combine instead of overriding each other.
    static Tween MoveBy(Node* node, Vec3 worldOffset, float seconds);
    static Tween LocalMoveBy(Node* node, Vec3 localOffset, float seconds);
    // Z rotation in degrees. Shortest turns at most 180° and ends on exactly `degrees` (not an
    // equivalent angle); with SetRelative the end is added to the start and no wrap applies.
    static Tween RotateTo(Node* node, float worldDegrees, float seconds,
                          RotateMode mode = RotateMode::Shortest);
    static Tween LocalRotateTo(Node* node, float degrees, float seconds,
                               RotateMode mode = RotateMode::Shortest);
    static Tween ScaleTo(Node* node, Vec2 scale, float seconds);
    static Tween ScaleTo(Node* node, float uniformScale, float seconds);
    static Tween OrthoSizeTo(Camera* camera, float size, float seconds);
};

}  // namespace engine
