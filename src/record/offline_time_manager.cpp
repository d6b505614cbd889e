#include "record/offline_time_manager.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <string>

#include "engine/clock.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "record/binary_time.h"
#include "record/record_manager.h"

namespace decant {

namespace {

// Seconds since the stamp; 0 without one, or with a value no calendar moment matches.
double SecondsSince(int64_t stamp) {
    if (stamp == 0)
        return 0;
    auto moment = binary_time::ToUtc(stamp);
    if (!moment) {
        engine::Log::Warning("OfflineTimeManager: " + std::to_string(stamp) +
                             " is not a time stamp");
        return 0;
    }
    // A clock set back since the stamp: no time has passed, rather than a negative span.
    return std::max(0.0, std::chrono::duration<double>(engine::Clock::UtcNow() - *moment).count());
}

double InUnits(double seconds, TimeType type) {
    switch (type) {
        case TimeType::Hour:
            return seconds / 3600;
        case TimeType::Second:
            return seconds;
        default:
            return seconds / 60;
    }
}

}  // namespace

int OfflineTimeManager::GetOfflineTimeToInt(TimeType type) const {
    // Truncation drops the fraction on either side of zero: 5399 seconds in hours is 1.49, giving
    // 1, and -90 seconds in minutes is -1.5, giving -1.
    double span = std::trunc(InUnits(SecondsSince(RecordManager::RecordData().offLineTime), type));
    // Only a stamp from a distant year gets this far, but converting it must not overflow.
    if (span > INT_MAX)
        return INT_MAX;
    if (span < INT_MIN)
        return INT_MIN;
    return int(span);
}

double OfflineTimeManager::GetOfflineTimeToDouble(TimeType type) const {
    if (!engine::Settings::HasKey("LastTime"))
        return 0;
    std::string text = engine::Settings::GetString("LastTime");
    int64_t stamp = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), stamp);
    // from_chars stops at the first character that is not part of the number, so the end check is
    // what refuses text such as "123abc".
    if (error != std::errc{} || end != text.data() + text.size()) {
        engine::Log::Warning("OfflineTimeManager: LastTime \"" + text + "\" is not a time stamp");
        return 0;
    }
    return InUnits(SecondsSince(stamp), type);
}

void OfflineTimeManager::OnApplicationPause(bool pause) {
    if (pause)
        StampAndSave();
}

void OfflineTimeManager::OnApplicationQuit() {
    StampAndSave();
}

void OfflineTimeManager::StampAndSave() {
    // The stamp has to be set before Save, or the file would carry the previous one.
    RecordManager::RecordData().offLineTime = binary_time::FromUtc(engine::Clock::UtcNow());
    RecordManager::Instance().Save();
}

}  // namespace decant
