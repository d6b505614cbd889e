#pragma once

#include <string>

#include "platform/analytics/analytics_handler.h"

namespace decant {

// Event ids and parameter maps of the analytics dashboards; the level reports do not use them.
struct AnalyticsDefine {
    static constexpr const char* UnlockCarEventId = "UnlockCar";
    static constexpr const char* FinishLevelEventId = "FinishLevel";
    static constexpr const char* SupriseBoxPageEventId = "SupriseBox";
    static constexpr const char* ExtraCoinPageEventId = "ExtraCoin";
    static constexpr const char* LotteryPageEventId = "Lottery";
    static constexpr const char* GarageEventId = "Garage";

    static const AnalyticsParams& OpenAction();
    static const AnalyticsParams& AdAction();
    static const AnalyticsParams& CloseAction();

    // "Level_12".
    static std::string GetLevelEventId(int level);
    static AnalyticsParams GetUnlockCarEventParams(int carIndex, int levelCount);
    static AnalyticsParams GetFinishLevelEventParams(int levelIndex, int starCount);
};

}  // namespace decant
