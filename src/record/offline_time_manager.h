#pragma once

#include "engine/singleton.h"

namespace decant {

enum class TimeType { Hour = 0, Minute = 1, Second = 2 };

// Stamps the record with the moment the app was last paused or closed, and tells how long ago a
// stamp was taken. Spans are measured between UTC moments, so a change of the phone's time zone
// or daylight-saving time between the stamp and now does not add or remove an hour.
class OfflineTimeManager : public engine::Singleton<OfflineTimeManager> {
public:
    // Now minus the record's offLineTime stamp (0 when there is none), in whole hours, seconds or
    // (any other type) minutes, truncated towards zero.
    int GetOfflineTimeToInt(TimeType type = TimeType::Minute) const;
    // The same span, untruncated, from the stamp kept as decimal text in the setting "LastTime"
    // (0 when the setting is missing or holds no stamp).
    double GetOfflineTimeToDouble(TimeType type = TimeType::Minute) const;

    // The app loop's lifecycle notices: stamp the record and save it.
    void OnApplicationPause(bool pause);
    void OnApplicationQuit();

private:
    void StampAndSave();
};

}  // namespace decant
