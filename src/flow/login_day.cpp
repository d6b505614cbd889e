/*
 * Breaks a moment into local calendar fields and decides from two such sets of fields whether a
 * new login day has begun.
 */
#include "flow/login_day.h"

#include <ctime>

namespace decant {

CalendarHour LocalCalendarHour(engine::Clock::TimePoint moment) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(moment);
    std::tm local{};
    localtime_r(&seconds, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour};
}

bool IsNewLoginDay(const CalendarHour& stored, const CalendarHour& today) {
    if (stored.day == 0 && stored.hour == 0 && stored.month == 0)
        return false;
    const int days = today.day - stored.day;
    const int months = today.month - stored.month;
    const int years = today.year - stored.year;
    const bool hourCameRound = today.hour >= stored.hour;
    // Stored on the 5th at 22h, the 6th at 9h gives days 1 without the hour come round, so false;
    // from 22h it is true, and on the 7th at once.
    return (days >= 1 && hourCameRound) || days > 1 || (months >= 1 && hourCameRound) ||
           (today.day != 1 && months > 0) || (years >= 1 && hourCameRound) ||
           (today.day != 1 && years >= 1);
}

}  // namespace decant
