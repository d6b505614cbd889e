#pragma once

#include <functional>

namespace engine {

// The logic half of one frame, in this order: the clock advances by `realDelta` (capped), active
// nodes update (persistent tree, world, canvas), tweens step (scaled, then unscaled), end-of-frame
// tasks run, destroyed nodes leave their trees. The app loop adds events before and drawing after;
// tests call this alone.
void StepFrameLogic(double realDelta);

// A frame of a run that fixes its own frame length (headless runs, tests, benchmarks): the stepped
// monotonic clock moves on by `delta` (Clock::AdvanceStepped), then StepFrameLogic(delta).
void StepFixedFrame(double delta);

// Runs `task` once at the end of the current frame, after the tweens ("yield WaitForEndOfFrame").
// A task queued by a task runs at the end of the next frame.
void RunAtEndOfFrame(std::function<void()> task);

}  // namespace engine
