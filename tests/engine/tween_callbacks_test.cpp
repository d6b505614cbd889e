// When OnStart, OnUpdate, OnComplete and OnKill fire, as documented in tween.h.
#include <gtest/gtest.h>

#include <string>

#include "engine/sequence.h"
#include "engine/time.h"
#include "engine/tween.h"
#include "support/engine_fixture.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Sequence;
using engine::Time;
using engine::Tween;

class TweenCallbacksTest : public testsupport::EngineTest {
protected:
    // A float tween whose callbacks append a letter each to `events`:
    // s(tart), c(omplete), k(ill); updates are counted.
    Tween Recorded(float end, float seconds) {
        // The accessors work on the fixture's value, so a tween starts from wherever the previous
        // one left it.
        return Tween::To([this] { return value; }, [this](float v) { value = v; }, end, seconds)
            .SetEase(Ease::Linear)
            .OnStart([this] { events += 's'; })
            .OnUpdate([this] { ++updates; })
            .OnComplete([this] {
                events += 'c';
                completeFrames.push_back(Time::frameCount());
            })
            .OnKill([this] { events += 'k'; });
    }

    float value = 0;
    std::string events;
    int updates = 0;
    // Frame numbers at which OnComplete ran. The expected values count from the start of the test
    // at 60 steps a second.
    std::vector<int64_t> completeFrames;
};

TEST_F(TweenCallbacksTest, ZeroLengthTweenCompletesOnceOnItsFirstStep) {
    // With a time scale of 0 no scaled time passes, yet a tween without length must still finish
    // on its first step.
    for (float timeScale : {1.0f, 0.0f}) {
        SCOPED_TRACE(timeScale);
        Time::SetTimeScale(timeScale);
        events.clear();
        updates = 0;
        auto tween = Recorded(5, 0);
        // Creating the tween fires nothing; even OnStart waits for the first step.
        EXPECT_EQ(events, "");
        Step();
        EXPECT_EQ(events, "sck");
        EXPECT_EQ(updates, 1);
        EXPECT_EQ(value, 5.0f);
        EXPECT_FALSE(tween.IsActive());
        StepFrames(3);
        EXPECT_EQ(events, "sck");
    }
}

TEST_F(TweenCallbacksTest, LoopsCompleteOnceAfterTheLastLoop) {
    Recorded(1, 0.5f).SetLoops(3, LoopType::Restart);
    // Three loops of 0.5 seconds take 90 frames, so this stops one frame short, at 29/30 of the
    // last loop.
    StepFrames(89);
    EXPECT_EQ(events, "s");
    EXPECT_GT(value, 0.9f);  // late in the third loop
    StepFrames(30);
    EXPECT_EQ(events, "sck");
    // One entry, not three: the ends of the first two loops do not count as completion.
    EXPECT_EQ(completeFrames, std::vector<int64_t>{90});
}

TEST_F(TweenCallbacksTest, EndlessTweenNeverCompletesAndKillFiresOnlyOnKill) {
    auto tween = Recorded(1, 0.25f).SetLoops(-1, LoopType::Yoyo);
    StepSeconds(10);
    // A tween with endless loops has no end to jump to, so this must neither complete nor kill it.
    tween.Complete();
    StepFrames(2);
    EXPECT_EQ(events, "s");
    tween.Kill();
    EXPECT_EQ(events, "sk");
    tween.Kill();  // inert now
    EXPECT_EQ(events, "sk");
}

TEST_F(TweenCallbacksTest, RestartFiresAgainOnlyWhenTheReplayEnds) {
    // Without auto-kill the handle stays valid after the end, which Restart needs.
    auto tween = Recorded(1, 0.5f).SetAutoKill(false);
    StepFrames(30);
    EXPECT_EQ(events, "sc");
    EXPECT_TRUE(tween.IsComplete());
    StepFrames(10);  // a finished tween without auto-kill stays, still
    // One update for each of the 30 playing frames and none for the 10 idle ones.
    EXPECT_EQ(updates, 30);

    tween.Restart();
    // Restart rewinds the value at once, but OnStart waits for the next step, so the events are
    // unchanged here.
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(events, "sc");
    StepFrames(29);
    EXPECT_EQ(events, "scs");
    Step();
    EXPECT_EQ(events, "scsc");
    // The restart came after frame 40, so the replay of 30 frames ends on frame 70.
    EXPECT_EQ(completeFrames, (std::vector<int64_t>{30, 70}));

    // With auto-kill the finished tween is gone and Restart does nothing.
    auto once = Recorded(2, 0.1f);
    // 0.1 seconds is 6 frames, just enough for the tween to finish and be killed before Restart is
    // tried.
    StepFrames(6);
    once.Restart();
    StepFrames(6);
    EXPECT_EQ(events, "scscsck");
}

