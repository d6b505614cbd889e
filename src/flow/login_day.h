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
// A moment earlier than the stored one (a clock set back) never counts.
bool IsNewLoginDay(const CalendarHour& stored, const CalendarHour& today);

// `a` comes before `b` in the calendar (by year, month, day, then hour).
bool IsEarlier(const CalendarHour& a, const CalendarHour& b);

// One login check: whether a day is counted and the hour to store. The stored hour never moves
// back: a clock set back and forward again would otherwise count the same days again (each one a
// sign-in challenge). A clock once set ahead holds the count until its hour has really come.
struct LoginCheck {
    bool newDay = false;
    CalendarHour store;
};
LoginCheck CheckLoginDay(const CalendarHour& stored, const CalendarHour& today);

}  // namespace decant
