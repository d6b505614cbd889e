/*
 * Forwards level starts and finishes to the handler held in the current bridge, then logs each one
 * whether or not a handler took it. Until Init has run, reports are only logged.
 */
#include "platform/analytics/analytics_manager.h"

#include <fmt/format.h>

#include "engine/log.h"
#include "platform/platform_bridge.h"

namespace decant {

void AnalyticsManager::Init(IAnalyticsHandler& handler, const AppConfigs& appConfigs) {
    // Set before the handler's own Init, so a report made while it starts would already reach it.
    PlatformBridge::Current().analyticsManager().handler.Set(handler);
    handler.Init(appConfigs);
}

IAnalyticsHandler* AnalyticsManager::analyticsHandler() {
    return PlatformBridge::Current().analyticsManager().handler.Get();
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

}  // namespace decant
