#pragma once

#include <string>

#include "platform/analytics/analytics_handler.h"
#include "platform/checked_handler.h"

namespace decant {

// The game's level reports, forwarded to the channel's analytics handler.
class AnalyticsManager {
public:
    // Takes the channel's handler and starts it; runs at every platform start.
    static void Init(IAnalyticsHandler& handler, const AppConfigs& appConfigs);
    // Null before Init, or when the handler's object is gone.
    static IAnalyticsHandler* analyticsHandler();

    static void OnLevelStart(const std::string& levelId, const std::string& scene = "");
    static void OnLevelFinish(const std::string& levelIndex, const std::string& scene,
                              float levelUseTime);

    // Back to the state at start-up (tests).
    static void Reset();

private:
    static inline CheckedHandler<IAnalyticsHandler> s_handler;
};

}  // namespace decant
