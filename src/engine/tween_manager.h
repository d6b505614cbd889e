#pragma once

namespace engine {

class Node;

// The stepping of every tween and sequence, and the kills by owner.
class TweenManager {
public:
    // Steps every running tween: scaled ones by Time::deltaTime(), then unscaled ones by
    // Time::unscaledDeltaTime(), each group in creation order. Called once per frame by
    // StepFrameLogic after the node updates.
    static void Update();
    // Ends every tween and sequence whose target is `target` (OnKill fires; with complete they
    // jump to their end first). Tweens of that node inside a sequence owned elsewhere stop moving
    // it while the sequence runs on.
    static void Kill(Node* target, bool complete = false);
    // The same for `root` and every node below it: a pooled object being recycled.
    static void KillTree(Node* root);
    // Drops everything without callbacks (scene tear-down).
    static void KillAll();
    // A tween or sequence of this node exists and has not completed (and is not paused, with
    // onlyPlaying).
    static bool IsTweening(Node* target, bool onlyPlaying = false);
    // Real seconds until a tween that is not ambient will next move something: 0 while one plays,
    // the shortest delay left otherwise, infinity when none is waiting (paused and ambient ones
    // do not count).
    static double SecondsUntilNextChange();
    // Every ambient root back to its start values, unpaused: a pulse caught mid-swell by a held
    // ambient clock (reduced motion) then rests at its calm size rather than where it stopped.
    static void RewindAmbient();
    // Tweens and sequences that exist, not counting those inside sequences.
    static int ActiveCount();
};

}  // namespace engine
