#pragma once

#include "engine/clock.h"

namespace decant {

// A local calendar moment to the hour, as the record keeps it for the login-day count.
struct CalendarHour {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
};

// The phone's local calendar hour of a moment.
CalendarHour LocalCalendarHour(engine::Clock::TimePoint moment);

// Whether `today` counts as a new login day after the check stored as `stored`. Nothing is
// counted before a first check (stored day, hour and month all 0). The comparison works on the
// calendar fields one by one, not on elapsed time: a later day counts once its hour has come round
// again (or at once two days on), a later month or year counts except on the 1st before that hour.
bool IsNewLoginDay(const CalendarHour& stored, const CalendarHour& today);

}  // namespace decant
