/*
 * Turns a moment into local calendar fields and decides whether it counts as a new login day.
 * CheckLoginDay is the entry for a whole check: it refuses a clock set back, otherwise asks
 * IsNewLoginDay and hands back the hour to store.
 */
#include "flow/login_day.h"

#include <ctime>
#include <tuple>

namespace decant {

CalendarHour LocalCalendarHour(engine::Clock::TimePoint moment) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(moment);
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm_year counts from 1900 and tm_mon from 0, so March 2024 arrives as 124 and 2.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour};
}

bool IsEarlier(const CalendarHour& a, const CalendarHour& b) {
    return std::tie(a.year, a.month, a.day, a.hour) < std::tie(b.year, b.month, b.day, b.hour);
}

bool IsNewLoginDay(const CalendarHour& stored, const CalendarHour& today) {
    if (stored.day == 0 && stored.hour == 0 && stored.month == 0)
        return false;
    // The field comparisons below read a month or a year back as a new day.
    if (!IsEarlier(stored, today))
        return false;
    const int days = today.day - stored.day;
    const int months = today.month - stored.month;
    const int years = today.year - stored.year;
    const bool hourCameRound = today.hour >= stored.hour;
    // Stored 3 May 20h: 4 May 09h gives days 1 before the hour, so no count; 5 May 09h gives days
    // 2 and counts.
    return (days >= 1 && hourCameRound) || days > 1 || (months >= 1 && hourCameRound) ||
           (today.day != 1 && months > 0) || (years >= 1 && hourCameRound) ||
           (today.day != 1 && years >= 1);
}

LoginCheck CheckLoginDay(const CalendarHour& stored, const CalendarHour& today) {
    const bool checkedBefore = !(stored.day == 0 && stored.hour == 0 && stored.month == 0);
    // The first check skips this test, so its hour is stored although no day is counted.
    if (checkedBefore && IsEarlier(today, stored))
        return {false, stored};
    return {IsNewLoginDay(stored, today), today};
}

}  // namespace decant
