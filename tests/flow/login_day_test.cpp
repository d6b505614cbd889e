#include <gtest/gtest.h>

#include "flow/login_day.h"
#include "flow/replay_range.h"

namespace {

using decant::CalendarHour;

struct LoginCase {
    CalendarHour stored;
    CalendarHour today;
    bool newDay;
};

TEST(LoginDay, CountsByCalendarFieldsAndTheHourOfTheLastCheck) {
    const LoginCase cases[] = {
        // The next day counts once the hour of the last check has come round again.
        {{2024, 3, 10, 20}, {2024, 3, 11, 19}, false},
        {{2024, 3, 10, 20}, {2024, 3, 11, 20}, true},
        // Two days on count at any hour.
        {{2024, 3, 10, 20}, {2024, 3, 12, 8}, true},
        // The 1st of the next month before that hour does not count; after it, it does.
        {{2024, 3, 31, 20}, {2024, 4, 1, 9}, false},
        {{2024, 3, 31, 20}, {2024, 4, 1, 21}, true},
        // A later month past its 1st counts at any hour, as does a later year.
        {{2024, 3, 31, 20}, {2024, 4, 2, 9}, true},
        {{2023, 12, 31, 20}, {2024, 1, 1, 9}, false},
        {{2023, 12, 31, 20}, {2024, 1, 2, 9}, true},
        // The same day never counts.
        {{2024, 3, 10, 8}, {2024, 3, 10, 23}, false},
        // Nothing is counted before a first check.
        {{0, 0, 0, 0}, {2024, 3, 11, 20}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decant::IsNewLoginDay(c.stored, c.today), c.newDay)
            << c.stored.year << "-" << c.stored.month << "-" << c.stored.day << " " << c.stored.hour
            << "h -> " << c.today.year << "-" << c.today.month << "-" << c.today.day << " "
            << c.today.hour << "h";
    }
}

TEST(ReplayRange, DrawsFromLevelsThatExist) {
    struct Case {
        int count, first, last;
    };
    const Case cases[] = {
        {1, 0, 0}, {12, 9, 11}, {400, 320, 399}, {499, 399, 498}, {500, 400, 499}, {2000, 400, 499},
    };
    for (const auto& c : cases) {
        auto range = decant::ReplayRangeFor(c.count);
        EXPECT_EQ(range.first, c.first) << c.count;
        EXPECT_EQ(range.last, c.last) << c.count;
    }
    EXPECT_TRUE(decant::ReplayRangeFor(0).empty());
}

}  // namespace