TEST_F(TweenCallbacksTest, CompleteAndKillWithCompleteJumpToTheEnd) {
    auto jumped = Recorded(3, 1.0f);
    StepFrames(10);
    jumped.Complete();
    // Complete applies the end value and fires its callbacks within the call, without waiting for
    // a step.
    EXPECT_EQ(value, 3.0f);
    EXPECT_EQ(events, "sck");
    jumped.Complete();
    EXPECT_EQ(events, "sck");

    events.clear();
    auto finished = Recorded(4, 1.0f);
    Step();
    // Passing true completes the tween before killing it, hence the 'c' that a plain Kill leaves
    // out below.
    finished.Kill(true);
    EXPECT_EQ(value, 4.0f);
    EXPECT_EQ(events, "sck");

    events.clear();
    auto dropped = Recorded(5, 1.0f);
    Step();
    dropped.Kill();
    EXPECT_EQ(events, "sk");
    // It began at 4 and made one step of 60 towards 5, and Kill leaves it there.
    EXPECT_LT(value, 5.0f);
}

TEST_F(TweenCallbacksTest, ChildOfALoopingSequenceCompletesOncePerLoop) {
    int sequenceCompletes = 0;
    auto sequence = Sequence::Create().SetLoops(3).OnComplete([&] { ++sequenceCompletes; });
    // One loop lasts 30 frames: 15 for the child and 15 of interval. The child therefore ends on
    // frames 15, 45 and 75.
    sequence.Append(Recorded(1, 0.25f)).AppendInterval(0.25f);
    StepFrames(60);
    EXPECT_EQ(completeFrames, (std::vector<int64_t>{15, 45}));
    StepFrames(30);
    EXPECT_EQ(completeFrames, (std::vector<int64_t>{15, 45, 75}));
    EXPECT_EQ(events, "scscsck");  // the child is killed with its sequence
    EXPECT_EQ(sequenceCompletes, 1);
}

TEST_F(TweenCallbacksTest, CallbacksMayRestartReplaceOrKillTheirOwnTween) {
    // Restart from OnComplete: plays forever, one completion per second, never auto-killed.
    int laps = 0;
    // Declared before it is assigned because the callback captures the handle by reference and
    // uses it only once the tween runs.
    Tween lap;
    lap = Tween::To([this] { return value; }, [this](float v) { value = v; }, 1.0f, 1.0f)
              .OnComplete([&] {
                  // The first two completions restart the tween; the third does not, so auto-kill
                  // removes it after 180 frames, within the 210 stepped below.
                  if (++laps < 3)
                      lap.Restart();
              });
    StepSeconds(3.5);
    EXPECT_EQ(laps, 3);
    EXPECT_FALSE(lap.IsActive());

    // Replacing the running callback (whose captures own heap memory) waits until it returned.
    std::string log;
    Tween swapper;
    swapper = Tween::To([this] { return value; }, [this](float v) { value = v; }, 0.0f, 1.0f)
                  .OnUpdate([&, tag = std::string(40, 'a')] {
                      log += tag.substr(0, 1);
                      swapper.OnUpdate([&, other = std::string(40, 'b')] { log += other[0]; });
                  });
    StepFrames(3);
    // The first step runs the old callback to its end and logs 'a'; the next two run only its
    // replacement.
    EXPECT_EQ(log, "abb");

    // Kill from OnStart: no update, no complete.
    events.clear();
    Tween self;
    // A second OnStart replaces the one set by Recorded; if both ran, the events would read "ssk".
    self = Recorded(1, 0.5f).OnStart([&] {
        events += 's';
        self.Kill();
    });
    // Longer than the 30 frames the tween would need, so a completion that still came through
    // would show.
    StepFrames(40);
    EXPECT_EQ(events, "sk");
}

}  // namespace
