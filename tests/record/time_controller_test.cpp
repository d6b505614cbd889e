/*
 * Checks that TimeController changes the pace of game time only: one stepped second must add 2, 0
 * or 1 to game time, according to the setter called, and 1 to real time.
 */
#include <gtest/gtest.h>

#include "engine/time.h"
#include "record/record_fixture.h"
#include "record/time_controller.h"

namespace decant::testing {
namespace {

class TimeControllerTest : public RecordTest {};

TEST_F(TimeControllerTest, SetsTheGameSpeedButNotRealTime) {
    TimeController::Instance();
    EXPECT_EQ(TimeController::DeltaTime(), 0.016666668f);
    struct Case {
        void (*set)();
        float scale;
    };
    for (auto [set, scale] :
         {Case{[] { TimeController::SpeedUpGame(2); }, 2}, Case{TimeController::PauseGame, 0},
          Case{TimeController::StartGame, 1}}) {
        set();
        // Both clocks run on from case to case, so only differences are compared.
        double gameBefore = engine::Time::time();
        double realBefore = engine::Time::realtimeSinceStartup();
        StepSeconds(1);
        EXPECT_NEAR(engine::Time::time() - gameBefore, scale, 1e-4);
        EXPECT_NEAR(engine::Time::realtimeSinceStartup() - realBefore, 1, 1e-4);
    }
}

}  // namespace
}  // namespace decant::testing
