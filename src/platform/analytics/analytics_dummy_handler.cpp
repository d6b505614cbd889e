/*
 * Fetches the no-op analytics handler from the current platform bridge and logs its Init, ignoring
 * the configs.
 */
#include "platform/analytics/analytics_dummy_handler.h"

#include "engine/log.h"
#include "platform/platform_bridge.h"

namespace decant {

AnalyticsDummyHandler& AnalyticsDummyHandler::Instance() {
    return PlatformBridge::Current().Handler<AnalyticsDummyHandler>();
}

void AnalyticsDummyHandler::Init(const AppConfigs&) {
    engine::Log::Info("Init");
}

}  // namespace decant
