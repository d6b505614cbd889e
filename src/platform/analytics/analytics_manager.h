#pragma once

#include <string>

#include "platform/analytics/analytics_handler.h"
#include "platform/checked_handler.h"

namespace decant {

// The game's level reports, forwarded to the channel's analytics handler. The state lives in the
// current platform bridge.
class AnalyticsManager {
public:
    struct State {
        CheckedHandler<IAnalyticsHandler> handler;
    };

    // Takes the channel's handler and starts it; runs at every platform start.
    static void Init(IAnalyticsHandler& handler, const AppConfigs& appConfigs);
    // Null before Init, or when the handler's object is gone.
    static IAnalyticsHandler* analyticsHandler();

    static void OnLevelStart(const std::string& levelId, const std::string& scene = "");
    static void OnLevelFinish(const std::string& levelIndex, const std::string& scene,
                              float levelUseTime);
};

}  // namespace decant
