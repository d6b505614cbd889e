#pragma once

#include "engine/tween.h"

namespace engine {

// A timeline of tweens, intervals and callbacks played as one tween. Children are positioned by the
// sequence's own clock, so the time one child overshoots its end carries into the next:
//
//   auto s = Sequence::Create().SetTarget(page).SetAutoKill(false);
//   s.Append(Tween::LocalMoveTo(bottle, goal, 0.5f))
//       .AppendInterval(1.0f)
//       .AppendCallback([] { ... })
//       .Append(Tween::LocalRotateTo(bottle, 0, 0.5f))
//       .Join(Tween::ScaleTo(bottle, 1.0f, 0.5f));
//   ... later: s.Restart();
//
// Built before it first plays (a sequence created paused can be built and played later); once it
// has started, or sits inside another sequence, additions are refused with a warning. A sequence
// is otherwise a tween: delay, loops (a restarting loop rewinds every child to its start values; a
// yoyo loop plays the timeline backwards, firing callbacks as it crosses them), time mode,
// auto-kill, target and callbacks work as documented in tween.h. Children that start at the same
// time run in the order they were added; callbacks fire in timeline order among them.
class Sequence : public TweenOptions<Sequence> {
public:
    using TweenOptions::TweenOptions;

    // An empty, playing sequence (completes on its first step if nothing is added).
    static Sequence Create();

    // At the end of the timeline.
    Sequence& Append(const TweenHandle& tween);
    // At the same start as the last thing added (tween, interval or callback).
    Sequence& Join(const TweenHandle& tween);
    // At `seconds` from the start of the timeline; the timeline grows to hold it.
    Sequence& Insert(float seconds, const TweenHandle& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(TweenCallback callback);
    Sequence& InsertCallback(float seconds, TweenCallback callback);
};

}  // namespace engine
