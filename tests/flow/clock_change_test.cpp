// The phone's clock moved back and forth between runs: login days count only real days, once.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "flow/game_controller.h"
#include "flow/login_day.h"
#include "flow_fixture.h"
#include "support/flow_support.h"

namespace {

using namespace std::chrono;

class ClockChangeTest : public flowtest::FlowTest {};

struct Run {
    minutes clock;  // the clock at the run's start, from the first run's
    int loginDays;  // the count after the run's check
};

struct ClockCase {
    const char* name;
    std::vector<Run> runs;
};

constexpr hours kDay{24};
constexpr hours kYear{24 * 365};

TEST_F(ClockChangeTest, MovingTheClockNeverCountsADayTwice) {
    const ClockCase cases[] = {
        {"a day at a time", {{0h, 1}, {kDay, 2}, {2 * kDay, 3}}},
        {"back ten minutes and forward", {{0h, 1}, {-10min, 1}, {0h, 1}}},
        {"back an hour and forward", {{1h, 1}, {0h, 1}, {1h, 1}, {25h, 2}}},
        {"back a day and forward", {{0h, 1}, {-kDay, 1}, {0h, 1}, {kDay, 2}}},
        {"back a week, then day by day",
         {{0h, 1}, {-7 * kDay, 1}, {-3 * kDay, 1}, {0h, 1}, {kDay, 2}}},
        {"back a year and forward", {{0h, 1}, {-kYear, 1}, {0h, 1}, {-kYear, 1}, {0h, 1}}},
        {"a month back and the same day", {{0h, 1}, {-31 * kDay, 1}, {0h, 1}}},
        // A clock once ahead counts that day; back at the true date the count waits for it.
        {"ahead a year and back", {{0h, 1}, {kYear, 2}, {0h, 2}, {kDay, 2}, {kYear + kDay, 3}}},
    };
    const auto start = sys_days{2026y / March / 10} + 12h;
    BootScene();
    for (const ClockCase& c : cases) {
        SCOPED_TRACE(c.name);
        record().year = record().month = record().day = record().hour = 0;
        record().loginDayNum = 1;
        for (size_t i = 0; i < c.runs.size(); ++i) {
            SCOPED_TRACE("run " + std::to_string(i));
            testsupport::SetClock(start + c.runs[i].clock);
            flow().TimeCheck();
            EXPECT_EQ(record().loginDayNum, c.runs[i].loginDays);
        }
    }
}

TEST(LoginDayClock, AnEarlierMomentNeverCountsAndIsNeverStored) {
    const decant::CalendarHour stored{2027, 3, 10, 12};
    // Each of these once counted: a later month or day field read as a new day.
    const decant::CalendarHour earlier[] = {{2026, 5, 10, 12},
                                            {2026, 12, 31, 23},
                                            {2027, 2, 28, 13},
                                            {2027, 3, 10, 11},
                                            {1970, 1, 2, 0}};
    for (const auto& today : earlier) {
        SCOPED_TRACE(std::to_string(today.year) + "-" + std::to_string(today.month) + "-" +
                     std::to_string(today.day));
        EXPECT_FALSE(decant::IsNewLoginDay(stored, today));
        const auto check = decant::CheckLoginDay(stored, today);
        EXPECT_FALSE(check.newDay);
        EXPECT_EQ(check.store.year, stored.year);
        EXPECT_EQ(check.store.month, stored.month);
        EXPECT_EQ(check.store.day, stored.day);
        EXPECT_EQ(check.store.hour, stored.hour);
    }
    const auto later = decant::CheckLoginDay(stored, {2027, 3, 11, 12});
    EXPECT_TRUE(later.newDay);
    EXPECT_EQ(later.store.day, 11);
}

}  // namespace
