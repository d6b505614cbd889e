/*
 * Passes level reports to the handler that Init stored and logs them whether or not a handler is
 * there. The handler is looked up afresh for each report, because CheckedHandler answers null once
 * the handler's node has been destroyed.
 */
#include "platform/analytics/analytics_manager.h"

#include <fmt/format.h>

#include "engine/log.h"

namespace decant {

void AnalyticsManager::Init(IAnalyticsHandler& handler, const AppConfigs& appConfigs) {
    // Stored before it is started, so a report made during the handler's own Init already reaches
    // it.
    s_handler.Set(handler);
    handler.Init(appConfigs);
}

IAnalyticsHandler* AnalyticsManager::analyticsHandler() {
    return s_handler.Get();
}

void AnalyticsManager::OnLevelStart(const std::string& levelId, const std::string& scene) {
    if (auto* handler = analyticsHandler())
        handler->OnLevelStart(levelId, scene);
    engine::Log::Info("OnLevelStart levelId:" + levelId);
}

void AnalyticsManager::OnLevelFinish(const std::string& levelIndex, const std::string& scene,
                                     float levelUseTime) {
    if (auto* handler = analyticsHandler())
        handler->OnLevelFinish(levelIndex, scene, levelUseTime);
    // Shortest form that reads back the same number: 3 -> "3", 2.5 -> "2.5".
    engine::Log::Info(
        fmt::format("OnLevelFinish levelIndex:{}levelUseTime:{}", levelIndex, levelUseTime));
}

void AnalyticsManager::Reset() {
    s_handler.Clear();
}

}  // namespace decant
